#include "CsvWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace sweepwell {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::runtime_error SystemFailure(const std::filesystem::path& path) {
    const int error = errno;
    const std::string reason = error != 0 ? std::strerror(error) : "input/output error";
    return std::runtime_error(reason + " (" + path.string() + ")");
}

}  // namespace

void WriteCsv(std::ostream& out, std::span<const RowCells> rows) {
    out << "File,Type,Name,Status" << kLineEnd;
    for (const RowCells& cells : rows) {
        out << cells[0] << ',' << cells[1] << ',' << cells[2] << ',' << cells[3] << kLineEnd;
    }
}

void WriteCsvFile(const std::filesystem::path& path, std::span<const RowCells> rows) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw SystemFailure(path);
    }
    WriteCsv(out, rows);
    out.close();
    if (!out) {
        throw SystemFailure(path);
    }
}

}  // namespace sweepwell
