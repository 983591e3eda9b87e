#pragma once

#include <string_view>

namespace sweepwell {

// The word after "#tag" (up to a comma or a blank) of a trimmed line of a project file, or empty
// for a line that is no tag line.
[[nodiscard]] std::string_view TagWord(std::string_view trimmed);

}  // namespace sweepwell
