#pragma once

#include <cstdint>
#include <string>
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
    ForbidsNew,          // an empty Private or Protected Constructor(): an access rule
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

// Per member: whether and why it counts as used, by the usage rules (one ordered table in
// UsageRules.cpp). Beyond a reference from another body, a member counts as used when the
// framework calls it by convention or by introspection, creates its class, wires it to an event,
// or calls it as an override or an interface method; and when it overrides or implements a used
// method, or a used override extends it through Super.
[[nodiscard]] std::vector<MemberUsage> DecideUsedMembers(const SymbolIndex& index,
                                                         const References& references);

// What --why says after "is used:" for the cause; via names the member of MemberUsage::Via
// where the cause has one. Empty for Unused and Referenced, which are explained by places.
[[nodiscard]] std::string ExplainUse(UseCause cause, std::string_view via);

// True for the framework classes whose subclasses the framework creates by itself: the
// application classes and the web session (lower-cased names).
[[nodiscard]] bool IsCreatedByFramework(std::string_view name);

// True for the names the framework calls by convention: Operator_..., Clone, ToString, "_...".
[[nodiscard]] bool IsConventionName(std::string_view key);

}  // namespace sweepwell::precise
