/*
 * Counts how often one text occurs in another, as given or with letter case ignored, and wraps
 * plain text in a PlainSearchText for the usage tests that take a SearchText.
 */
#include "CodeAnalysis.h"
#include "Text.h"

namespace sweepwell::CodeAnalysis {

std::int64_t CountLowered(std::string_view text, std::string_view find) {
    // An empty find would match without moving pos forward, and the loop would not end.
    if (find.empty()) {
        return 0;
    }
    std::int64_t count = 0;
    // The search resumes past the whole match, so matches do not overlap: "aa" counts twice in
    // "aaaa" and once in "aaa".
    for (std::size_t pos = text.find(find); pos != std::string_view::npos;
         pos = text.find(find, pos + find.size())) {
        ++count;
    }
    return count;
}

std::int64_t CountOccurrences(std::string_view text, std::string_view find) {
    return CountLowered(ToLower(text), ToLower(find));
}

// TODO(usage tests): AnalyzeMethodUsage, AnalyzePropertyUsage.
bool AnalyzeMethodUsage(std::string_view, const SearchText&, std::string_view) {
    return true;
}
bool AnalyzeMethodUsage(std::string_view name, std::string_view text, std::string_view fileName) {
    return AnalyzeMethodUsage(name, PlainSearchText(text), fileName);
}
bool AnalyzePropertyUsage(std::string_view, const SearchText&, std::string_view) {
    return true;
}
bool AnalyzePropertyUsage(std::string_view name, std::string_view text, std::string_view fileName) {
    return AnalyzePropertyUsage(name, PlainSearchText(text), fileName);
}

}  // namespace sweepwell::CodeAnalysis
