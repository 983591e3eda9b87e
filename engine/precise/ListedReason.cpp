/*
 * Picks the fixed phrase that explains a listed member; the first test that holds decides, so
 * constructors and destructors ignore both flags.
 */
#include "ListedReason.h"

#include "Words.h"

namespace sweepwell::precise {

std::string ListedReason(const Member& member, bool ownBodyOnly, bool namedOutsideCode) {
    if (member.Key == WordId("constructor")) {
        return "no New, Super.Constructor or instance in a layout takes this constructor";
    }
    if (member.Key == WordId("destructor")) {
        return "nothing creates its class";
    }
    // Comes before the layout test, so it wins when both flags are set.
    if (ownBodyOnly) {
        return "only its own body refers to it";
    }
    if (namedOutsideCode) {
        return "only layout settings or inspector values name it, which are no code";
    }
    return "no code refers to it";
}

}  // namespace sweepwell::precise
