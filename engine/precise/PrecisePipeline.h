#pragma once

#include <span>

#include "ProjectModel.h"
#include "StatementWalker.h"
#include "SymbolIndex.h"
#include "UsageRules.h"
#include "run/RunObserver.h"

namespace sweepwell::precise {

// Hears the steps of the precise pipeline; the analysis reports its rows from the verdict, an
// explanation records the uses that decided it.
class PipelineListener {
public:
    virtual ~PipelineListener() = default;

    // The members are indexed: where the walk tells every use it finds, or null. With a use
    // listener the walk runs on one thread.
    [[nodiscard]] virtual UseListener* Indexed(const SymbolIndex& /*index*/) { return nullptr; }

    // Per member of the index's model: whether and why it is used, from the references the
    // walk found. False when the run must stop.
    [[nodiscard]] virtual bool Decided(const SymbolIndex& index, const References& references,
                                       std::span<const MemberUsage> usage) = 0;
};

// The precise analysis of a project's model, from start to verdict: the graph of its types, the
// index of its members, the references its code makes (walked as sharing says) and the usage
// rules. Reports progress 40 and a yield once the members are indexed, progress from 40 to 90
// by the code walked, and progress 90 and a yield before the verdict goes to the listener.
// False when the observer or the listener stopped the run.
[[nodiscard]] bool RunPrecisePipeline(const ProjectModel& model, RunObserver& observer,
                                      PipelineListener& listener, const WalkSharing& sharing);

}  // namespace sweepwell::precise
