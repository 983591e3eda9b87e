#pragma once

#include <string>
#include <vector>

#include "Analysis.h"

namespace sweepwell::precise {

// The precise analysis: lexes every file, models the project's containers and members, resolves
// references and reports each member that nothing refers to.
class PreciseAnalysis final : public Analysis {
public:
    void AddFile(CodeFile file, std::string text) override;
    [[nodiscard]] RunEnd Finish(RunObserver& observer) override;

private:
    std::vector<CodeFile> files_;
    std::vector<std::string> texts_;  // the model views into them
};

}  // namespace sweepwell::precise
