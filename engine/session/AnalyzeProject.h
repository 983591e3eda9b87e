#pragma once

#include <memory>
#include <string>

#include "files/FileSystem.h"
#include "run/Analysis.h"
#include "run/AnalysisRun.h"
#include "run/RunObserver.h"
#include "run/RunOptions.h"

namespace sweepwell {

// The analysis the options ask for: the one place that knows both.
[[nodiscard]] std::unique_ptr<Analysis> MakeAnalysis(const RunOptions& options);

// One analysis of an existing folder: find the project files, read each one and hand it to the
// analysis the options choose, which then tests every member, reporting status, progress,
// yields and result rows to observer. The options' scope leaves excluded files unread and keeps
// rows it does not list from the observer. A file that cannot be read is left out of the
// analysis and named in the result. Other errors pass out as exceptions.
RunResult AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                         const RunOptions& options = {});

}  // namespace sweepwell
