#pragma once

#include <ostream>
#include <span>

#include "CliOptions.h"
#include "RunObserver.h"

namespace sweepwell::cli {

// Writes the rows in the chosen format to the output file, or to standard output when none is
// named. Answers false, after saying why on messages, when they could not be written.
[[nodiscard]] bool DeliverResults(const CliOptions& options, std::span<const ResultRow> rows,
                                  std::ostream& messages);

}  // namespace sweepwell::cli
