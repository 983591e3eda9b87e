#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string_view>

#include "ResultRow.h"

namespace sweepwell {

enum class OutputFormat { Csv, Json, Text };

// Writes the result rows in the chosen format:
// - csv: the desktop export's bytes exactly (see WriteCsv);
// - json: an array of objects with file, path, line, type, name, access, status (and container
//   and signature when known), valid UTF-8 whatever bytes the names hold;
// - text: "path:line: Type Name is unused (Access)" per row, the form editors turn into links;
//   an overload's signature follows its name: "Method Check(x As Integer) is unused".
void WriteResults(std::ostream& out, OutputFormat format, std::span<const ResultRow> rows);

// Creates or replaces path and writes bytes into it: the one way results reach a file. Throws
// std::system_error whose message names the path and the system's reason when the file cannot
// be created, written or closed; what was written before a failure stays.
void WriteResultFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sweepwell
