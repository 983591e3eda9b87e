#pragma once

#include <string>
#include <string_view>

namespace sweepwell::precise {

// True when word equals lowerKeyword (an ASCII lower-case word) in any letter case.
[[nodiscard]] bool IsKeyword(std::string_view word, std::string_view lowerKeyword);

// The lower-cased identifier in out (reused to spare allocations): the engine's one
// lower-casing, with a shortcut for plain ASCII names.
void LowerInto(std::string_view word, std::string& out);

[[nodiscard]] std::string LowerName(std::string_view word);

}  // namespace sweepwell::precise
