/*
 * Formats result rows as CSV on a stream; the file variant builds the whole text in memory first,
 * then hands the bytes to WriteResultFile in one call.
 */
#include "CsvWriter.h"

#include <sstream>

#include "ResultWriter.h"

namespace sweepwell {

void WriteCsv(std::ostream& out, std::span<const ResultRow> rows) {
    constexpr std::string_view kLineEnd = "\r\n";
    out << "File,Type,Name,Status" << kLineEnd;
    for (const ResultRow& row : rows) {
        out << row.File << ',' << row.Type << ',' << row.Name << ',' << row.Status << kLineEnd;
    }
}

void WriteCsvFile(const std::filesystem::path& path, std::span<const ResultRow> rows) {
    std::ostringstream csv;
    WriteCsv(csv, rows);
    WriteResultFile(path, csv.view());
}

}  // namespace sweepwell
