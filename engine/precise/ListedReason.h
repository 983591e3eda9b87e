#pragma once

#include <string>

#include "ProjectModel.h"

namespace sweepwell::precise {

// Why an unused member is listed, in the words of its explanation: "no code refers to it",
// "only its own body refers to it", ... ownBodyOnly: every reference to it comes from its own
// body; namedOutsideCode: a layout or inspector setting names it.
[[nodiscard]] std::string ListedReason(const Member& member, bool ownBodyOnly,
                                       bool namedOutsideCode);

}  // namespace sweepwell::precise
