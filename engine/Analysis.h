#pragma once

#include <memory>
#include <string>

#include "ProjectFiles.h"
#include "RunObserver.h"
#include "RunOptions.h"

namespace sweepwell {

enum class RunEnd { Completed, NoProjectFiles, Cancelled };

// One way of deciding which members of a project nothing uses. The run finds and reads the
// project files and hands each one over in walk order; the analysis then reports its own
// phases (status, progress from 40 towards 100, yields) and the rows of the unused members.
class Analysis {
public:
    virtual ~Analysis() = default;

    // One project file and its text (valid UTF-8), in walk order.
    virtual void AddFile(CodeFile file, std::string text) = 0;

    // After the last file: decides and reports. Cancelled when the observer asked to stop;
    // nothing more is reported then.
    [[nodiscard]] virtual RunEnd Finish(RunObserver& observer) = 0;
};

// The analysis the options ask for.
[[nodiscard]] std::unique_ptr<Analysis> MakeAnalysis(const RunOptions& options);

}  // namespace sweepwell
