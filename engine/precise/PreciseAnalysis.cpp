#include "PreciseAnalysis.h"

#include <algorithm>
#include <vector>

#include "ContainerGraph.h"
#include "ProjectModel.h"
#include "ReferenceResolver.h"
#include "UsageRules.h"

namespace sweepwell {

RunEnd TestMembersPrecisely(std::span<const CodeFile> files, std::span<const std::string> texts,
                            RunObserver& observer) {
    precise::ProjectModel model;
    for (std::size_t k = 0; k < files.size() && k < texts.size(); ++k) {
        precise::ReadProjectFile(k, files[k].Name, texts[k], model);
    }
    const std::size_t total = model.Members.size();
    observer.SetStatus("Analyzing " + std::to_string(total) + " code items...");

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

    const std::size_t step = std::max<std::size_t>(1, total / 100);
    std::size_t processed = 0;
    for (const std::size_t m : order) {
        if (!used[m]) {
            const precise::Member& member = model.Members[m];
            const precise::Container& container = model.Containers[member.Container];
            const CodeFile& file = files[container.File];
            ResultRow row;
            row.File = file.Name;
            row.Type = member.Kind == precise::MemberKind::Method ? "Method" : "Property";
            row.Name = member.Name;
            row.Status = "Unused (" + member.Access + ")";
            row.Path = file.RelativePath;
            row.Line = member.TagLine;
            row.Access = member.Access;
            row.Container = container.Name;
            observer.AddResultRow(row);
        }
        ++processed;
        if (processed % step == 0) {
            observer.SetProgress(40.0 + static_cast<double>(processed) /
                                            static_cast<double>(total) * 60.0);
            if (!observer.Yield()) {
                return RunEnd::Cancelled;
            }
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell
