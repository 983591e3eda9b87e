/*
 * Merges one set of scope rules into another, appending lists with duplicates kept.
 */
#include "scope/ScopeRules.h"

namespace sweepwell {

void ScopeRules::Merge(const ScopeRules& other) {
    Exclude.insert(Exclude.end(), other.Exclude.begin(), other.Exclude.end());
    ReportExclude.insert(ReportExclude.end(), other.ReportExclude.begin(),
                         other.ReportExclude.end());
    Ignore.insert(Ignore.end(), other.Ignore.begin(), other.Ignore.end());
    Projects.insert(Projects.end(), other.Projects.begin(), other.Projects.end());
    // An empty list means every kind, so merging Method into one narrows it, while Class plus
    // Method lists both.
    Kinds.insert(Kinds.end(), other.Kinds.begin(), other.Kinds.end());
    RetainPublic = RetainPublic || other.RetainPublic;
    RetainProtected = RetainProtected || other.RetainProtected;
}

}  // namespace sweepwell
