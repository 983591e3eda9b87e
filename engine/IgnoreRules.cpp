/*
 * Answers false for every item and text; the plain-text overload wraps its text and shares that
 * answer.
 */
#include "CodeAnalysis.h"
#include "Text.h"

namespace sweepwell::CodeAnalysis {

// TODO(ignore rules)
bool ShouldIgnoreItem(const CodeItem&, const SearchText&) {
    return false;
}
bool ShouldIgnoreItem(const CodeItem& item, std::string_view text) {
    return ShouldIgnoreItem(item, PlainSearchText(text));
}

}  // namespace sweepwell::CodeAnalysis
