/*
 * Turns model values into the text of result rows: an array property Lines reads Lines(), and an
 * access level without its own case reads Public.
 */
#include "ProjectModel.h"

namespace sweepwell::precise {

std::string DisplayName(const Member& member) {
    return std::string(member.Name) + (member.ArrayName ? "()" : "");
}

std::string_view AccessName(AccessLevel access) {
    switch (access) {
        case AccessLevel::Protected:
            return "Protected";
        case AccessLevel::Private:
            return "Private";
        case AccessLevel::Public:
            break;
    }
    return "Public";
}

}  // namespace sweepwell::precise
