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

void WriteCsv(std::ostream& out, std::span<const ResultRow> rows) {
    out << "File,Type,Name,Status" << kLineEnd;
    for (const ResultRow& row : rows) {
        out << row.File << ',' << row.Type << ',' << row.Name << ',' << row.Status << kLineEnd;
    }
}

void WriteCsvFile(const std::filesystem::path& path, std::span<const ResultRow> rows) {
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
