#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the whole engine. Every comparison here ignores letter case in one way:
// Unicode simple case mapping (one code point to one code point), the same mapping everywhere.
namespace sweepwell {

// Lower-cases UTF-8 text code point by code point; bytes that are not valid UTF-8 pass unchanged.
[[nodiscard]] std::string ToLower(std::string_view text);

// Appends ToLower(text) to out, without a temporary.
void AppendLower(std::string& out, std::string_view text);

// ToLower(text) as a view: text itself when it is lower case already, else the lowered text
// written into buffer (reused, to spare allocations in hot loops).
[[nodiscard]] std::string_view LowerInto(std::string_view text, std::string& buffer);

// Whether every byte is below 0x80.
[[nodiscard]] bool IsAscii(std::string_view text);

// A match found in a text: its position and byte length in that text.
struct TextMatch {
    std::size_t Position = std::string_view::npos;
    std::size_t Length = 0;
    [[nodiscard]] bool Found() const { return Position != std::string_view::npos; }
};

// The first occurrence of find in text, ignoring letter case as ToLower does, in the positions
// of text itself: the same match as searching ToLower(text), but a match can be longer than find
// (U+0130, capital I with dot, lowers to "i" and U+212A, the Kelvin sign, to "k"; they are the
// only non-ASCII characters that lower to ASCII). Meant for an ASCII find: a non-ASCII byte of
// find matches only itself. Matches start at character boundaries; an empty find matches at 0.
[[nodiscard]] TextMatch FindNoCase(std::string_view text, std::string_view find);

// Removes leading and trailing ASCII white space: blank, tab, LF, VT, FF and CR.
[[nodiscard]] std::string_view Trim(std::string_view text);

[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);
[[nodiscard]] bool StartsWithNoCase(std::string_view text, std::string_view prefix);
[[nodiscard]] bool EndsWithNoCase(std::string_view text, std::string_view suffix);
[[nodiscard]] bool ContainsNoCase(std::string_view text, std::string_view find);

// FindNoCase(text, word).Found() for a word of 4 to 8 ASCII letters other than i and k (the only
// letters that non-ASCII characters lower-case to), many bytes at a time: for a look through a
// whole file. Other words are looked for with FindNoCase.
[[nodiscard]] bool ContainsLettersNoCase(std::string_view text, std::string_view word);

// Cuts text into lines at CR LF, bare LF and bare CR. Every line end starts a new line, so an
// empty text gives one empty line and a text ending with a line end gives a last empty line.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text);

// Number of code points (characters) of valid UTF-8 text.
[[nodiscard]] std::size_t CountCodePoints(std::string_view text);

// Makes file bytes into valid UTF-8: a leading byte-order mark is dropped and every byte that
// is not part of a valid UTF-8 sequence becomes U+FFFD.
[[nodiscard]] std::string DecodeUtf8(std::string_view bytes);

// DecodeUtf8 in place: bytes that are valid UTF-8 already (nearly every file) are not copied.
void DecodeUtf8InPlace(std::string& bytes);

// Bytes that begin with a UTF-16 byte-order mark (little or big endian) as UTF-8, the mark
// dropped; an unpaired surrogate or a last odd byte becomes U+FFFD. Nothing for other bytes.
[[nodiscard]] std::optional<std::string> DecodeUtf16(std::string_view bytes);

// Whether file bytes are text: no NUL byte, and at most one byte in 16 a control character
// other than tab, line feed, vertical tab, form feed, carriage return and escape. Text in any
// 8-bit encoding passes; a binary file does not.
[[nodiscard]] bool IsText(std::string_view bytes);

// ToLower in place: a text whose characters keep their byte length when lowered (every ASCII
// text, and nearly every other) is not copied.
void LowerInPlace(std::string& text);

}  // namespace sweepwell
