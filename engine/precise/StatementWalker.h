#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "References.h"
#include "SymbolIndex.h"
#include "UseSink.h"
#include "run/ProgressSteps.h"

namespace sweepwell::precise {

// One use as the walker found it, for a report of what keeps a member alive.
struct UseEvent {
    enum class Kind : std::uint8_t { Use, SuperCall, FrameworkOverride, Create };
    Kind What = Kind::Use;
    std::uint32_t Target = 0;  // the set (Use, SuperCall), member or type
    BindReason Reason = BindReason::Name;
    const CodeBody* Body = nullptr;  // null for an instance in a layout
    std::size_t Container = 0;       // the body's container, or the layout's
    std::uint32_t Line = 0;          // in the container's file
    TypeId About = kNoType;          // the class a lookup or introspection goes through
};

class UseListener {
public:
    virtual ~UseListener() = default;
    virtual void Heard(const UseEvent& event) = 0;
};

// The work ResolveReferences reports progress in: the bytes of every code body, and one unit
// per layout.
[[nodiscard]] std::uint64_t ResolutionWork(const ProjectModel& model);

// How the walk shares the bodies among threads.
struct WalkSharing {
    std::size_t Workers = 1;  // 0: one per core
    // Bodies are walked on the workers in batches of about this many bytes of code.
    std::uint64_t BatchBytes = std::uint64_t{1} << 16;
};

// Walks every code body statement by statement, keeps its locals in scope, types its
// expressions and reports what each name reaches; then the instances the layouts place. Gives
// nothing when the progress's observer asked the run to stop. With more than one worker and no
// listener, batches of bodies are walked on worker threads, and this thread reports the
// progress just as a walk of its own would.
[[nodiscard]] std::optional<References> ResolveReferences(const SymbolIndex& index,
                                                          ProgressSteps& progress,
                                                          const WalkSharing& sharing = {},
                                                          UseListener* listener = nullptr);

}  // namespace sweepwell::precise
