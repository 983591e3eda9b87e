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
};

// Reads a project as every run does: finds the project files below folder and leaves out the
// ones the scope excludes; worker threads (`workers`, 0: one per core) read the others, find
// their keep markers and have the analysis examine them, and this thread notes the markers in
// scope and adds the facts to the analysis in walk order, with progress from 0 to 40 and a yield
// after files 1, 11, 21, ... End is NoProjectFiles (after saying so to observer), Cancelled (the
// workers stopped and joined), or Completed once every file was added; a file that cannot be
// read is left out and named in the result.
RunResult ReadProject(const FileSystem& fs, const std::string& folder, ScopeFilter& scope,
                      Analysis& analysis, RunObserver& observer, std::size_t workers = 0);

}  // namespace sweepwell
