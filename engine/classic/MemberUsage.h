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

// True when the property counts as used.
[[nodiscard]] bool AnalyzePropertyUsage(std::string_view name, const SearchText& text);
[[nodiscard]] bool AnalyzePropertyUsage(std::string_view name, std::string_view text);

}  // namespace sweepwell::classic
