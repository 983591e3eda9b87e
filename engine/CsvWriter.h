#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace sweepwell {

using RowCells = std::array<std::string, 4>;  // File, Type, Name, Status

// Writes the results as comma-separated lines: the header "File,Type,Name,Status", then one line
// per row, cells as they stand (no quoting), every line ending with CR LF. The stream's state
// tells whether writing succeeded.
void WriteCsv(std::ostream& out, std::span<const RowCells> rows);

// Creates or replaces path and writes the CSV into it as UTF-8. Throws std::runtime_error with
// the system's message when the file cannot be created, written or closed; what was written
// before a failure stays.
void WriteCsvFile(const std::filesystem::path& path, std::span<const RowCells> rows);

}  // namespace sweepwell
