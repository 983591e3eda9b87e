#pragma once

#include "CliOptions.h"

namespace sweepwell::cli {

inline constexpr int kNothingUnused = 0;
inline constexpr int kFoundUnused = 1;
inline constexpr int kCouldNotRun = 2;

// Runs what the options ask for: reads the configuration and the baseline, refuses outputs it
// could not or must not write, analyses FOLDER, and writes the result and the messages. Gives
// the exit status.
[[nodiscard]] int RunCommand(const CliOptions& options);

}  // namespace sweepwell::cli
