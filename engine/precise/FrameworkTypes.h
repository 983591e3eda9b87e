#pragma once

#include <string_view>

namespace sweepwell::precise {

enum class Relation { Is, IsNot, Unknown };

// Whether a value of the framework class named value (lower case) is also one of the class named
// target, for the common framework classes whose place in the class tree is known (controls,
// windows, sockets, exceptions); Unknown for any other pair.
[[nodiscard]] Relation FrameworkRelation(std::string_view value, std::string_view target);

}  // namespace sweepwell::precise
