#pragma once

#include <utility>
#include <vector>

#include "ContainerGraph.h"
#include "ProjectModel.h"

namespace sweepwell::precise {

// What the code bodies of a project refer to.
struct References {
    // Per member: an identifier in some body other than the member's own refers to it.
    std::vector<bool> Referenced;
    // Per member: a method whose class calls Super.<its name> where no project superclass
    // declares that name, so it overrides a method of a framework superclass.
    std::vector<bool> OverridesFramework;
    // (override, overridden): the override's body calls Super.<its own name>.
    std::vector<std::pair<std::size_t, std::size_t>> SuperCalls;
    // Per container: some body creates an instance of a class of its name (New Name).
    std::vector<bool> Instantiated;
};

// Lexes every body once and resolves each identifier: locals and parameters first, then the
// members of the body's container and its superclasses, then module members. A member reached
// through an object of unknown type (obj.Name) resolves to every member of that name.
[[nodiscard]] References ResolveReferences(const ProjectModel& model, const ContainerGraph& graph);

}  // namespace sweepwell::precise
