/*
 * Turns counted units of work into observer progress, and hands the observer's answer to Yield
 * back to the caller as go on or stop.
 */
#include "run/ProgressSteps.h"

#include <algorithm>

namespace sweepwell {

ProgressSteps::ProgressSteps(RunObserver& observer, double from, double to, std::uint64_t total)
    : observer_(observer),
      from_(from),
      to_(to),
      total_(total),
      step_(std::max<std::uint64_t>(1, total / 100)),
      nextStep_(step_) {}

bool ProgressSteps::Advance(std::uint64_t units) {
    done_ += units;
    if (done_ < nextStep_) {
        return true;
    }
    // The next multiple above done_, so a big jump updates once: step 10 and done 37 give 40.
    nextStep_ = (done_ / step_ + 1) * step_;
    return Hold();
}

bool ProgressSteps::Hold() {
    const double share =
        total_ == 0 ? 1.0
                    : static_cast<double>(std::min(done_, total_)) / static_cast<double>(total_);
    observer_.SetProgress(from_ + share * (to_ - from_));
    return observer_.Yield();
}

}  // namespace sweepwell
