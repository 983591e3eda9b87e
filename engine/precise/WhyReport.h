#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "PreciseProject.h"
#include "files/ProjectFiles.h"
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
    std::size_t Listed = 0;   // of them, those the analysis lists as unused
    // Project files that could not be read: the verdicts may be wrong, as for a run.
    std::vector<UnreadFile> UnreadFiles;
};

// name is "Member" or "Container.Member", in any letter case; outsideCode holds each file's
// OutsideCodeLines. An unused member whose row the scope would not list (report-excluded,
// ignored, retained, marked to keep) is said to be so.
[[nodiscard]] WhyReport ExplainMember(const PreciseProject& project,
                                      std::span<const std::string> outsideCode,
                                      std::string_view name, const ScopeFilter* scope = nullptr);

}  // namespace sweepwell::precise
