#include "NaturalSortKey.h"

#include <cstdint>

#include "text/NaturalOrder.h"

namespace sweepwell::shell {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The byte that opens a run of digits. Any digit would do: no other byte lies between '0' and
// '9', so against another byte a run compares as its first digit would.
constexpr char kNumber = '0';
// A length byte of this value says four more bytes hold the length.
constexpr unsigned char kLongLength = 0xFF;

// A number's digit count, so that a shorter length orders first.
void AppendLength(std::string& out, std::size_t length) {
    if (length < kLongLength) {
        out += static_cast<char>(length);
        return;
    }
    out += static_cast<char>(kLongLength);
    const auto wide = static_cast<std::uint32_t>(length);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((wide >> shift) & 0xFFU);
    }
}

}  // namespace

void AppendNaturalSortKey(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            const char c = text[i];
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            ++i;
            continue;
        }
        // A number: its length without leading zeros, then its digits, so numbers of one length
        // compare digit by digit and shorter ones come first.
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        std::size_t first = i;
        while (first + 1 < end && text[first] == '0') {
            ++first;
        }
        out += kNumber;
        AppendLength(out, end - first);
        out.append(text.substr(first, end - first));
        i = end;
    }
}

bool NaturalLess::operator()(std::string_view a, std::string_view b) const {
    return NaturalCompare(a, b) < 0;
}

}  // namespace sweepwell::shell
