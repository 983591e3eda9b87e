#include "session/WhyInFolder.h"

#include <memory>
#include <utility>
#include <vector>

#include "precise/OutsideCode.h"
#include "precise/PreciseProject.h"
#include "run/Analysis.h"
#include "run/AnalysisRun.h"
#include "run/RunObserver.h"
#include "scope/ScopeFilter.h"

namespace sweepwell {
namespace {

// Takes a run's files into a project, to be explained instead of analysed, with the lines of
// each that name members outside the code.
class ProjectCollector final : public Analysis {
public:
    ProjectCollector(precise::PreciseProject& project, std::vector<std::string>& outsideCode)
        : project_(project), outsideCode_(outsideCode) {}

    [[nodiscard]] std::unique_ptr<FileFacts> Examine(const CodeFile& file,
                                                     std::string text) const override {
        auto facts = std::make_unique<Read>();
        facts->OutsideCode = precise::OutsideCodeLines(text);
        facts->File = precise::ReadProjectFile(file, std::move(text));
        return facts;
    }
    void Add(CodeFile file, std::unique_ptr<FileFacts> facts) override {
        Read& read = static_cast<Read&>(*facts);
        project_.Add(std::move(file), std::move(read.File));
        outsideCode_.push_back(std::move(read.OutsideCode));
    }
    [[nodiscard]] RunEnd Finish(RunObserver& /*observer*/) override { return RunEnd::Completed; }

private:
    struct Read final : FileFacts {
        precise::ProjectFile File;
        std::string OutsideCode;
    };

    precise::PreciseProject& project_;
    std::vector<std::string>& outsideCode_;
};

}  // namespace

precise::WhyReport ExplainMemberInFolder(const FileSystem& fs, const std::string& folder,
                                         std::string_view name, const ScopeRules& scope) {
    ScopeFilter filter(scope);
    precise::PreciseProject project;
    std::vector<std::string> outsideCode;
    ProjectCollector collector(project, outsideCode);
    SilentObserver silent;
    RunResult read = ReadProject(fs, folder, filter, collector, silent);
    precise::WhyReport report = precise::ExplainMember(project, outsideCode, name, &filter);
    report.UnreadFiles = std::move(read.UnreadFiles);
    return report;
}

}  // namespace sweepwell
