/*
 * Shortens text for quoting and finds a byte offset's line and column by counting line feeds
 * before it.
 */
#include "text/TextExcerpt.h"

#include <algorithm>

namespace sweepwell {

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // text[cut] is the first byte left out, and exists because text is longer than maxBytes.
    std::size_t cut = maxBytes;
    // A UTF-8 continuation byte (10xxxxxx) is no place to cut.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

TextPosition PositionOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    return {static_cast<std::size_t>(std::ranges::count(before, '\n')) + 1,
            lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart};
}

}  // namespace sweepwell
