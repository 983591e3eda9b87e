#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ProjectModel.h"

namespace sweepwell::precise {

// How the project's containers relate: superclasses by Inherits (and, for interfaces, the
// interfaces they build on), and implemented interfaces. Names are matched without letter
// case; when several containers share a name (sub-projects in one folder) all of them count.
struct ContainerGraph {
    std::unordered_map<std::string, std::vector<std::size_t>> ByName;

    // Per container: level 0 is the container itself, level 1 its project superclasses, and so
    // on; every container appears once, so cycles in damaged input end.
    std::vector<std::vector<std::vector<std::size_t>>> Levels;

    // Per container: some superclass, directly or further up, is not in the project.
    std::vector<bool> LeavesProject;

    // Per container: the lower-cased names of all its superclasses, in and outside the project.
    std::vector<std::vector<std::string>> AncestorNames;

    // Per container: the project interfaces it or a superclass implements, with the interfaces
    // those build on.
    std::vector<std::vector<std::size_t>> ProjectInterfaces;

    // Per container: it or a superclass implements an interface that is not in the project.
    std::vector<bool> FrameworkInterface;

    // Lower-cased member name to members, in model order.
    std::unordered_map<std::string, std::vector<std::size_t>> MembersByName;

    [[nodiscard]] std::vector<std::size_t> MembersIn(const ProjectModel& model,
                                                     std::size_t container,
                                                     std::string_view key) const;
};

[[nodiscard]] ContainerGraph BuildContainerGraph(const ProjectModel& model);

}  // namespace sweepwell::precise
