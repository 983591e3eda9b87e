#pragma once

#include <filesystem>
#include <ostream>
#include <span>

#include "report/ResultRow.h"

namespace sweepwell {

// Writes the results as comma-separated lines: the header "File,Type,Name,Status", then one line
// per row with its File, Type, Name and Status cells, every line ending with CR LF. A cell that
// holds a comma, a double quote, CR or LF is quoted as RFC 4180 does (inner quotes doubled); every
// other cell is written as it stands, but for a leading apostrophe before a cell that starts
// with '=', '+', '-', '@', a tab or CR, which a spreadsheet would take for a formula. The
// stream's state tells whether writing succeeded.
void WriteCsv(std::ostream& out, std::span<const ResultRow> rows);

// Creates or replaces path and writes the CSV into it as UTF-8, as WriteResultFile does (and
// throws as it does).
void WriteCsvFile(const std::filesystem::path& path, std::span<const ResultRow> rows);

}  // namespace sweepwell
