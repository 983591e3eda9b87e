/*
 * Turns verdicts about dead members, types, declarations and parameters into result rows. Each
 * maker looks its subject up in the project's model by index, has UnusedRow fill the cells for
 * file, kind, name, access and line, and hands the row to GiveReason for the status, the reason id
 * and the wording. The indexes are used unchecked, so they must come from this project's model,
 * and the symbol index must describe the same model. No decision about what is dead is taken here,
 * and no state is kept between calls.
 */
#include "DeadCodeRows.h"

#include "Declarations.h"
#include "ListedReason.h"
#include "ProjectRuns.h"
#include "report/ResultReporter.h"

namespace sweepwell::precise {
namespace {

std::string QualifiedName(const ProjectModel& model, std::size_t member) {
    const Member& declared = model.Members[member];
    return model.Containers[declared.Container].Name + "." + std::string(declared.Name);
}

// Takes the access wording from the row itself, so UnusedRow must have filled Access before this
// runs.
void GiveReason(ResultRow& row, DeadReason reason, std::string words) {
    row.Status = StatusOf(reason, row.Access);
    row.ReasonId = ReasonIdOf(reason);
    row.Reason = std::move(words);
}

}  // namespace

// Alive shares the wording of Unreferenced, so any member that gets a row reads at least as plain
// unused. For AssignedOnly and "Protected" the pieces join to "Assigned only (Protected)".
std::string StatusOf(DeadReason reason, std::string_view access) {
    std::string status;
    switch (reason) {
        case DeadReason::Alive:
        case DeadReason::Unreferenced:
            status = "Unused (";
            break;
        case DeadReason::AssignedOnly:
            status = "Assigned only (";
            break;
        case DeadReason::OnlyUsedByUnusedCode:
            status = "Used only by unused code (";
            break;
    }
    status.append(access);
    status.push_back(')');
    return status;
}

ResultRow MemberRow(const PreciseProject& project, const SymbolIndex& index, std::size_t member,
                    DeadReason reason, std::int64_t onlyUser, bool ownBodyOnly,
                    bool namedOutsideCode) {
    const ProjectModel& model = project.Model();
    const Member& declared = model.Members[member];
    const Container& container = model.Containers[declared.Container];
    // Overloads share one name, so their rows need the parameter list to be told apart; any other
    // member passes an empty string.
    ResultRow row = UnusedRow(
        project.File(container.File), declared.Kind == MemberKind::Method ? "Method" : "Property",
        DisplayName(declared), AccessName(declared.Access), declared.Line, container.Name,
        index.HasOverloads(member) ? SpacedParameterList(declared.ParameterList) : std::string{});
    std::string words;
    switch (reason) {
        case DeadReason::Alive:
        case DeadReason::Unreferenced:
            // References from the member's own body win over a mention outside code: with both
            // flags set the last argument becomes false, so ListedReason gets at most one of them.
            words = ListedReason(declared, ownBodyOnly, !ownBodyOnly && namedOutsideCode);
            break;
        case DeadReason::AssignedOnly:
            words = "code only assigns it: nothing reads its value";
            break;
        case DeadReason::OnlyUsedByUnusedCode:
            // The sign is tested before the cast, since -1 as a std::size_t would index far
            // outside the members. With an index the text names that one user, as in "only
            // Window1.Refresh, itself unused, refers to it".
            words = onlyUser >= 0
                        ? "only " + QualifiedName(model, static_cast<std::size_t>(onlyUser)) +
                              ", itself unused, refers to it"
                        : "only code that is itself unused refers to it";
            break;
    }
    GiveReason(row, reason, std::move(words));
    return row;
}

// No access level is read from the container: the row gives Public for any type, and the status
// follows from that.
ResultRow TypeRow(const PreciseProject& project, std::size_t container) {
    const Container& type = project.Model().Containers[container];
    ResultRow row = UnusedRow(project.File(type.File), ContainerKindName(type.Kind), type.Name,
                              AccessName(AccessLevel::Public), type.Line);
    GiveReason(row, DeadReason::Unreferenced,
               "nothing outside its own file names it, and the framework does not create it");
    return row;
}

ResultRow DeclarationRow(const PreciseProject& project, std::size_t declaration) {
    const ProjectModel& model = project.Model();
    const Declaration& declared = model.Declarations[declaration];
    const Container& container = model.Containers[declared.Container];
    ResultRow row =
        UnusedRow(project.File(container.File), RowKindWord(RowKindOf(declared.Kind)),
                  declared.Name, AccessName(declared.Access), declared.Line, container.Name);
    // An event is listed because nothing raises it, even where handlers for it exist, so it needs
    // other words than a declaration that nothing names.
    GiveReason(row, DeadReason::Unreferenced,
               declared.Kind == DeclarationKind::Event
                   ? "its class never raises it: its handlers never run"
                   : "no code, layout, menu or other declaration names it");
    return row;
}

// member and parameter are separate indexes into the model, and their match is not checked here:
// the caller must pass a parameter that belongs to the member.
ResultRow ParameterRow(const PreciseProject& project, const SymbolIndex& index, std::size_t member,
                       std::size_t parameter) {
    const ProjectModel& model = project.Model();
    const Member& declared = model.Members[member];
    const Container& container = model.Containers[declared.Container];
    ResultRow row = UnusedRow(
        project.File(container.File), "Parameter", model.Parameters[parameter].Name,
        AccessName(declared.Access), declared.Line, QualifiedName(model, member),
        index.HasOverloads(member) ? SpacedParameterList(declared.ParameterList) : std::string{});
    GiveReason(row, DeadReason::Unreferenced, "its method's body never reads it");
    return row;
}

}  // namespace sweepwell::precise
