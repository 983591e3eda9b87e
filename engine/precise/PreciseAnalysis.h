#pragma once

#include <span>
#include <string>

#include "AnalysisRun.h"
#include "ProjectFiles.h"
#include "RunObserver.h"

namespace sweepwell {

// The precise analysis: lexes every file, models the project's containers and members, resolves
// references and reports each member that nothing refers to. texts[k] is the text of files[k].
// Reports the testing phase (status, progress 40 to 100, yields, rows) like the classic run.
RunEnd TestMembersPrecisely(std::span<const CodeFile> files, std::span<const std::string> texts,
                            RunObserver& observer);

}  // namespace sweepwell
