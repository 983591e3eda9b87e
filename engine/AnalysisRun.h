#pragma once

#include <string>

#include "Analysis.h"
#include "FileSystem.h"
#include "RunObserver.h"
#include "RunOptions.h"

namespace sweepwell {

// One analysis of an existing folder: find the project files, read each one and hand it to the
// analysis the options choose, which then tests every member, reporting status, progress,
// yields and result rows to observer. The options' scope leaves excluded files unread and keeps
// rows it does not list from the observer. Errors other than a file's input/output failure pass out
// as exceptions.
RunEnd AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                      const RunOptions& options = {});

}  // namespace sweepwell
