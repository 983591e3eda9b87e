#pragma once

#include <string>
#include <string_view>

namespace sweepwell::shell {

// Appends to out a key for text whose byte order (as std::string_view::compare) is the order
// NaturalCompare gives before its last resort: keys of texts NaturalCompare tells apart only by
// their bytes (case, leading zeros) are equal, and those texts compare by their own bytes. A
// sort of many rows compares keys, far cheaper than the texts themselves.
void AppendNaturalSortKey(std::string& out, std::string_view text);

// Texts in natural order (NaturalCompare), for ordered containers of names.
struct NaturalLess {
    [[nodiscard]] bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace sweepwell::shell
