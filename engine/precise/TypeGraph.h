#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ProjectModel.h"

namespace sweepwell::precise {

using TypeId = std::uint32_t;
constexpr TypeId kNoType = static_cast<TypeId>(-1);

// The project's types and how they relate. Code names a type only by its name, so containers
// that share a name (copies of one library, sub-projects in one folder) make one type, whose
// members, superclasses and interfaces are those of all of them.
struct TypeGraph {
    std::vector<NameId> Name;                          // per type
    std::vector<std::vector<std::size_t>> Containers;  // per type, in model order
    std::vector<TypeId> TypeOfContainer;               // per container
    std::vector<TypeId> TypeOfName;                    // per name of the model's table

    // Per type: level 0 is the type itself, level 1 its project superclasses (for interfaces,
    // the interfaces they build on), and so on; every type appears once, so cycles in damaged
    // input end.
    std::vector<std::vector<std::vector<TypeId>>> Levels;
    // Per type: some superclass, directly or further up, is not in the project.
    std::vector<bool> LeavesProject;
    // Per type: the superclasses and interfaces, of it and of its superclasses, that are not in
    // the project.
    std::vector<std::vector<NameId>> OutsideAncestors;
    // Per type: the project interfaces it or a superclass implements, with those they build on.
    std::vector<std::vector<TypeId>> ProjectInterfaces;
    // Per type: it or a superclass implements an interface that is not in the project.
    std::vector<bool> FrameworkInterface;
    // Per type: every name a value of the type also is: its own, its superclasses' and its
    // interfaces', in and outside the project; sorted.
    std::vector<std::vector<NameId>> IsA;
    // Per type: the project types below it, at any depth.
    std::vector<std::vector<TypeId>> Descendants;
    // Per name of a type outside the project: the project types below it.
    std::unordered_map<NameId, std::vector<TypeId>> OutsideDescendants;
    // Per type: some container of it is a layout, a module or an interface.
    std::vector<bool> IsLayout;
    std::vector<bool> IsModule;
    std::vector<bool> IsInterface;

    [[nodiscard]] TypeId TypeNamed(NameId name) const {
        return name < TypeOfName.size() ? TypeOfName[name] : kNoType;
    }
    // Whether a value of type is also a value of the type named name.
    [[nodiscard]] bool Is(TypeId type, NameId name) const;
};

[[nodiscard]] TypeGraph BuildTypeGraph(const ProjectModel& model);

}  // namespace sweepwell::precise
