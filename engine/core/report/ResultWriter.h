#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "files/ProjectFiles.h"
#include "report/ResultRow.h"
#include "text/NamedValues.h"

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
};

// Writes the report in the chosen format, one writer per format for every front end:
// - csv: the desktop export's bytes exactly (see WriteCsv); unread files are not in it;
// - json: {"results": [...], "unreadFiles": [...]}: a row is an object with file, path
//   (relative to the folder), line, type, name, access, status (and container and an overload's
//   signature when known), an unread file one with path and reason; valid UTF-8 whatever bytes
//   the names hold;
// - text: "path:line: Type Name is unused (Access)" per row, the form editors turn into links;
//   an overload's signature follows its name: "Method Check(x As Integer) is unused";
// - sarif: SARIF 2.1.0 (see WriteSarif);
// - github: one "::warning file=...,line=...,title=Unused method::..." workflow command per
//   row and one "::error" per unread file, which GitHub Actions shows on the lines.
void WriteResults(std::ostream& out, OutputFormat format, const ResultReport& report);

// Creates or replaces path and writes bytes into it: the one way results reach a file. Throws
// std::system_error whose message names the path and the system's reason when the file cannot
// be created, written or closed; what was written before a failure stays.
void WriteResultFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sweepwell
