#pragma once

#include <string_view>
#include <vector>

#include "ContainerGraph.h"
#include "ProjectModel.h"
#include "ReferenceResolver.h"

namespace sweepwell::precise {

// Per member: whether it counts as used. Beyond a reference from another body, a member counts
// as used when
// - it is a constructor, destructor, operator overload or another special member that the
//   framework calls by convention, or its name begins with "_";
// - it is a method wired to an event with Handles;
// - it overrides a used method of a project superclass, or a framework superclass's method;
// - it implements a used method of a project interface, or is a public instance method of a
//   class that implements an interface from outside the project;
// - it is a public method whose name ends in "Test" on an instantiated subclass of a class
//   whose name ends in "TestGroup" (test frameworks call those by introspection);
// - it is overridden by a used method whose body calls it through Super (an override and the
//   method it extends are used or unused together).
[[nodiscard]] std::vector<bool> DecideUsedMembers(const ProjectModel& model,
                                                  const ContainerGraph& graph,
                                                  const References& references);

// True for the names the framework calls by convention.
[[nodiscard]] bool IsSpecialMemberName(std::string_view key);

}  // namespace sweepwell::precise
