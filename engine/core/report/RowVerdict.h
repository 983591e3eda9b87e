#pragma once

#include <string>

#include "report/ResultRow.h"

namespace sweepwell {

// What the text, SARIF and GitHub formats say of a row after its name: "is unused (Private)".
// A reason other than plain unreferenced follows the access level ("is unused (Private,
// assigned-only)"), and stands alone for a row without one ("is unused (in-no-project)"); a row
// with neither says "is unused".
[[nodiscard]] std::string VerdictText(const ResultRow& row);

}  // namespace sweepwell
