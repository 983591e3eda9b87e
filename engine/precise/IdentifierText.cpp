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
        if (c != lowerKeyword[k]) {
            return false;
        }
    }
    return true;
}

void LowerInto(std::string_view word, std::string& out) {
    out.clear();
    for (const char c : word) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out = ToLower(word);
            return;
        }
        out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c);
    }
}

std::string LowerName(std::string_view word) {
    std::string out;
    LowerInto(word, out);
    return out;
}

}  // namespace sweepwell::precise
