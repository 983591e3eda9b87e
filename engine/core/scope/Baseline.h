#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "report/ResultRow.h"
#include "scope/RowIdentity.h"

namespace sweepwell {

// A baseline: the rows a project had when it adopted Sweepwell, so later runs list only new
// ones. Its file is JSON, one entry per line, sorted, so it diffs well and can shrink by hand:
//   {
//     "sweepwell-baseline": 1,
//     "unused": [
//       {"path": "App.xojo_code", "container": "App", "type": "Method", "name": "Flush"},
//       ...
//     ]
//   }
// JSON, because names and paths may hold commas, tabs and quotes, which a line format would
// have to escape by rules of its own.

// The text of a baseline holding every row.
[[nodiscard]] std::string BaselineText(std::span<const ResultRow> rows);
// The text of a baseline holding these entries.
[[nodiscard]] std::string BaselineTextOf(std::vector<RowIdentity> entries);

// A baseline file that cannot be used; the message names source.
class BaselineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A baseline's file is refused past this size: half a million entries.
inline constexpr std::size_t kMaxBaselineBytes = std::size_t{64} * 1024 * 1024;

// The entries of a baseline's text, sorted; source names it in errors, with the line and column
// where the text is not JSON or nests deeper than a baseline does. Throws BaselineError.
[[nodiscard]] std::vector<RowIdentity> ParseBaseline(std::string_view text,
                                                     std::string_view source);

struct BaselineMatch {
    std::vector<ResultRow> NewRows;  // in their order, those the baseline does not hold
    std::vector<RowIdentity> Stale;  // entries no row matched, sorted
};

// Sets the rows against the entries. An entry matches one row of its identity, so a baseline
// with one "Flush" still lists a second one.
// The entries less the stale ones (as MatchBaseline gives them), each stale entry taken once.
[[nodiscard]] std::vector<RowIdentity> WithoutStale(std::span<const RowIdentity> entries,
                                                    std::span<const RowIdentity> stale);

[[nodiscard]] BaselineMatch MatchBaseline(std::span<const ResultRow> rows,
                                          std::span<const RowIdentity> entries);

}  // namespace sweepwell
