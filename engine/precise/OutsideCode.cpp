/*
 * Scans the text once and keeps the trimmed lines inside layouts and inspector blocks, tracking
 * the first by depth and the second by a flag.
 */
#include "OutsideCode.h"

#include "text/TagLines.h"
#include "text/Text.h"

namespace sweepwell::precise {

std::string OutsideCodeLines(std::string_view text) {
    std::string kept;
    int layoutDepth = 0;
    bool inspector = false;
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view trimmed = Trim(line);
        const std::string_view tag = TagWord(trimmed);
        if (EqualsNoCase(tag, "viewbehavior")) {
            inspector = true;
        } else if (EqualsNoCase(tag, "endviewbehavior")) {
            inspector = false;
        } else if (StartsWithNoCase(trimmed, "begin ")) {
            ++layoutDepth;
        } else if (layoutDepth > 0 && EqualsNoCase(trimmed, "end")) {
            --layoutDepth;
        }
        // Tested after the state changes, so an opening line is kept and the outermost closing
        // line is not; a nested "end" is.
        if (inspector || layoutDepth > 0) {
            kept.append(trimmed);
            kept += '\n';
        }
    }
    return kept;
}

}  // namespace sweepwell::precise
