#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "NamedValues.h"
#include "ProjectFiles.h"
#include "ResultRow.h"

namespace sweepwell {

enum class OutputFormat { Csv, Json, Text, Sarif, Github };

inline constexpr std::array<NamedValue<OutputFormat>, 5> kOutputFormats{{
    {"csv", OutputFormat::Csv},
    {"json", OutputFormat::Json},
    {"text", OutputFormat::Text},
    {"sarif", OutputFormat::Sarif},
    {"github", OutputFormat::Github},
}};

// What a run leaves for a result file.
struct ResultReport {
    std::span<const ResultRow> Rows;
    std::span<const UnreadFile> UnreadFiles;
    // Put before a row's relative path where a format names files for editors and CI (text,
    // github, sarif), so that they resolve from where the command ran: the analysed folder with
    // a trailing '/'. Empty: such paths stay relative to the analysed folder.
    std::string PathPrefix;
    // Why the run ended before its end ("Error during analysis: ..."); empty when it did not.
    std::string RunError;
};

// Writes the report in the chosen format, one writer per format for every front end:
// - csv: the desktop export's bytes exactly (see WriteCsv); unread files are not in it;
// - json: {"results": [...], "unreadFiles": [...]}: a row is an object with file, path
//   (relative to the folder), line, type, name, access, status (and container and an overload's
//   signature when known), an unread file one with path and reason; valid UTF-8 whatever bytes
//   the names hold;
// - text: "path:line: Type Name is unused (Access)" per row, the form editors turn into links;
//   an overload's signature follows its name: "Method Check(x As Integer) is unused"; a
//   control character (a line end in a file name) is written as \xHH;
// - sarif: SARIF 2.1.0 (see WriteSarif);
// - github: one "::warning file=...,line=...,title=Unused method::..." workflow command per
//   row and one "::error" per unread file, which GitHub Actions shows on the lines.
void WriteResults(std::ostream& out, OutputFormat format, const ResultReport& report);

// Creates or replaces path with bytes: the one way results reach a file. The bytes go to a
// temporary file beside it (beside the file a link leads to), which takes its place whole only
// once they are on the disk, so a failure leaves the old file as it was. A device or a pipe
// (/dev/null) is written in place. Throws std::system_error whose message names the path and
// the system's reason when the file cannot be created, written or put in place.
void WriteResultFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sweepwell
