#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/ResultWriter.h"
#include "run/RunOptions.h"
#include "scope/ScopeRules.h"

namespace sweepwell::cli {

// What the command line asks for.
struct CliOptions {
    std::optional<OutputFormat> Format;  // nothing: the configuration's, else csv
    std::optional<AnalysisMode> Mode;    // nothing: the configuration's, else precise
    std::optional<SearchEngine> Engine;  // nothing: indexed; only for the classic analysis
    std::string OutputFile;              // empty: standard output ("-" is read as empty)
    std::string ConfigFile;              // empty: FOLDER's sweepwell.toml, when it has one
    ScopeRules Scope;                    // added to the configuration's
    std::string BaselineFile;
    std::string WriteBaselineFile;
    std::string PruneBaselineFile;  // a baseline to take stale entries out of, in place
    std::string Why;  // a member to explain instead of listing: "Name" or "Container.Name"
    bool ExitZero = false;
    bool Quiet = false;
    bool Help = false;
    bool Version = false;
    std::string Folder;  // as given, blanks included; the analysis judges it
};

struct ParsedArguments {
    CliOptions Options;
    std::string Error;  // why the arguments are unusable; empty when they are fine
};

// Reads the arguments that follow the program's name. Options may stand before or after FOLDER,
// take their value as the next argument or after "=", and "--" ends the options. An option
// with a value may be given once; --exclude, --report-exclude, --ignore, --project and --kinds
// repeat and add up.
[[nodiscard]] ParsedArguments ParseArguments(std::span<const std::string_view> args);

[[nodiscard]] std::string UsageLine();
[[nodiscard]] std::string HelpText();
[[nodiscard]] std::string VersionText();

}  // namespace sweepwell::cli
