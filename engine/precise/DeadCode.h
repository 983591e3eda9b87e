#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "References.h"
#include "SymbolIndex.h"
#include "UsageRules.h"
#include "report/RowKind.h"

// Every kind of dead code in one project, beyond the members nothing refers to: whole types,
// constants, enumerations, structures, delegates, events nothing raises, parameters nothing
// reads, properties code only assigns, and members only dead code uses.
namespace sweepwell::precise {

// Why something is listed.
enum class DeadReason : std::uint8_t {
    Alive,
    Unreferenced,          // nothing refers to it
    AssignedOnly,          // a stored property whose value nothing reads
    OnlyUsedByUnusedCode,  // every use lies in code that is itself dead
};

// The stable id rows carry: "unreferenced", "assigned-only", "only-used-by-unused-code"; empty
// for Alive.
[[nodiscard]] std::string_view ReasonIdOf(DeadReason reason);

// What a project's code names beyond its code files: the words of its menus and toolbars, and
// what its manifest opens by itself (the default window, the menu bar), lower-cased.
struct OutsideMentions {
    std::vector<std::string> Words;
    // Whether the project names the window it opens at launch: only then can a window that
    // nothing names be told from the one the framework opens.
    bool KnowsFirstWindow = false;
};

struct DeadCode {
    std::vector<MemberUsage> Usage;      // per member, with what dead code used taken out
    std::vector<DeadReason> Members;     // per member
    std::vector<std::int64_t> OnlyUser;  // per member listed for dead users: the one, or -1
    std::vector<bool> OwnBodyOnly;       // per member: every reference comes from its own body
    // Per member nothing refers to: a layout's setting or an inspector entry names it.
    std::vector<bool> NamedOutsideCode;
    std::vector<bool> Types;         // per container: a dead type, listed as one row
    std::vector<bool> Declarations;  // per declaration: unused (or an event never raised)
    std::vector<bool> Parameters;    // per parameter of the model: its body never reads it
};

// The kind of row a dead container or declaration gives: Class, Module, Interface or Window;
// Constant, Enum, Structure, Delegate or Event.
[[nodiscard]] RowKind RowKindOf(ContainerKind kind);
[[nodiscard]] RowKind RowKindOf(DeclarationKind kind);

// Per member: whether every reference to it comes from its own body, which is why it is unused.
[[nodiscard]] std::vector<bool> OnlyOwnBodyRefers(const SymbolIndex& index,
                                                  const References& references);

// Decides from the usage rules' verdict on the references found, to a fixpoint: what only dead
// code uses is dead too, but for what the keep markers or kept keeps. kinds: the row kinds the run
// lists, empty for all; a dead type of a kind not listed leaves its members to rows of their own.
// Whether the run's scope keeps the member whatever the code says (retain-public, an ignore
// pattern, a report-excluded file): what its code uses stays used.
using KeptByScope = std::function<bool(std::size_t member)>;

[[nodiscard]] DeadCode DecideDeadCode(const SymbolIndex& index, const References& references,
                                      const OutsideMentions& outside,
                                      std::span<const RowKind> kinds = {},
                                      const KeptByScope& kept = {});

}  // namespace sweepwell::precise
