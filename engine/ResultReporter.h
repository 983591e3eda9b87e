#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ProjectFiles.h"
#include "RunObserver.h"

namespace sweepwell {

// Reports an analysis's last phase as its front end sees it: the "Analyzing N code items..."
// status, one progress update from 40 towards 100 and one yield per progress step, and a result
// row per unused item.
class ResultReporter {
public:
    // Announces the phase for total items.
    ResultReporter(RunObserver& observer, std::size_t total);

    // Reports one unused item as a result row.
    void ReportUnused(const CodeFile& file, std::string_view type, std::string_view name,
                      std::string_view access, std::int64_t line, std::string_view container = {});

    // Counts one tested item; at every progress step updates the bar and yields. False when
    // the observer asked the run to stop.
    [[nodiscard]] bool ItemDone();

private:
    RunObserver& observer_;
    std::size_t total_;
    std::size_t step_;
    std::size_t processed_ = 0;
};

}  // namespace sweepwell
