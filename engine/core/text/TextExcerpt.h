#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a message quotes the text of a file the user gave, whatever its size.
namespace sweepwell {

// text when it is at most maxBytes long, else its first maxBytes (cut back to a character
// boundary) and "...": a message about a huge value stays one readable line.
[[nodiscard]] std::string Excerpt(std::string_view text, std::size_t maxBytes = 60);

// Where a byte stands in a text, both counted from 1; the column in bytes.
struct TextPosition {
    std::size_t Line = 1;
    std::size_t Column = 1;
};

// The position of the byte at offset in text (the end of text for a larger offset).
[[nodiscard]] TextPosition PositionOf(std::string_view text, std::size_t offset);

}  // namespace sweepwell
