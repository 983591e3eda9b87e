#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sweepwell {

// The lines (1-based) of the declarations in a project file's text that are marked to be kept,
// in text order: for each, its #tag line and its own declaration line (the Sub or Function
// line, a property's "Name As Type" line, "Protected Class X", "Begin Window X", "Delegate
// Sub ...", "Event Name(...)"), so that a row at either line matches. A constant, enum or
// structure is declared by its #tag line itself, which is then its one line. The markers:
// - the attribute Keep on the declaration line, alone or in a list: "Attributes( Hidden, Keep )
//   Private Sub Flush()", "Attributes( Keep ) Private mCache As Dictionary";
// - the comment "// sweepwell: keep" or "' sweepwell: keep", which may go on with a reason, on
//   the line above the #tag line or above the declaration line (blank lines aside), or at the
//   end of the declaration line; for a method also as its first body line.
// Letter case is ignored, as Xojo ignores it.
[[nodiscard]] std::vector<std::int64_t> FindKeptMembers(std::string_view text);

}  // namespace sweepwell
