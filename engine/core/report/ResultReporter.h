#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/ProjectFiles.h"
#include "run/ProgressSteps.h"
#include "run/RunObserver.h"

namespace sweepwell {

// The row that lists an unused item; signature tells overloads apart.
[[nodiscard]] ResultRow UnusedRow(const CodeFile& file, std::string_view type,
                                  std::string_view name, std::string_view access, std::int64_t line,
                                  std::string_view container = {}, std::string_view signature = {});

// Reports an analysis's last phase as its front end sees it: the "Analyzing N code items..."
// status, one progress update from `from` towards 100 and one yield per progress step, and a
// result row per unused item.
class ResultReporter {
public:
    // Announces the phase for total items.
    ResultReporter(RunObserver& observer, std::size_t total, double from = 40.0);

    // Reports one unused item as a result row; signature tells overloads apart.
    void ReportUnused(const CodeFile& file, std::string_view type, std::string_view name,
                      std::string_view access, std::int64_t line, std::string_view container = {},
                      std::string_view signature = {});
    void Report(const ResultRow& row);

    // Counts one tested item; at every progress step updates the bar and yields. False when
    // the observer asked the run to stop.
    [[nodiscard]] bool ItemDone();

private:
    RunObserver& observer_;
    ProgressSteps progress_;
};

}  // namespace sweepwell
