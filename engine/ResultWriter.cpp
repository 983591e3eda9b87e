#include "ResultWriter.h"

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "CsvWriter.h"

namespace sweepwell {
namespace {

void WriteJsonRows(std::ostream& out, std::span<const ResultRow> rows) {
    // Ordered, so the keys read in the order a person expects.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const ResultRow& row : rows) {
        nlohmann::ordered_json object = {
            {"file", row.File}, {"path", row.Path},     {"line", row.Line},     {"type", row.Type},
            {"name", row.Name}, {"access", row.Access}, {"status", row.Status},
        };
        if (!row.Container.empty()) {
            object["container"] = row.Container;
        }
        if (!row.Signature.empty()) {
            object["signature"] = row.Signature;
        }
        array.push_back(std::move(object));
    }
    // File names on disk need not be UTF-8; such bytes become U+FFFD instead of failing.
    out << array.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void WriteTextRows(std::ostream& out, std::span<const ResultRow> rows) {
    for (const ResultRow& row : rows) {
        out << row.Path << ':' << row.Line << ": " << row.Type << ' ' << row.Name << row.Signature
            << " is unused (" << row.Access << ")\n";
    }
}

}  // namespace

void WriteResults(std::ostream& out, OutputFormat format, std::span<const ResultRow> rows) {
    switch (format) {
        case OutputFormat::Csv:
            WriteCsv(out, rows);
            return;
        case OutputFormat::Json:
            WriteJsonRows(out, rows);
            return;
        case OutputFormat::Text:
            WriteTextRows(out, rows);
            return;
    }
}

void WriteResultFile(const std::filesystem::path& path, std::string_view bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
    }
    if (!out) {
        // The stream keeps no reason of its own; errno holds the system's, when there is one.
        const int error = errno != 0 ? errno : EIO;
        throw std::system_error(error, std::generic_category(), path.string());
    }
}

}  // namespace sweepwell
