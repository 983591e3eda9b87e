/*
 * Renders one finished report to a stream in the format asked for. CSV and SARIF are handed to
 * their own writers; JSON, plain text and GitHub commands are built here. JSON is assembled whole
 * in memory and then dumped, while the other two go out line by line, so each has its own escaping
 * to keep names from breaking the format. Nothing here checks the stream, so a failed write shows
 * only in its state.
 */
#include "report/ResultWriter.h"

#include <nlohmann/json.hpp>

#include "report/CsvWriter.h"
#include "report/RowVerdict.h"
#include "report/SarifWriter.h"
#include "text/Text.h"

namespace sweepwell {
namespace {

using Json = nlohmann::ordered_json;  // ordered, so the keys read in the order a person expects

void WriteJson(std::ostream& out, const ResultReport& report) {
    // Made an array from the start, since a default Json value is null: a report with no rows then
    // gives [] and not null.
    Json results = Json::array();
    for (const ResultRow& row : report.Rows) {
        Json object = {
            {"file", row.File}, {"path", row.Path},     {"line", row.Line},     {"type", row.Type},
            {"name", row.Name}, {"access", row.Access}, {"status", row.Status},
        };
        // From here on a key is left out when its value is empty, while the seven above are in
        // every row.
        if (!row.Container.empty()) {
            object["container"] = row.Container;
        }
        if (!row.Signature.empty()) {
            object["signature"] = row.Signature;
        }
        if (!row.ReasonId.empty()) {
            object["reason"] = row.ReasonId;
        }
        if (!row.Projects.empty()) {
            object["projects"] = row.Projects;
        }
        results.push_back(std::move(object));
    }
    Json unread = Json::array();
    for (const UnreadFile& file : report.UnreadFiles) {
        // A list of pairs that each begin with a string becomes an object, so this appends one
        // object with two keys.
        unread.push_back({{"path", file.RelativePath}, {"reason", file.Reason}});
    }
    const Json document = {{"results", std::move(results)}, {"unreadFiles", std::move(unread)}};
    // File names on disk need not be UTF-8; such bytes become U+FFFD instead of failing.
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// A line with its control characters written as \xHH: a file name holding a line end must
// not start a result line of its own.
std::string Printable(std::string_view line) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string printable;
    printable.reserve(line.size());
    for (const char c : line) {
        // Unsigned, because a plain char may be negative from 0x80 up and would then pass for a
        // control character. UTF-8 bytes go through unchanged; a line feed, 0x0A, becomes \x0A
        // from its high and low four bits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20U || byte == 0x7FU) {
            printable += "\\x";
            printable += kHex[byte >> 4U];
            printable += kHex[byte & 0xFU];
        } else {
            printable += c;
        }
    }
    return printable;
}

void WriteText(std::ostream& out, const ResultReport& report) {
    for (const ResultRow& row : report.Rows) {
        // The whole line is escaped at once, before the real line end is added, so no field can
        // split it. Unread files are not mentioned in this format.
        out << Printable(report.PathPrefix + row.Path + ':' + std::to_string(row.Line) + ": " +
                         row.Type + ' ' + row.Name + row.Signature + ' ' + VerdictText(row))
            << '\n';
    }
}

// A workflow command's text: its own markers escaped, and in a property also ':' and ','.
std::string GithubEscaped(std::string_view text, bool property) {
    // One pass over the input, so the '%' of an added escape is not escaped again. "a:b,50%"
    // becomes "a%3Ab%2C50%25" as a property and "a:b,50%25" as a message.
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '%':
                escaped += "%25";
                break;
            case '\r':
                escaped += "%0D";
                break;
            case '\n':
                escaped += "%0A";
                break;
            case ':':
                escaped += property ? "%3A" : ":";
                break;
            case ',':
                escaped += property ? "%2C" : ",";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void WriteGithub(std::ostream& out, const ResultReport& report) {
    // Unread files come first, since they may be why some of the rows below are listed.
    for (const UnreadFile& file : report.UnreadFiles) {
        out << "::error file=" << GithubEscaped(report.PathPrefix + file.RelativePath, true)
            << ",title=File not read::"
            << GithubEscaped("Sweepwell could not read this file (" + file.Reason +
                                 "), so what its code uses may be listed as unused.",
                             false)
            << '\n';
    }
    for (const ResultRow& row : report.Rows) {
        // Path and title are properties, where a bare ',' or ':' could end the value early; the
        // text after the last "::" is the message and keeps both.
        out << "::warning file=" << GithubEscaped(report.PathPrefix + row.Path, true)
            << ",line=" << row.Line
            << ",title=" << GithubEscaped("Unused " + ToLower(row.Type), true)
            << "::" << GithubEscaped(row.Name + row.Signature + ' ' + VerdictText(row), false)
            << '\n';
    }
}

}  // namespace

void WriteResults(std::ostream& out, OutputFormat format, const ResultReport& report) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // format added without a writer.
    switch (format) {
        case OutputFormat::Csv:
            WriteCsv(out, report.Rows);
            return;
        case OutputFormat::Json:
            WriteJson(out, report);
            return;
        case OutputFormat::Text:
            WriteText(out, report);
            return;
        case OutputFormat::Sarif:
            WriteSarif(out, report);
            return;
        case OutputFormat::Github:
            WriteGithub(out, report);
            return;
    }
}

}  // namespace sweepwell
