#include "PreciseAnalysis.h"

#include <vector>

#include "Declarations.h"
#include "ProgressSteps.h"
#include "ResultReporter.h"
#include "StatementWalker.h"
#include "SymbolIndex.h"
#include "TypeGraph.h"
#include "UsageRules.h"

namespace sweepwell::precise {
namespace {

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

namespace {

struct PreciseFacts final : FileFacts {
    ProjectFile Read;
};

}  // namespace

PreciseAnalysis::PreciseAnalysis(std::size_t workers) : workers_(workers) {}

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
        return projects_->Finish(observer, workers_, kResolvingFrom, kReportingFrom);
    }
    const ProjectModel& model = project_.Model();
    const std::size_t total = model.Members.size();
    ResultReporter reporter(observer, total, kReportingFrom);

    const TypeGraph graph = BuildTypeGraph(model);
    const SymbolIndex index(model, graph);
    observer.SetProgress(kResolvingFrom);
    if (!observer.Yield()) {
        return RunEnd::Cancelled;
    }
    ProgressSteps resolving(observer, kResolvingFrom, kReportingFrom, ResolutionWork(model));
    const std::optional<References> references = ResolveReferences(index, resolving, workers_);
    if (!references) {
        return RunEnd::Cancelled;
    }
    const std::vector<MemberUsage> usage = DecideUsedMembers(index, *references);
    observer.SetProgress(kReportingFrom);
    if (!observer.Yield()) {
        return RunEnd::Cancelled;
    }

    // Methods first, then properties; each in file-walk and declaration order.
    std::vector<std::size_t> order;
    order.reserve(total);
    for (const bool methods : {true, false}) {
        for (std::size_t m = 0; m < total; ++m) {
            if ((model.Members[m].Kind == MemberKind::Method) == methods) {
                order.push_back(m);
            }
        }
    }
    for (const std::size_t m : order) {
        if (!usage[m].Used()) {
            reporter.Report(UnusedRowOf(project_, index, m));
        }
        if (!reporter.ItemDone()) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::precise
