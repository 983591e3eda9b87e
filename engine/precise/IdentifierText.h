#pragma once

#include <string>
#include <string_view>

namespace sweepwell::precise {

// True when word equals lowerKeyword (an ASCII lower-case word) in any letter case.
[[nodiscard]] bool IsKeyword(std::string_view word, std::string_view lowerKeyword);

[[nodiscard]] std::string LowerName(std::string_view word);

}  // namespace sweepwell::precise
