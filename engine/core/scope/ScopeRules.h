#pragma once

#include <string>
#include <vector>

#include "report/RowKind.h"

namespace sweepwell {

// What a run reads and which of its rows it lists, as a project's sweepwell.toml or the command
// line puts it. Path globs are on paths relative to the analysed folder, '/' separated (see
// PathGlob); name globs on a member's name or "Container.Name" (see NameGlob). Every pattern
// must be valid (PathGlobProblem, NameGlobProblem); a run refuses to start otherwise. Every
// member has a default, so designated initializers may name only what they set.
struct ScopeRules {
    std::vector<std::string> Exclude{};        // files not read at all
    std::vector<std::string> ReportExclude{};  // files read, so their code uses members, but whose
                                               // own members are never listed
    std::vector<std::string> Ignore{};         // member names never listed
    bool RetainPublic = false;     // never list Public members (Global counts as Public)
    bool RetainProtected = false;  // never list Protected members
    // The projects to read, each by its manifest's name or path; empty: every project.
    std::vector<std::string> Projects{};
    // The kinds of rows listed; empty: every kind. A row of another kind is hidden like an
    // ignored one.
    std::vector<RowKind> Kinds{};

    // Adds other's lists to these (kinds too: both choices are listed) and turns on what other
    // turns on.
    void Merge(const ScopeRules& other);
};

}  // namespace sweepwell
