#pragma once

#include <string>
#include <string_view>

namespace sweepwell::precise {

// The lines of a file's layouts (Begin ... End) and #tag ViewBehavior blocks, trimmed, one per
// line: where settings name members outside the code. The project keeps no texts, so an
// explanation keeps these of its own.
[[nodiscard]] std::string OutsideCodeLines(std::string_view text);

}  // namespace sweepwell::precise
