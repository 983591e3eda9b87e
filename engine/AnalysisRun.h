#pragma once

#include <string>
#include <vector>

#include "Analysis.h"
#include "FileSystem.h"
#include "ProjectFiles.h"
#include "RunObserver.h"
#include "RunOptions.h"
#include "ScopeFilter.h"

namespace sweepwell {

struct RunResult {
    RunEnd End = RunEnd::Completed;
    // Project files that could not be read, in walk order; the analysis never saw them.
    std::vector<UnreadFile> UnreadFiles;
    // The unused members' rows the scope kept from the observer.
    HiddenRows Hidden{};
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

// One analysis of an existing folder: find the project files, read each one and hand it to the
// analysis the options choose, which then tests every member, reporting status, progress,
// yields and result rows to observer. The options' scope leaves excluded files unread and keeps
// rows it does not list from the observer. A file that cannot be read is left out of the
// analysis and named in the result. Other errors pass out as exceptions.
RunResult AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                         const RunOptions& options = {});

}  // namespace sweepwell
