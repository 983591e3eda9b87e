/*
 * Turns analysis progress and findings into observer calls. The constructor announces the total,
 * then the caller invokes ItemDone once per tested item and ReportUnused for each finding.
 */
#include "ResultReporter.h"

#include <algorithm>
#include <string>

namespace sweepwell {

// The minimum step of 1 keeps the modulo in ItemDone from dividing by zero when total is below
// 100.
ResultReporter::ResultReporter(RunObserver& observer, std::size_t total)
    : observer_(observer), total_(total), step_(std::max<std::size_t>(1, total / 100)) {
    observer_.SetStatus("Analyzing " + std::to_string(total) + " code items...");
}

void ResultReporter::ReportUnused(const CodeFile& file, std::string_view type,
                                  std::string_view name, std::string_view access, std::int64_t line,
                                  std::string_view container) {
    ResultRow row;
    row.File = file.Name;
    row.Type = type;
    row.Name = name;
    row.Status = "Unused (" + std::string(access) + ")";
    row.Path = file.RelativePath;
    row.Line = line;
    row.Access = access;
    row.Container = container;
    observer_.AddResultRow(row);
}

bool ResultReporter::ItemDone() {
    ++processed_;
    if (processed_ % step_ != 0) {
        return true;
    }
    // With 250 items the step is 2, and item 50 gives 40 + 50 / 250 * 60 = 52.
    observer_.SetProgress(40.0 +
                          static_cast<double>(processed_) / static_cast<double>(total_) * 60.0);
    return observer_.Yield();
}

}  // namespace sweepwell
