#include "text/Text.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace sweepwell {
namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The two non-ASCII characters whose lower case is ASCII.
constexpr std::string_view kCapitalIWithDot = "\xC4\xB0";  // lowers to "i"
constexpr std::string_view kKelvinSign = "\xE2\x84\xAA";   // lowers to "k"

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;

// Lowers eight ASCII bytes at once: a byte's high bit, free in ASCII, flags A to Z.
std::uint64_t LowerAsciiWord(std::uint64_t word) {
    const std::uint64_t fromA = word + (0x80 - 'A') * kEveryByte;       // high bit: byte >= 'A'
    const std::uint64_t afterZ = word + (0x80 - 'Z' - 1) * kEveryByte;  // high bit: byte > 'Z'
    return word | ((fromA & ~afterZ & kHighBits) >> 2);                 // 0x80 >> 2 is 'a' - 'A'
}

// Appends the lowered ASCII bytes of text from pos up to its first non-ASCII byte; gives the
// position where it stopped. Lowers through a small buffer so out grows by whole runs.
std::size_t AppendLowerAscii(std::string& out, std::string_view text, std::size_t pos) {
    std::array<char, 512> buffer;
    while (pos < text.size()) {
        const std::size_t limit = std::min(buffer.size(), text.size() - pos);
        const char* from = text.data() + pos;
        std::size_t n = 0;
        for (; n + 8 <= limit; n += 8) {
            std::uint64_t word;
            std::memcpy(&word, from + n, 8);
            if ((word & kHighBits) != 0) {
                break;
            }
            word = LowerAsciiWord(word);
            std::memcpy(buffer.data() + n, &word, 8);
        }
        for (; n < limit && static_cast<unsigned char>(from[n]) < 0x80; ++n) {
            buffer[n] = AsciiLower(from[n]);
        }
        out.append(buffer.data(), n);
        pos += n;
        if (n < limit) {
            break;  // at a non-ASCII byte
        }
    }
    return pos;
}

// Byte length of the match of find at text[pos], or npos; see FindNoCase.
std::size_t MatchNoCaseAt(std::string_view text, std::size_t pos, std::string_view find) {
    std::size_t at = pos;
    for (const char wanted : find) {
        if (at >= text.size()) {
            return std::string_view::npos;
        }
        const char lowWanted = AsciiLower(wanted);
        if (AsciiLower(text[at]) == lowWanted) {
            ++at;
        } else if (lowWanted == 'i' && text.substr(at).starts_with(kCapitalIWithDot)) {
            at += kCapitalIWithDot.size();
        } else if (lowWanted == 'k' && text.substr(at).starts_with(kKelvinSign)) {
            at += kKelvinSign.size();
        } else {
            return std::string_view::npos;
        }
    }
    return at - pos;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decodes one code point at text[pos]; on invalid input gives -1 and a length of one byte.
utf8proc_int32_t DecodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    utf8proc_int32_t cp = -1;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
    const utf8proc_ssize_t n =
        utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    if (n <= 0) {
        length = 1;
        return -1;
    }
    length = static_cast<std::size_t>(n);
    return cp;
}

void AppendCodePoint(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buffer[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(cp, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

}  // namespace

bool IsAscii(std::string_view text) {
    // Eight bytes at a time: this looks at every byte of every file read.
    std::size_t k = 0;
    std::uint64_t high = 0;
    for (; k + 8 <= text.size(); k += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + k, 8);
        high |= word;
    }
    for (; k < text.size(); ++k) {
        high |= static_cast<unsigned char>(text[k]);
    }
    return (high & kHighBits) == 0;
}

std::string_view LowerInto(std::string_view text, std::string& buffer) {
    // Most names are short and ASCII: lowered in one pass without branches, and only a name
    // with a non-ASCII byte again along the general path.
    buffer.resize(text.size());
    unsigned bytes = 0;
    unsigned upper = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned u = static_cast<unsigned char>(text[i]);
        const unsigned isUpper = static_cast<unsigned>(u - 'A' < 26U);
        bytes |= u;
        upper |= isUpper;
        buffer[i] = static_cast<char>(u | (isUpper << 5U));
    }
    if ((bytes & 0x80U) != 0) {
        buffer.clear();
        AppendLower(buffer, text);
        return buffer;
    }
    return upper != 0 ? std::string_view(buffer) : text;
}

