#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "PreciseProject.h"
#include "files/ProjectFiles.h"
#include "scope/RowIdentity.h"
#include "scope/ScopeFilter.h"

namespace sweepwell::precise {

// The precise analysis's verdict on the members a name designates, explained.
struct WhyReport {
    // Per member, a line "path:line: Container.Name (Kind, Access) is used:" followed by the
    // places that keep it alive ("  path:line: used by Container.Method", with the binding's
    // reason when an overload, an override, an extension or a receiver of unknown type decided
    // it), or a line that says why it is used by rule or why it is listed.
    std::vector<std::string> Lines;
    std::size_t Files = 0;    // project files read
    std::size_t Matched = 0;  // members the name designates
    // Of them, those nothing uses: listed, or hidden by a rule of the scope. Where manifests
    // describe projects, a member counts once, and as unused only when no project uses it.
    std::size_t Unused = 0;
    // Per member explained, its "path:line", whether nothing uses it, and then the identity of
    // its row, which a baseline entry may hold.
    struct Verdict {
        std::string Place;
        bool Unused = false;
        RowIdentity Identity;
    };
    std::vector<Verdict> Verdicts;
    // Project files that could not be read: the verdicts may be wrong, as for a run.
    std::vector<UnreadFile> UnreadFiles;
};

// name is "Member" or "Container.Member", in any letter case; outsideCode holds each file's
// OutsideCodeLines. An unused member whose row the scope would not list is said to be so, with
// the rule that hides it: the report-exclude or ignore pattern, retain-public or
// retain-protected, or the keep marker and its line.
[[nodiscard]] WhyReport ExplainMember(const PreciseProject& project,
                                      std::span<const std::string> outsideCode,
                                      std::string_view name, const ScopeFilter* scope = nullptr);

}  // namespace sweepwell::precise
