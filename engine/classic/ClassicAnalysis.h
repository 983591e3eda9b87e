#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Analysis.h"
#include "CodeItem.h"
#include "SearchTextBuilder.h"

namespace sweepwell::classic {

// The classic analysis: declarations read from the "#tag" lines, every file's text joined into
// one lower-cased search text, and each item judged by counting text patterns of use against
// patterns of declaration in it.
class ClassicAnalysis final : public Analysis {
public:
    explicit ClassicAnalysis(SearchEngine engine);

    void AddFile(CodeFile file, std::string text) override;
    [[nodiscard]] RunEnd Finish(RunObserver& observer) override;

private:
    SearchEngine engine_;
    std::vector<CodeFile> files_;
    std::vector<CodeItem> methods_;
    std::vector<CodeItem> properties_;
    // Which file declared each item, for the rows' paths.
    std::vector<std::size_t> methodFile_;
    std::vector<std::size_t> propertyFile_;
    // Each file's text is lowered into it as it comes and then dropped.
    SearchTextBuilder combined_;
};

}  // namespace sweepwell::classic