std::string ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendLower(out, text);
    return out;
}

void AppendLower(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos = AppendLowerAscii(out, text, pos);
        if (pos >= text.size()) {
            break;
        }
        std::size_t length = 0;
        const utf8proc_int32_t cp = DecodeAt(text, pos, length);
        if (cp < 0) {
            out.append(text.substr(pos, length));
        } else {
            AppendCodePoint(out, utf8proc_tolower(cp));
        }
        pos += length;
    }
}

TextMatch FindNoCase(std::string_view text, std::string_view find) {
    if (find.empty()) {
        return {0, 0};
    }
    // A match starts with one of these bytes, each found with a fast byte search: the two cases
    // of find's first letter, or the lead byte of a non-ASCII character that lowers to it.
    const char first = AsciiLower(find.front());
    std::array<char, 3> leads{first};
    std::size_t leadCount = 1;
    if (first >= 'a' && first <= 'z') {
        leads[leadCount++] = static_cast<char>(first - ('a' - 'A'));
    }
    if (first == 'i') {
        leads[leadCount++] = kCapitalIWithDot.front();
    } else if (first == 'k') {
        leads[leadCount++] = kKelvinSign.front();
    }
    std::array<std::size_t, 3> next{};
    for (std::size_t k = 0; k < leadCount; ++k) {
        next[k] = text.find(leads[k]);
    }
    while (true) {
        const std::size_t pos = *std::min_element(next.begin(), next.begin() + leadCount);
        if (pos == std::string_view::npos) {
            return {};
        }
        if (const std::size_t length = MatchNoCaseAt(text, pos, find);
            length != std::string_view::npos) {
            return {pos, length};
        }
        for (std::size_t k = 0; k < leadCount; ++k) {
            if (next[k] == pos) {
                next[k] = text.find(leads[k], pos + 1);
            }
        }
    }
}

