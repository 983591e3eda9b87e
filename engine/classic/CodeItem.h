#pragma once

#include <cstdint>
#include <string>

namespace sweepwell::classic {

// One declared method or property of the analysed project: a plain record, filled by the
// declaration parser and read by the ignore rules and the run.
struct CodeItem {
    std::string AccessLevel;      // "Public", "Protected", "Private" or "Unknown"
    std::string FileName;         // the declaring file's own name, no folder part
    std::string ItemType;         // "Method" or "Property"
    std::int64_t LineNumber = 0;  // 1-based line of the tag line that opens the declaration
    std::string Name;             // as declared, never empty in a parsed item
};

}  // namespace sweepwell::classic
