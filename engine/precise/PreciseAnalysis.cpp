#include "PreciseAnalysis.h"

#include <span>
#include <vector>

#include "Declarations.h"
#include "ListedReason.h"
#include "PrecisePipeline.h"
#include "report/ResultReporter.h"

namespace sweepwell::precise {
namespace {

// The pipeline's verdict comes at 90; the rows fill the rest.
constexpr double kResolvingFrom = 40.0;
constexpr double kReportingFrom = 90.0;

}  // namespace

ResultRow UnusedRowOf(const PreciseProject& project, const SymbolIndex& index, std::size_t member) {
    const ProjectModel& model = project.Model();
    const Member& declared = model.Members[member];
    const Container& container = model.Containers[declared.Container];
    return UnusedRow(
        project.File(container.File), declared.Kind == MemberKind::Method ? "Method" : "Property",
        DisplayName(declared), AccessName(declared.Access), declared.TagLine, container.Name,
        index.HasOverloads(member) ? SpacedParameterList(declared.ParameterList) : std::string{});
}

std::vector<bool> OnlyOwnBodyRefers(const SymbolIndex& index, const References& references) {
    std::vector<bool> own(index.Model().Members.size(), false);
    for (SetId set = 0; set < index.SetCount(); ++set) {
        const std::int64_t source = references.SetSources[set];
        for (const std::uint32_t m : index.Members(set)) {
            if (source == static_cast<std::int64_t>(m)) {
                own[m] = true;
            }
        }
    }
    return own;
}

namespace {

struct PreciseFacts final : FileFacts {
    ProjectFile Read;
};

// Lists the members the verdict leaves unused: methods first, then properties; each in
// file-walk and declaration order.
class Lister final : public PipelineListener {
public:
    Lister(const PreciseProject& project, RunObserver& observer)
        : project_(project), reporter_(observer, project.Model().Members.size(), kReportingFrom) {}

    [[nodiscard]] bool Decided(const SymbolIndex& index, const References& references,
                               std::span<const MemberUsage> usage) override {
        const std::vector<Member>& members = project_.Model().Members;
        const std::vector<bool> ownBody = OnlyOwnBodyRefers(index, references);
        for (const bool methods : {true, false}) {
            for (std::size_t m = 0; m < members.size(); ++m) {
                if ((members[m].Kind == MemberKind::Method) != methods) {
                    continue;
                }
                if (!usage[m].Used()) {
                    ResultRow row = UnusedRowOf(project_, index, m);
                    // The run keeps no layout texts, so a member only they name reads as
                    // unreferenced.
                    row.Reason = ListedReason(members[m], ownBody[m], false);
                    reporter_.Report(row);
                }
                if (!reporter_.ItemDone()) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    const PreciseProject& project_;
    ResultReporter reporter_;
};

}  // namespace

PreciseAnalysis::PreciseAnalysis(std::size_t workers, std::uint64_t batchBytes)
    : sharing_{workers, batchBytes} {}

std::unique_ptr<FileFacts> PreciseAnalysis::Examine(const CodeFile& file, std::string text) const {
    auto facts = std::make_unique<PreciseFacts>();
    facts->Read = ReadProjectFile(file, std::move(text));
    return facts;
}

void PreciseAnalysis::UseProjects(ProjectSet projects) {
    projects_ = std::make_unique<ProjectRuns>(std::move(projects));
}

void PreciseAnalysis::Add(CodeFile file, std::unique_ptr<FileFacts> facts) {
    ProjectFile& read = static_cast<PreciseFacts&>(*facts).Read;
    if (projects_) {
        projects_->Add(std::move(file), std::move(read));
    } else {
        project_.Add(std::move(file), std::move(read));
    }
}

std::vector<std::string> PreciseAnalysis::Warnings() const {
    return projects_ ? projects_->Warnings() : std::vector<std::string>{};
}

RunEnd PreciseAnalysis::Finish(RunObserver& observer) {
    if (projects_) {
        return projects_->Finish(observer, sharing_, kResolvingFrom, kReportingFrom);
    }
    Lister lister(project_, observer);
    return RunPrecisePipeline(project_.Model(), observer, lister, sharing_) ? RunEnd::Completed
                                                                            : RunEnd::Cancelled;
}

}  // namespace sweepwell::precise