bool ContainsLettersNoCase(std::string_view text, std::string_view word) {
    if (word.size() < 4 || word.size() > 8 || text.size() < word.size()) {
        return FindNoCase(text, word).Found();
    }
    // OR-ing 0x20 lowers an ASCII letter and gives another letter's lower case for no other byte.
    const auto lower = [](char c) { return static_cast<unsigned char>(c) | 0x20U; };
    const unsigned w0 = lower(word[0]);
    const unsigned w1 = lower(word[1]);
    const unsigned w2 = lower(word[2]);
    const unsigned w3 = lower(word[3]);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto matchesAt = [&](std::size_t pos) {
        for (std::size_t k = 0; k < word.size(); ++k) {
            if ((bytes[pos + k] | 0x20U) != lower(word[k])) {
                return false;
            }
        }
        return true;
    };
    // Blocks without an early exit inside, so that the compiler tests many bytes at once for the
    // first four letters; only a block where they stand is looked at closely.
    constexpr std::size_t kBlock = 4096;
    const std::size_t last = text.size() - word.size();
    for (std::size_t begin = 0; begin <= last; begin += kBlock) {
        const std::size_t end = std::min(begin + kBlock, last + 1);
        unsigned found = 0;
        for (std::size_t i = begin; i < end; ++i) {
            found |= static_cast<unsigned>((bytes[i] | 0x20U) == w0) &
                     static_cast<unsigned>((bytes[i + 1] | 0x20U) == w1) &
                     static_cast<unsigned>((bytes[i + 2] | 0x20U) == w2) &
                     static_cast<unsigned>((bytes[i + 3] | 0x20U) == w3);
        }
        if (found != 0) {
            for (std::size_t i = begin; i < end; ++i) {
                if (matchesAt(i)) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Compared a byte at a time while both are ASCII, which lowers a byte to a byte: the first
    // ASCII difference decides, and only from a non-ASCII byte on is the rest lowered in full.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (((static_cast<unsigned char>(a[i]) | static_cast<unsigned char>(b[i])) & 0x80U) != 0) {
            return ToLower(a.substr(i)) == ToLower(b.substr(i));
        }
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    // What one has beyond the other lowers to at least one character.
    return a.size() == b.size();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // A byte at a time while both are ASCII, as EqualsNoCase compares.
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (i == text.size()) {
            return false;
        }
        if (((static_cast<unsigned char>(text[i]) | static_cast<unsigned char>(prefix[i])) &
             0x80U) != 0) {
            const std::string lowText = ToLower(text.substr(i));
            const std::string lowPrefix = ToLower(prefix.substr(i));
            return std::string_view(lowText).starts_with(lowPrefix);
        }
        if (AsciiLower(text[i]) != AsciiLower(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return std::string_view(ToLower(text)).ends_with(ToLower(suffix));
}

bool ContainsNoCase(std::string_view text, std::string_view find) {
    return ToLower(text).find(ToLower(find)) != std::string::npos;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::size_t CountCodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether the bytes are valid UTF-8 as DecodeAt reads them.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        std::size_t length = 0;
        if (DecodeAt(bytes, pos, length) < 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

}  // namespace

void DecodeUtf8InPlace(std::string& bytes) {
    if (std::string_view(bytes).starts_with(kByteOrderMark)) {
        bytes.erase(0, kByteOrderMark.size());
    }
    if (!IsAscii(bytes) && !IsValidUtf8(bytes)) {
        bytes = DecodeUtf8(bytes);
    }
}

void LowerInPlace(std::string& text) {
    char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        if (pos + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes + pos, 8);
            if ((word & kHighBits) == 0) {
                word = LowerAsciiWord(word);
                std::memcpy(bytes + pos, &word, 8);
                pos += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            bytes[pos] = AsciiLower(bytes[pos]);
            ++pos;
            continue;
        }
        std::size_t length = 0;
        const utf8proc_int32_t cp = DecodeAt(text, pos, length);
        const utf8proc_int32_t lower = cp < 0 ? cp : utf8proc_tolower(cp);
        if (lower != cp) {
            utf8proc_uint8_t buffer[4];
            const auto n = static_cast<std::size_t>(utf8proc_encode_char(lower, buffer));
            if (n != length) {
                // Another byte length: the rest is lowered into a new text.
                std::string lowered(text, 0, pos);
                AppendLower(lowered, std::string_view(text).substr(pos));
                text = std::move(lowered);
                return;
            }
            std::memcpy(bytes + pos, buffer, n);
        }
        pos += length;
    }
}

std::string DecodeUtf8(std::string_view bytes) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t length = 0;
        if (DecodeAt(bytes, pos, length) < 0) {
            out.append(kReplacement);
        } else {
            out.append(bytes.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

std::optional<std::string> DecodeUtf16(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<utf8proc_int32_t>(little ? first | (second << 8)
                                                    : (first << 8) | second);
    };
    constexpr utf8proc_int32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size() / 2);
    std::size_t at = 2;
    for (; at + 1 < bytes.size(); at += 2) {
        utf8proc_int32_t cp = unit(at);
        if (cp >= 0xD800 && cp < 0xDC00 && at + 3 < bytes.size()) {
            const utf8proc_int32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendCodePoint(out, cp >= 0xD800 && cp < 0xE000 ? kReplacement : cp);
    }
    if (at < bytes.size()) {
        AppendCodePoint(out, kReplacement);
    }
    return out;
}

bool IsText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        return false;
    }
    const auto controls = std::count_if(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && (byte < '\t' || byte > '\r') && byte != 0x1B) || byte == 0x7F;
    });
    return static_cast<std::size_t>(controls) <= bytes.size() / 16;
}

}  // namespace sweepwell
