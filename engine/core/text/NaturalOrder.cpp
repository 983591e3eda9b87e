/*
 * Orders two texts in one pass over both, and lets their raw bytes decide only when that pass
 * finds no difference.
 */
#include "text/NaturalOrder.h"

namespace sweepwell {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The digit run at the start of text without its leading zeros, and its whole length.
std::string_view Significant(std::string_view text, std::size_t& length) {
    length = 0;
    while (length < text.size() && IsDigit(text[length])) {
        ++length;
    }
    std::size_t zeros = 0;
    // The + 1 spares the last digit, so "000" becomes "0", not an empty run.
    while (zeros + 1 < length && text[zeros] == '0') {
        ++zeros;
    }
    return text.substr(zeros, length - zeros);
}

}  // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t lengthA = 0;
            std::size_t lengthB = 0;
            const std::string_view numberA = Significant(a.substr(i), lengthA);
            const std::string_view numberB = Significant(b.substr(j), lengthB);
            // Without leading zeros the longer run is the larger number, as 10 is over 9. Nothing
            // is converted, so long runs cannot overflow.
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size() ? -1 : 1;
            }
            if (const int order = numberA.compare(numberB); order != 0) {
                return order < 0 ? -1 : 1;
            }
            // The zeros count here: past "007" and "7" the indexes move by 3 and 1.
            i += lengthA;
            j += lengthB;
            continue;
        }
        const char x = Folded(a[i]);
        const char y = Folded(b[j]);
        if (x != y) {
            // As unsigned, bytes above 127 sort after ASCII even where char is signed.
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    // "a07" and "a7" get here, and "a07" comes first because '0' is below '7'.
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}  // namespace sweepwell
