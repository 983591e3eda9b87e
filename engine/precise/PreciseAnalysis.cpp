#include "PreciseAnalysis.h"

#include <vector>

#include "Declarations.h"
#include "ListedReason.h"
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

// Per member: whether every reference to it comes from its own body, which is why it is unused.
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

void PreciseAnalysis::Add(CodeFile file, std::unique_ptr<FileFacts> facts) {
    project_.Add(std::move(file), std::move(static_cast<PreciseFacts&>(*facts).Read));
}

RunEnd PreciseAnalysis::Finish(RunObserver& observer) {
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
    const std::vector<bool> ownBody = OnlyOwnBodyRefers(index, *references);
    for (const std::size_t m : order) {
        if (!usage[m].Used()) {
            ResultRow row = UnusedRowOf(project_, index, m);
            // The run keeps no layout texts, so a member only they name reads as unreferenced.
            row.Reason = ListedReason(model.Members[m], ownBody[m], false);
            reporter.Report(row);
        }
        if (!reporter.ItemDone()) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::precise
