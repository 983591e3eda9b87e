#pragma once

#include <string>
#include <vector>

#include "files/FileSystem.h"
#include "files/ProjectFiles.h"
#include "run/Analysis.h"
#include "run/RunObserver.h"
#include "scope/ScopeFilter.h"

namespace sweepwell {

struct RunResult {
    RunEnd End = RunEnd::Completed;
    // Project files that could not be read, in walk order; the analysis never saw them.
    std::vector<UnreadFile> UnreadFiles;
    // What the user should know about the manifests, the scope and the projects: a pattern
    // that matches nothing, a manifest line passed over, two classes of one name.
    std::vector<std::string> Warnings;
    // The rows the scope did not list, by rule.
    HiddenCounts Hidden;
};

// Reads a project as every run does: finds the project files and manifests below folder and
// leaves out the ones the scope excludes; when there are manifests, hands their projects to the
// analysis first, and leaves out the files of no project the scope chose (when it chose some);
// worker threads (`workers`, 0: one per core) read the others, find their keep markers and have the
// analysis examine them, and this thread notes the markers in scope and adds the facts to the
// analysis in walk order, with progress from 0 to 40 and a yield after files 1, 11, 21, ... End is
// NoProjectFiles (after saying so to observer), Cancelled (the workers stopped and joined), or
// Completed once every file was added; a file that cannot be read is left out and named in the
// result.
RunResult ReadProject(const FileSystem& fs, const std::string& folder, ScopeFilter& scope,
                      Analysis& analysis, RunObserver& observer, std::size_t workers = 0);

}  // namespace sweepwell
