#pragma once

#include <ostream>
#include <span>
#include <string>

#include "files/ProjectFiles.h"
#include "report/ResultWriter.h"
#include "scope/RowIdentity.h"

// What the command line says about a finished run besides its rows, and where its paths start.
namespace sweepwell::cli {

// "sweepwell-cli: cannot read PATH: REASON" per file, PATH as paths of the text format are.
void ReportUnreadFiles(std::ostream& messages, const std::string& folder,
                       std::span<const UnreadFile> files);

// "sweepwell-cli: warning: TEXT" per warning.
void ReportWarnings(std::ostream& messages, std::span<const std::string> warnings);

// One line per baseline entry that no row matched any more.
void ReportStaleEntries(std::ostream& messages, const std::string& baselineFile,
                        std::span<const RowIdentity> stale);

// What goes before a row's relative path in format: for text the folder as given (as grep and
// compilers print paths), for sarif and github the folder relative to the current folder (what
// CI resolves from the repository's root); for csv and json nothing.
[[nodiscard]] std::string PathPrefix(OutputFormat format, const std::string& folder);

}  // namespace sweepwell::cli
