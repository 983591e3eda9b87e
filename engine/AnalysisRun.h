#pragma once

#include <string>

#include "FileSystem.h"
#include "RunObserver.h"
#include "SearchText.h"

namespace sweepwell {

enum class AnalysisMode { Classic, Precise };

struct RunOptions {
    AnalysisMode Mode = AnalysisMode::Classic;
    SearchEngine Engine = SearchEngine::Indexed;
};

enum class RunEnd { Completed, NoProjectFiles, Cancelled };

// One analysis of an existing folder: find the project files, read and parse them, combine their
// texts and test every item, reporting status, progress, yields and result rows to observer.
// Errors other than a file's input/output failure pass out as exceptions.
RunEnd AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                      const RunOptions& options = {});

}  // namespace sweepwell
