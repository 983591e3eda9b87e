#include "PreciseAnalysis.h"

namespace sweepwell {

// TODO(precise mode)
RunEnd TestMembersPrecisely(std::span<const CodeFile>, std::span<const std::string>,
                            RunObserver& observer) {
    observer.SetStatus("Analyzing 0 code items...");
    return RunEnd::Completed;
}

}  // namespace sweepwell
