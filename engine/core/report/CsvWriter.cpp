#include "report/CsvWriter.h"

#include <sstream>
#include <string>
#include <string_view>

#include "report/ResultFile.h"

namespace sweepwell {
namespace {

// A cell as RFC 4180 writes it: quoted, with its quotes doubled, only when it holds a comma, a
// quote or a line break; every other cell keeps its bytes. A cell that a spreadsheet would run
// as a formula (a file named "=HYPERLINK(...)") gets a leading apostrophe first, as spreadsheet
// makers advise; no Xojo name starts so.
void WriteCell(std::ostream& out, std::string_view cell) {
    if (!cell.empty() &&
        std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos) {
        std::string guarded(1, '\'');
        guarded.append(cell);
        WriteCell(out, guarded);
        return;
    }
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << cell;
        return;
    }
    out << '"';
    for (const char c : cell) {
        if (c == '"') {
            out << '"';
        }
        out << c;
    }
    out << '"';
}

}  // namespace

void WriteCsv(std::ostream& out, std::span<const ResultRow> rows) {
    constexpr std::string_view kLineEnd = "\r\n";
    out << "File,Type,Name,Status" << kLineEnd;
    for (const ResultRow& row : rows) {
        WriteCell(out, row.File);
        out << ',';
        WriteCell(out, row.Type);
        out << ',';
        WriteCell(out, row.Name);
        out << ',';
        WriteCell(out, row.Status);
        out << kLineEnd;
    }
}

void WriteCsvFile(const std::filesystem::path& path, std::span<const ResultRow> rows) {
    std::ostringstream csv;
    WriteCsv(csv, rows);
    WriteResultFile(path, csv.view());
}

}  // namespace sweepwell
