#pragma once

#include <cstdint>

#include "run/RunObserver.h"

namespace sweepwell {

// A phase's share of the progress bar, from one value to another, as units of its work are
// done: one progress update and one yield at every hundredth of the total (at every unit when
// there are fewer than a hundred).
class ProgressSteps {
public:
    ProgressSteps(RunObserver& observer, double from, double to, std::uint64_t total);

    // Counts done units; at each step passed updates the bar and yields once. False when the
    // observer asked the run to stop.
    [[nodiscard]] bool Advance(std::uint64_t units = 1);
    // Updates the bar where it stands and yields once: for long work that counts no units, so
    // that a stop need not wait for it to end.
    [[nodiscard]] bool Hold();

    // The units between two updates: the bar moves where the units done pass a multiple of it.
    [[nodiscard]] std::uint64_t Step() const { return step_; }

private:
    RunObserver& observer_;
    double from_;
    double to_;
    std::uint64_t total_;
    std::uint64_t step_;
    std::uint64_t done_ = 0;
    std::uint64_t nextStep_;
};

}  // namespace sweepwell
