/*
 * Runs the phases in order, each on the results of the one before: type graph, symbol index,
 * references, verdict, then the listener's report. A refused yield or missing references end the
 * run with false; otherwise the listener's answer is returned.
 */
#include "PrecisePipeline.h"

#include <optional>
#include <vector>

#include "TypeGraph.h"
#include "run/ProgressSteps.h"

namespace sweepwell::precise {
namespace {

constexpr double kResolvingFrom = 40.0;
constexpr double kDecidedAt = 90.0;

}  // namespace

bool RunPrecisePipeline(const ProjectModel& model, RunObserver& observer,
                        PipelineListener& listener, const WalkSharing& sharing) {
    const TypeGraph graph = BuildTypeGraph(model);
    const SymbolIndex index(model, graph);
    // The index, like the references and usage later, lives only for this call, so a listener must
    // not hold on to it.
    UseListener* uses = listener.Indexed(index);
    observer.SetProgress(kResolvingFrom);
    if (!observer.Yield()) {
        return false;
    }
    ProgressSteps resolving(observer, kResolvingFrom, kDecidedAt, ResolutionWork(model));
    const std::optional<References> references = ResolveReferences(index, resolving, sharing, uses);
    if (!references) {
        return false;
    }
    const std::vector<MemberUsage> usage = DecideUsedMembers(index, *references);
    observer.SetProgress(kDecidedAt);
    if (!observer.Yield()) {
        return false;
    }
    return listener.Decided(index, *references, usage);
}

}  // namespace sweepwell::precise
