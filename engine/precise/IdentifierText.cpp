/*
 * Compares and lowers identifiers; the comparison folds ASCII letters one at a time and builds no
 * string, where lowering returns a new one.
 */
#include "IdentifierText.h"

#include "Text.h"

namespace sweepwell::precise {

bool IsKeyword(std::string_view word, std::string_view lowerKeyword) {
    if (word.size() != lowerKeyword.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        char c = word[k];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
        // Only word is folded, so a capital in lowerKeyword never matches.
        if (c != lowerKeyword[k]) {
            return false;
        }
    }
    return true;
}

std::string LowerName(std::string_view word) {
    return ToLower(word);
}

}  // namespace sweepwell::precise
