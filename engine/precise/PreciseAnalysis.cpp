#include "PreciseAnalysis.h"

#include <vector>

#include "ContainerGraph.h"
#include "ProjectModel.h"
#include "ReferenceResolver.h"
#include "TestingPhase.h"
#include "UsageRules.h"

namespace sweepwell {

RunEnd TestMembersPrecisely(std::span<const CodeFile> files, std::span<const std::string> texts,
                            RunObserver& observer) {
    precise::ProjectModel model;
    for (std::size_t k = 0; k < files.size() && k < texts.size(); ++k) {
        precise::ReadProjectFile(k, files[k].Name, texts[k], model);
    }
    const std::size_t total = model.Members.size();
    TestingPhase testing(observer, total);

    const precise::ContainerGraph graph = precise::BuildContainerGraph(model);
    const std::vector<bool> used =
        precise::DecideUsedMembers(model, graph, precise::ResolveReferences(model, graph));

    // Methods first, then properties; each in file-walk and declaration order.
    std::vector<std::size_t> order;
    order.reserve(total);
    for (const bool methods : {true, false}) {
        for (std::size_t m = 0; m < total; ++m) {
            if ((model.Members[m].Kind == precise::MemberKind::Method) == methods) {
                order.push_back(m);
            }
        }
    }

    for (const std::size_t m : order) {
        if (!used[m]) {
            const precise::Member& member = model.Members[m];
            const precise::Container& container = model.Containers[member.Container];
            testing.ReportUnused(files[container.File],
                                 member.Kind == precise::MemberKind::Method ? "Method" : "Property",
                                 member.Name, member.Access, member.TagLine, container.Name);
        }
        if (!testing.ItemDone()) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell
