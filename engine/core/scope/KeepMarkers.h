#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sweepwell {

// The tag lines (1-based, the lines rows carry) of the methods and properties in a project
// file's text that are marked to be kept, in text order:
// - the attribute Keep on the declaration, alone or in a list: "Attributes( Hidden, Keep )
//   Private Sub Flush()", "Attributes( Keep ) Private mCache As Dictionary";
// - a method whose first body line (blank lines aside) is the comment "// sweepwell: keep" or
//   "' sweepwell: keep", which may go on with a reason.
// Letter case is ignored, as Xojo ignores it.
[[nodiscard]] std::vector<std::int64_t> FindKeptMembers(std::string_view text);

}  // namespace sweepwell
