/*
 * Decides whether a method or property is used by weighing hits of use patterns against hits of
 * declaration patterns in a search text. Both tests put the name between each pattern's prefix and
 * suffix and ask the SearchText for counts; a tie means unused. The property test first cuts the
 * name at its parenthesis and checks for presence, and can answer before it counts declarations.
 * The string_view overloads wrap the text in a PlainSearchText for one question.
 */
#include "MemberUsage.h"

#include <span>

#include "PlainSearchText.h"
#include "UsagePatterns.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// Hits are summed pattern by pattern, so a place that fits two patterns counts twice.
std::int64_t CountAll(const SearchText& text, std::string_view name,
                      std::span<const Affixes> patterns) {
    std::int64_t total = 0;
    for (const Affixes& pattern : patterns) {
        total += text.Count(pattern.Prefix, name, pattern.Suffix);
    }
    return total;
}

}  // namespace

std::int64_t CountLowered(std::string_view text, std::string_view find) {
    // An empty find would match at position 0 forever, since the search advances by its length.
    if (find.empty()) {
        return 0;
    }
    std::int64_t count = 0;
    // Resuming past the whole match keeps hits from overlapping: "aa" in "aaaa" counts 2, not 3.
    for (std::size_t pos = text.find(find); pos != std::string_view::npos;
         pos = text.find(find, pos + find.size())) {
        ++count;
    }
    return count;
}

std::int64_t CountOccurrences(std::string_view text, std::string_view find) {
    return CountLowered(ToLower(text), ToLower(find));
}

bool AnalyzeMethodUsage(std::string_view name, const SearchText& text) {
    // The declaration line itself matches on both sides; only uses beyond it tip the balance.
    const std::int64_t usage = CountAll(text, name, kMethodUsagePatterns);
    const std::int64_t declarations = CountAll(text, name, kMethodDeclarationPatterns);
    // One use hit against one declaration hit gives false; two against one gives true.
    return declarations < usage;
}

bool AnalyzeMethodUsage(std::string_view name, std::string_view text) {
    return AnalyzeMethodUsage(name, PlainSearchText(text));
}

std::string_view PropertySearchName(std::string_view name) {
    const std::size_t paren = name.find('(');
    // A name that starts with "(" stays whole, because cutting there would leave it empty.
    return paren == std::string_view::npos || paren == 0 ? name : name.substr(0, paren);
}

bool AnalyzePropertyUsage(std::string_view declared, const SearchText& text) {
    const std::string_view name = PropertySearchName(declared);
    if (!text.Contains(kPresencePattern.Prefix, name, kPresencePattern.Suffix)) {
        return false;
    }
    // Most properties are used often: stop counting at the second hit.
    std::int64_t usage = 0;
    for (const std::span<const Affixes> group : {std::span<const Affixes>(kPropertyUsageGroupA),
                                                 std::span<const Affixes>(kPropertyUsageGroupB),
                                                 std::span<const Affixes>(kPropertyUsageGroupC)}) {
        for (const Affixes& pattern : group) {
            usage += text.Count(pattern.Prefix, name, pattern.Suffix);
            // Two hits settle it whatever the declaration patterns would count, so the order of
            // the groups affects only speed.
            if (usage > 1) {
                return true;
            }
        }
    }
    // At most one hit: it is a use unless it is the declaration's own tag line (attribute form).
    return CountAll(text, name, kPropertyDeclarationPatterns) < usage;
}

bool AnalyzePropertyUsage(std::string_view name, std::string_view text) {
    return AnalyzePropertyUsage(name, PlainSearchText(text));
}

}  // namespace sweepwell::classic
