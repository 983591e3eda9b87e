#pragma once

#include <cstddef>
#include <string>

#include "DeadCode.h"
#include "PreciseProject.h"
#include "SymbolIndex.h"
#include "report/ResultRow.h"

// The result rows of a project's dead code, one maker per kind of row: the type cell, the line
// of the declaration itself, the reason's id, its words in the Status cell and for people.
namespace sweepwell::precise {

// The row that lists the member; an overload's carries its parameter list. onlyUser: the dead
// member whose body alone refers to it, or -1.
// ownBodyOnly: every reference to it comes from its own body; namedOutsideCode: only a layout's
// setting or an inspector entry names it.
[[nodiscard]] ResultRow MemberRow(const PreciseProject& project, const SymbolIndex& index,
                                  std::size_t member, DeadReason reason, std::int64_t onlyUser,
                                  bool ownBodyOnly, bool namedOutsideCode = false);

// A dead class, module, interface or window, as one row.
[[nodiscard]] ResultRow TypeRow(const PreciseProject& project, std::size_t container);

// A constant, enumeration, structure or delegate nothing names, or an event nothing raises.
[[nodiscard]] ResultRow DeclarationRow(const PreciseProject& project, std::size_t declaration);

// A parameter its method's body never reads; the method's line, and Container.Method as its
// container.
[[nodiscard]] ResultRow ParameterRow(const PreciseProject& project, const SymbolIndex& index,
                                     std::size_t member, std::size_t parameter);

// The Status cell: the reason in words with the access level ("Unused (Public)", "Assigned only
// (Private)", "Used only by unused code (Public)").
[[nodiscard]] std::string StatusOf(DeadReason reason, std::string_view access);

}  // namespace sweepwell::precise
