/*
 * Turns the findings of an analysis into observer calls: a status text on construction, then rows
 * as they are found, and a count of tested items that drives the progress up to 100. The caller
 * should stop when that count returns false.
 */
#include "report/ResultReporter.h"

#include <string>

namespace sweepwell {

ResultReporter::ResultReporter(RunObserver& observer, std::size_t total, double from)
    : observer_(observer), progress_(observer, from, 100.0, total) {
    observer_.SetStatus("Analyzing " + std::to_string(total) + " code items...");
}

// Status is worded from the access level: "Private" gives "Unused (Private)". ReasonId, Projects
// and Reason stay empty here; a caller that knows them fills them in.
ResultRow UnusedRow(const CodeFile& file, std::string_view type, std::string_view name,
                    std::string_view access, std::int64_t line, std::string_view container,
                    std::string_view signature) {
    ResultRow row;
    row.File = file.Name;
    row.Type = type;
    row.Name = name;
    row.Status = "Unused (" + std::string(access) + ")";
    row.Path = file.RelativePath;
    row.Line = line;
    row.Access = access;
    row.Container = container;
    row.Signature = signature;
    return row;
}

void ResultReporter::ReportUnused(const CodeFile& file, std::string_view type,
                                  std::string_view name, std::string_view access, std::int64_t line,
                                  std::string_view container, std::string_view signature) {
    observer_.AddResultRow(UnusedRow(file, type, name, access, line, container, signature));
}

void ResultReporter::Report(const ResultRow& row) {
    observer_.AddResultRow(row);
}

bool ResultReporter::ItemDone() {
    return progress_.Advance();
}

}  // namespace sweepwell
