#pragma once

#include <string_view>

namespace sweepwell {

// Compares texts as people read them: runs of digits as numbers (Account2 before Account10),
// ASCII letters without their case; other bytes by value. Negative, zero or positive, as
// a before, like or after b. Texts that differ only in case or leading zeros tell apart by their
// bytes, so the order is total.
[[nodiscard]] int NaturalCompare(std::string_view a, std::string_view b);

}  // namespace sweepwell
