#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "References.h"
#include "SymbolIndex.h"

namespace sweepwell::precise {

// Why a member counts as used, or that it does not.
enum class UseCause : std::uint8_t {
    Unused,
    Referenced,          // code other than its own body refers to it
    ReservedName,        // named like a reserved word, which it cannot be told from
    Convention,          // a name the framework calls by convention, or a shared constructor
    Handles,             // wired to an event by a Handles clause
    FrameworkOverride,   // overrides a framework superclass's method
    FrameworkInterface,  // a public method of a class that implements a framework interface
    IntrospectedTest,    // a test method a test framework finds by introspection
    FrameworkCreates,    // a constructor without arguments of a class the framework creates
    Created,             // a destructor of a class something creates
    Overrides,           // overrides a used method (Via)
    Implements,          // implements a used interface method (Via)
    ExtendedBySuper,     // its used override (Via) calls it through Super
};

struct MemberUsage {
    static constexpr std::uint32_t kNoVia = static_cast<std::uint32_t>(-1);
    UseCause Cause = UseCause::Unused;
    std::uint32_t Via = kNoVia;  // the member whose use made this one used
    [[nodiscard]] bool Used() const { return Cause != UseCause::Unused; }
};

// Per member: whether and why it counts as used. Beyond a reference from another body, a
// member counts as used when
// - its name is one the framework calls by convention (Operator_..., Clone, ToString, names
//   beginning with "_"), or a reserved word;
// - it is a shared constructor, or a constructor without arguments of a class the framework
//   creates by itself (windows and other layouts, the application and session classes); a
//   destructor is used when its class or a subclass is ever created;
// - it is a method wired to an event with Handles, or overrides a framework method (its class
//   calls Super.Name with arguments it takes, where no project superclass has the method);
// - it overrides a used method of a project superclass with the same parameter list, or
//   implements a used method of a project interface, or is a public instance method of a class
//   that implements an interface from outside the project;
// - it is a public method whose name ends in "Test" on an instantiated subclass of a class
//   whose name ends in "TestGroup" (test frameworks call those by introspection);
// - it is overridden by a used method whose body calls it through Super (an override and the
//   method it extends are used or unused together).
[[nodiscard]] std::vector<MemberUsage> DecideUsedMembers(const SymbolIndex& index,
                                                         const References& references);

// True for the names the framework calls by convention: Operator_..., Clone, ToString, "_...".
[[nodiscard]] bool IsConventionName(std::string_view key);

}  // namespace sweepwell::precise
