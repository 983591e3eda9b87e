#pragma once

#include <array>
#include <span>
#include <string>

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
    // Why the run ended before its end ("Error during analysis: ..."); empty when it did not.
    std::string RunError;
};

}  // namespace sweepwell
