#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sweepwell::classic {

// One declared method or property of the analysed project: a plain record, filled by the
// declaration parser and read by the ignore rules and the run. A project has hundreds of
// thousands: the texts every item shares are viewed, not copied.
struct CodeItem {
    std::string_view AccessLevel;  // "Public", "Protected", "Private" or "Unknown"
    std::string_view FileName;     // the declaring file's own name, no folder part: it is viewed
    std::string_view ItemType;     // "Method" or "Property"
    std::int64_t LineNumber = 0;   // 1-based line of the tag line that opens the declaration
    std::string Name;              // as declared, never empty in a parsed item
};

}  // namespace sweepwell::classic
