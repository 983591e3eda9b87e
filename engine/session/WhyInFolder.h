#pragma once

#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "precise/WhyReport.h"
#include "scope/ScopeRules.h"

namespace sweepwell {

// --why: the precise analysis's verdict on the members a name designates, explained, for the
// project files below folder, found, scoped and read as an analysis run reads them.
// Where manifests describe projects, each project that holds a member named so explains it in
// its own files, after a line "project NAME:" when there is more than one project.
// Throws std::runtime_error naming a folder that cannot be listed, as the run does.
[[nodiscard]] precise::WhyReport ExplainMemberInFolder(const FileSystem& fs,
                                                       const std::string& folder,
                                                       std::string_view name,
                                                       const ScopeRules& scope = {});

}  // namespace sweepwell
