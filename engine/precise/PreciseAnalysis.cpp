#include "PreciseAnalysis.h"

#include <vector>

#include "ContainerGraph.h"
#include "ProjectModel.h"
#include "ReferenceResolver.h"
#include "ResultReporter.h"
#include "UsageRules.h"

namespace sweepwell::precise {

void PreciseAnalysis::AddFile(CodeFile file, std::string text) {
    files_.push_back(std::move(file));
    texts_.push_back(std::move(text));
}

RunEnd PreciseAnalysis::Finish(RunObserver& observer) {
    ProjectModel model;
    for (std::size_t k = 0; k < files_.size(); ++k) {
        ReadProjectFile(k, files_[k].Name, texts_[k], model);
    }
    const std::size_t total = model.Members.size();
    ResultReporter reporter(observer, total);

    const ContainerGraph graph = BuildContainerGraph(model);
    const std::vector<bool> used =
        DecideUsedMembers(model, graph, ResolveReferences(model, graph));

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
        if (!used[m]) {
            const Member& member = model.Members[m];
            const Container& container = model.Containers[member.Container];
            reporter.ReportUnused(files_[container.File],
                                  member.Kind == MemberKind::Method ? "Method" : "Property",
                                  member.Name, member.Access, member.TagLine, container.Name);
        }
        if (!reporter.ItemDone()) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::precise
