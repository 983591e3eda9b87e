#pragma once

#include <cstdint>
#include <string_view>

#include "SearchText.h"

// The usage tests: whether the combined search text uses a method or a property, judged by
// counting patterns of use against patterns of declaration.
namespace sweepwell::classic {

// Non-overlapping occurrences of find in text, ignoring letter case; 0 for an empty find.
[[nodiscard]] std::int64_t CountOccurrences(std::string_view text, std::string_view find);
// CountOccurrences for a text and a find that are both lower-cased already.
[[nodiscard]] std::int64_t CountLowered(std::string_view text, std::string_view find);

// True when the method counts as used.
[[nodiscard]] bool AnalyzeMethodUsage(std::string_view name, const SearchText& text);
[[nodiscard]] bool AnalyzeMethodUsage(std::string_view name, std::string_view text);

// The name a property is searched by: an array property's name (`Items()`, `tiles(-1,-1)`) up
// to its first "(", which the usage patterns expect; every other name whole.
[[nodiscard]] std::string_view PropertySearchName(std::string_view name);

// True when the property counts as used; name is the property's name as declared.
[[nodiscard]] bool AnalyzePropertyUsage(std::string_view name, const SearchText& text);
[[nodiscard]] bool AnalyzePropertyUsage(std::string_view name, std::string_view text);

}  // namespace sweepwell::classic
