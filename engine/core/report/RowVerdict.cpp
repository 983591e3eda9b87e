/*
 * Joins access level and reason into one detail first, so that an empty detail drops the brackets
 * as well.
 */
#include "report/RowVerdict.h"

namespace sweepwell {

std::string VerdictText(const ResultRow& row) {
    std::string detail = row.Access;
    if (!row.ReasonId.empty() && row.ReasonId != "unreferenced") {
        detail += detail.empty() ? row.ReasonId : ", " + row.ReasonId;
    }
    return detail.empty() ? "is unused" : "is unused (" + detail + ")";
}

}  // namespace sweepwell
