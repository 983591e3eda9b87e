#pragma once

#include <string>
#include <vector>

#include "Analysis.h"
#include "FileSystem.h"
#include "ProjectFiles.h"
#include "RunObserver.h"
#include "RunOptions.h"

namespace sweepwell {

struct RunResult {
    RunEnd End = RunEnd::Completed;
    // Project files that could not be read, in walk order; the analysis never saw them.
    std::vector<UnreadFile> UnreadFiles;
};

// One analysis of an existing folder: find the project files, read each one and hand it to the
// analysis the options choose, which then tests every member, reporting status, progress,
// yields and result rows to observer. The options' scope leaves excluded files unread and keeps
// rows it does not list from the observer. A file that cannot be read is left out of the
// analysis and named in the result. Other errors pass out as exceptions.
RunResult AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                         const RunOptions& options = {});

}  // namespace sweepwell
