#pragma once

#include <filesystem>
#include <ostream>
#include <span>

#include "ResultRow.h"

namespace sweepwell {

// Writes the results as comma-separated lines: the header "File,Type,Name,Status", then one line
// per row with its File, Type, Name and Status cells as they stand (no quoting), every line ending with CR LF. The stream's state
// tells whether writing succeeded.
void WriteCsv(std::ostream& out, std::span<const ResultRow> rows);

// Creates or replaces path and writes the CSV into it as UTF-8. Throws std::runtime_error with
// the system's message when the file cannot be created, written or closed; what was written
// before a failure stays.
void WriteCsvFile(const std::filesystem::path& path, std::span<const ResultRow> rows);

}  // namespace sweepwell
