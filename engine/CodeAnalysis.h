#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CodeItem.h"
#include "SearchText.h"

// The analysis routines: free functions that keep no state between calls.
namespace sweepwell::CodeAnalysis {

// --- Declaration parser -------------------------------------------------------------------

// Appends one item per method and per property that content declares (and the "MethTest" /
// "PropTest" marker items). fileName is the file's own name; it decides window file or not.
void ParseEnhancedCodeFile(std::string_view fileName, std::string_view content,
                           std::vector<CodeItem>& methods, std::vector<CodeItem>& properties);

// The name in the first method header within the ten lines after lines[index], or "".
[[nodiscard]] std::string ExtractMethodName(std::span<const std::string_view> lines,
                                            std::int64_t index);

// The property's name from its tag line's "Name = " attribute, else from a declaration line
// within the five lines after lines[index], or "".
[[nodiscard]] std::string ExtractPropertyName(std::string_view line,
                                              std::span<const std::string_view> lines,
                                              std::int64_t index);

// "Public", "Protected", "Private" or "Unknown", from the tag line's Flags attribute.
[[nodiscard]] std::string ExtractAccessLevel(std::string_view line);

// --- Ignore rules ---------------------------------------------------------------------------

// True when the item is never reported (constructors, events, designer properties, ...).
[[nodiscard]] bool ShouldIgnoreItem(const CodeItem& item, const SearchText& text);
[[nodiscard]] bool ShouldIgnoreItem(const CodeItem& item, std::string_view text);

// --- Usage tests ----------------------------------------------------------------------------

// Non-overlapping occurrences of find in text, ignoring letter case; 0 for an empty find.
[[nodiscard]] std::int64_t CountOccurrences(std::string_view text, std::string_view find);
// CountOccurrences for a text and a find that are both lower-cased already.
[[nodiscard]] std::int64_t CountLowered(std::string_view text, std::string_view find);

// True when the method counts as used. fileName is accepted and not used.
[[nodiscard]] bool AnalyzeMethodUsage(std::string_view name, const SearchText& text,
                                      std::string_view fileName);
[[nodiscard]] bool AnalyzeMethodUsage(std::string_view name, std::string_view text,
                                      std::string_view fileName);

// True when the property counts as used. fileName is accepted and not used.
[[nodiscard]] bool AnalyzePropertyUsage(std::string_view name, const SearchText& text,
                                        std::string_view fileName);
[[nodiscard]] bool AnalyzePropertyUsage(std::string_view name, std::string_view text,
                                        std::string_view fileName);

}  // namespace sweepwell::CodeAnalysis
