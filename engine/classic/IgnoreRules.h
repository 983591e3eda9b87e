#pragma once

#include <string_view>

#include "CodeItem.h"
#include "SearchText.h"

namespace sweepwell::classic {

// True when the item is never reported (constructors, events, designer properties, ...). A
// property is judged by its PropertySearchName.
[[nodiscard]] bool ShouldIgnoreItem(const CodeItem& item, const SearchText& text);
[[nodiscard]] bool ShouldIgnoreItem(const CodeItem& item, std::string_view text);

}  // namespace sweepwell::classic
