#include "text/TagLines.h"

#include "text/Text.h"

namespace sweepwell {

std::string_view TagWord(std::string_view trimmed) {
    // Most lines are code: no character but '#' itself lowers to '#'.
    if (trimmed.empty() || trimmed[0] != '#' || !StartsWithNoCase(trimmed, "#tag") ||
        (trimmed.size() > 4 && trimmed[4] != ' ' && trimmed[4] != '\t')) {
        return {};
    }
    const std::string_view rest = Trim(trimmed.substr(4));
    return rest.substr(0, rest.find_first_of(", \t"));
}

}  // namespace sweepwell
