/*
 * Finds members, types, declarations and parameters that nothing live uses, and gives dead members
 * a reason. DecideDeadCode builds a Decider, whose constructor counts in how many files names are
 * mentioned; Decide then starts from usage with every reference counted. Settle takes away
 * references made by dead code until the result is stable, and Unreached proposes cycles of
 * members that keep only each other alive, which a trial Settle must confirm. Parameters and
 * layout mentions are judged last, because they read the settled verdicts. The inputs stay
 * unchanged; results travel in the DeadCode value.
 */
#include "DeadCode.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_map>
#include <utility>

#include "FlatIndex.h"
#include "FrameworkTypes.h"
#include "text/Text.h"

namespace sweepwell::precise {

std::string_view ReasonIdOf(DeadReason reason) {
    switch (reason) {
        case DeadReason::Alive:
            return {};
        case DeadReason::Unreferenced:
            return "unreferenced";
        case DeadReason::AssignedOnly:
            return "assigned-only";
        case DeadReason::OnlyUsedByUnusedCode:
            return "only-used-by-unused-code";
    }
    return {};
}

RowKind RowKindOf(ContainerKind kind) {
    switch (kind) {
        case ContainerKind::Class:
            return RowKind::Class;
        case ContainerKind::Module:
            return RowKind::Module;
        case ContainerKind::Interface:
            return RowKind::Interface;
        case ContainerKind::Layout:
            return RowKind::Window;
    }
    return RowKind::Class;
}

RowKind RowKindOf(DeclarationKind kind) {
    switch (kind) {
        case DeclarationKind::Constant:
            return RowKind::Constant;
        case DeclarationKind::Enum:
            return RowKind::Enum;
        case DeclarationKind::Structure:
            return RowKind::Structure;
        case DeclarationKind::Delegate:
            return RowKind::Delegate;
        case DeclarationKind::Event:
            return RowKind::Event;
    }
    return RowKind::Constant;
}

// Marks a member when a set that holds it has that same member as its source, as when a method
// calls itself. Negative sources are no member's index and match nothing.
std::vector<bool> OnlyOwnBodyRefers(const SymbolIndex& index, const References& references) {
    std::vector<bool> own(index.Model().Members.size(), false);
    for (SetId set = 0; set < index.SetCount(); ++set) {
        const std::int64_t source = references.SetSources[set];
        for (const std::uint32_t m : index.Members(set)) {
            if (source == static_cast<std::int64_t>(m)) {
                own[m] = true;
            }
        }
    }
    return own;
}

namespace {

// A hash as a key FlatIndex can hold: all one bits is its empty mark.
std::uint64_t HashKey(std::uint64_t hash) {
    return hash == FlatIndex::kNone ? hash - 1 : hash;
}

// Fixpoint rounds beyond any chain of dead code a person writes; what is left then stays used.
constexpr int kMaxRounds = 64;

// Where the project's names are mentioned: in how many of its files (code, layouts,
// declarations), and whether a container's own file mentions its name.
struct Mentions {
    std::vector<std::uint32_t> Files;  // per name of the model's table
    std::vector<bool> OwnFile;         // per container

    [[nodiscard]] std::uint32_t Of(NameId name) const {
        return name < Files.size() ? Files[name] : 0;
    }
};

// The names whose mentions are counted, by hash: the types' and declarations' names, and
// Introspection's.
FlatIndex CountedNames(const ProjectModel& model) {
    FlatIndex counted(model.Containers.size() + model.Declarations.size() + 1);
    const auto add = [&](NameId name) {
        if (name != kNoName) {
            counted.Set(HashKey(NameHashOf(model.Names.NameOf(name))), name);
        }
    };
    for (const Container& container : model.Containers) {
        add(container.Key);
    }
    for (const Declaration& declared : model.Declarations) {
        add(declared.Key);
    }
    add(model.Names.Find("introspection"));
    return counted;
}

// A file counts once per name: when a name is in both the code and the outside words of file 3,
// the union holds it once and Files grows by 1. DeadTypes depends on this when it sets the total
// against the type's own file.
Mentions FindMentions(const ProjectModel& model, const References& references,
                      const OutsideMentions& outside) {
    Mentions mentions;
    mentions.Files.assign(model.Names.Size(), 0);
    mentions.OwnFile.assign(model.Containers.size(), false);
    std::vector<std::vector<std::size_t>> containersOf(model.Code.size());
    for (std::size_t c = 0; c < model.Containers.size(); ++c) {
        if (model.Containers[c].File < containersOf.size()) {
            containersOf[model.Containers[c].File].push_back(c);
        }
    }
    const FlatIndex counted = CountedNames(model);
    std::vector<NameId> words;
    std::vector<NameId> names;
    for (std::size_t f = 0; f < model.Code.size(); ++f) {
        words.clear();
        if (f < model.OutsideWords.size()) {
            for (const std::uint64_t hash : model.OutsideWords[f]) {
                if (const std::uint64_t name = counted.Find(HashKey(hash));
                    name != FlatIndex::kNone) {
                    words.push_back(static_cast<NameId>(name));
                }
            }
            std::sort(words.begin(), words.end());
        }
        // Both lists are in order; a name is once in each.
        const std::span<const NameId> code =
            f < references.CodeMentions.size() ? std::span<const NameId>(references.CodeMentions[f])
                                               : std::span<const NameId>();
        names.clear();
        std::set_union(code.begin(), code.end(), words.begin(), words.end(),
                       std::back_inserter(names));
        for (const NameId name : names) {
            ++mentions.Files[name];
        }
        // The union is sorted, which binary_search needs. A container whose file index lies beyond
        // the code list is in no group and keeps false.
        for (const std::size_t c : containersOf[f]) {
            mentions.OwnFile[c] =
                std::binary_search(names.begin(), names.end(), model.Containers[c].Key);
        }
    }
    // These words belong to no file, so they add to the count without setting OwnFile; one that
    // matches a type's name is enough to keep the type alive in DeadTypes.
    for (const std::string& word : outside.Words) {
        if (const NameId name = model.Names.Find(word); name != kNoName) {
            ++mentions.Files[name];
        }
    }
    return mentions;
}

// The members of each set, turned around: the sets of each member.
struct SetsOfMembers {
    std::vector<std::uint32_t> First;  // per member, into Sets; one more at the end
    std::vector<SetId> Sets;

    // Counts, sums, then fills, so that one flat array serves every member. With 3 members and the
    // sets 0 = {0, 2} and 1 = {2}, counting gives First = 0, 1, 0, 2, summing gives 0, 1, 1, 3,
    // and Sets becomes 0, 0, 1: member 1 has an empty range and member 2 has sets 0 and 1.
    explicit SetsOfMembers(const SymbolIndex& index) : First(index.Model().Members.size() + 1, 0) {
        for (SetId set = 0; set < index.SetCount(); ++set) {
            for (const std::uint32_t m : index.Members(set)) {
                ++First[m + 1];
            }
        }
        for (std::size_t m = 1; m < First.size(); ++m) {
            First[m] += First[m - 1];
        }
        Sets.resize(First.back());
        // The write positions advance in a copy, because First must keep the starts that Of reads.
        std::vector<std::uint32_t> next(First.begin(), First.end() - 1);
        for (SetId set = 0; set < index.SetCount(); ++set) {
            for (const std::uint32_t m : index.Members(set)) {
                Sets[next[m]++] = set;
            }
        }
    }

    [[nodiscard]] std::span<const SetId> Of(std::size_t member) const {
        return std::span<const SetId>(Sets).subspan(First[member],
                                                    First[member + 1] - First[member]);
    }
};

// Keeps references to its inputs, which must outlive it, plus counts derived once in the
// constructor. No method changes these fields afterwards; the DeadCode under construction is
// handed from stage to stage instead.
class Decider {
public:
    Decider(const SymbolIndex& index, const References& references, const OutsideMentions& outside,
            std::span<const RowKind> kinds, const KeptByScope& kept)
        : kept_(kept),
          kinds_(kinds),
          index_(index),
          model_(index.Model()),
          graph_(index.Graph()),
          references_(references),
          outside_(outside),
          mentions_(FindMentions(model_, references, outside)),
          setsOf_(index) {
        for (const Container& container : model_.Containers) {
            if (container.File >= containersInFile_.size()) {
                containersInFile_.resize(container.File + 1, 0);
            }
            ++containersInFile_[container.File];
        }
        const NameId introspection = model_.Names.Find("introspection");
        // One mention of this name, in code or outside it, stops Decide from calling any member
        // assigned-only.
        introspects_ = introspection != kNoName && mentions_.Of(introspection) > 0;
    }

    DeadCode Decide() {
        DeadCode dead;
        dead.Declarations = DeadDeclarations();
        // Kept unchanged as the picture with every reference counted: a member used here but not
        // at the end owes its use to dead code.
        const std::vector<MemberUsage> first = DecideUsedMembers(index_, references_);
        dead.Usage = first;
        dead.Types = DeadTypes(dead.Usage, dead.Declarations);
        Settle(dead, std::vector<bool>(model_.Members.size(), false));
        // Members that only use each other, which nothing used reaches: assumed dead, unless the
        // rules then find another use for one of them.
        std::vector<bool> assumed = Unreached(dead);
        for (int round = 0;
             round < kMaxRounds && std::find(assumed.begin(), assumed.end(), true) != assumed.end();
             ++round) {
            // Each trial starts from the settled result, not from the last trial, so nothing that
            // died under a dropped assumption stays dead. If A and B are assumed dead and the
            // rules still find B used, the next round assumes only A. The first trial that revives
            // no member is adopted; if there is none, the settled result stands.
            DeadCode trial = dead;
            Settle(trial, assumed);
            bool revived = false;
            for (std::size_t m = 0; m < assumed.size(); ++m) {
                if (assumed[m] && trial.Usage[m].Used()) {
                    assumed[m] = false;
                    revived = true;
                }
            }
            if (!revived) {
                dead = std::move(trial);
                break;
            }
        }
        dead.Members.assign(model_.Members.size(), DeadReason::Alive);
        dead.OnlyUser.assign(model_.Members.size(), -1);
        for (std::size_t m = 0; m < model_.Members.size(); ++m) {
            if (!dead.Usage[m].Used()) {
                // A helper called only from one dead method is used in first and unused now, so it
                // becomes OnlyUsedByUnusedCode with that method's index as OnlyUser. A member
                // unused from the start is Unreferenced and has no such user.
                const bool byDeadCode = first[m].Used();
                dead.Members[m] =
                    byDeadCode ? DeadReason::OnlyUsedByUnusedCode : DeadReason::Unreferenced;
                dead.OnlyUser[m] = byDeadCode ? OnlySource(m) : -1;
            } else if (model_.Members[m].AssignedOnly && !introspects_ &&
                       dead.Usage[m].Cause == UseCause::Referenced) {
                dead.Members[m] = DeadReason::AssignedOnly;
            }
        }
        // Needs the final usage and types, since it skips dead methods; NamedOutsideCode below
        // likewise reads the reasons just stored in Members.
        dead.Parameters = UnreadParameters(dead);
        dead.OwnBodyOnly = OnlyOwnBodyRefers(index_, references_);
        dead.NamedOutsideCode = NamedOutsideCode(dead);
        return dead;
    }

private:
    // What dead code (and what is assumed dead) refers to loses that reference, until nothing
    // more dies.
    void Settle(DeadCode& dead, const std::vector<bool>& assumed) const {
        // Works on a copy, since each trial has to start with all references, and Unreached and
        // OnlySource read the original sources.
        References current = references_;
        for (int round = 0; round < kMaxRounds; ++round) {
            bool changed = false;
            for (SetId set = 0; set < current.SetSources.size(); ++set) {
                // The source is read from the original and the cut is made in the copy. The
                // kNoSource test lets a set be cut only once, so each further round needs a newly
                // dead source. Guessed sets and those with a negative source are left alone.
                const std::int64_t source = references_.SetSources[set];
                if (source >= 0 && !references_.Guessed[set] &&
                    current.SetSources[set] != References::kNoSource &&
                    (assumed[static_cast<std::size_t>(source)] ||
                     IsDead(dead, static_cast<std::size_t>(source)))) {
                    current.SetSources[set] = References::kNoSource;
                    changed = true;
                }
            }
            if (!changed) {
                return;
            }
            // Usage comes first, as types depend on it. A chain dies one link per round: if A is
            // dead, A alone calls B and B alone calls C, the first round cuts A's references and B
            // falls unused, the second cuts B's and C falls.
            dead.Usage = DecideUsedMembers(index_, current);
            dead.Types = DeadTypes(dead.Usage, dead.Declarations);
        }
    }

    // Members used only because other members' bodies refer to them, that no chain of such
    // references reaches from a member used otherwise: cycles of dead code, and what only they
    // use.
    [[nodiscard]] std::vector<bool> Unreached(const DeadCode& dead) const {
        const std::size_t count = model_.Members.size();
        std::vector<bool> candidate(count, false);
        std::vector<std::vector<std::uint32_t>> children(count);
        for (std::size_t m = 0; m < count; ++m) {
            if (dead.Usage[m].Cause != UseCause::Referenced) {
                continue;
            }
            bool onlyMembers = true;
            for (const SetId set : setsOf_.Of(m)) {
                const std::int64_t source = references_.SetSources[set];
                onlyMembers = onlyMembers && !references_.Guessed[set] &&
                              (source >= 0 || source == References::kNoSource);
            }
            candidate[m] = onlyMembers;
        }
        std::vector<std::uint32_t> live;
        std::vector<bool> reached(count, false);
        for (std::size_t m = 0; m < count; ++m) {
            if (!candidate[m]) {
                // The starting points are used members that are not candidates, unless their type
                // is dead: code in a dead type keeps nothing alive.
                if (dead.Usage[m].Used() && !dead.Types[model_.Members[m].Container]) {
                    reached[m] = true;
                    live.push_back(static_cast<std::uint32_t>(m));
                }
                continue;
            }
            for (const SetId set : setsOf_.Of(m)) {
                const std::int64_t source = references_.SetSources[set];
                // A call to itself is no way in from outside, so a recursive method does not count
                // as its own user.
                if (source >= 0 && static_cast<std::size_t>(source) != m) {
                    children[static_cast<std::size_t>(source)].push_back(
                        static_cast<std::uint32_t>(m));
                }
            }
        }
        // What the scope keeps among the unreached is live too, and so is what it reaches; the
        // scope is asked about these alone.
        std::vector<bool> unreached(count, false);
        // Alternates between following references and asking the scope. If X and Y call only each
        // other and the scope keeps X, the first pass finds both unreached and revives X, and the
        // next one reaches Y through it.
        while (true) {
            while (!live.empty()) {
                const std::uint32_t m = live.back();
                live.pop_back();
                for (const std::uint32_t child : children[m]) {
                    if (!reached[child]) {
                        reached[child] = true;
                        live.push_back(child);
                    }
                }
            }
            for (std::size_t m = 0; m < count; ++m) {
                unreached[m] = candidate[m] && !reached[m];
                if (unreached[m] && !IsDeadIfUnused(m)) {
                    reached[m] = true;
                    live.push_back(static_cast<std::uint32_t>(m));
                }
            }
            // A member just revived is still marked in unreached, so the marks are right only
            // after a pass that adds nothing.
            if (live.empty()) {
                return unreached;
            }
        }
    }

    // Whether the scope lets the member die: neither a marker nor the scope keeps it.
    [[nodiscard]] bool IsDeadIfUnused(std::size_t m) const {
        // An empty kept_ keeps nothing, and it is not asked about members that already carry a
        // marker.
        return !model_.Members[m].Kept && !(kept_ && kept_(m));
    }

    // Dead, for what its code uses: a member the scope keeps is not.
    [[nodiscard]] bool IsDead(const DeadCode& dead, std::size_t m) const {
        const Member& member = model_.Members[m];
        // A kept member's references must survive, or what it calls could be reported as dead.
        // Decide's verdict on the member itself looks at usage alone.
        return (!dead.Usage[m].Used() || dead.Types[member.Container]) && IsDeadIfUnused(m);
    }

    // The one member whose body refers to m, or -1.
    [[nodiscard]] std::int64_t OnlySource(std::size_t m) const {
        // Sets whose source is m itself are skipped, so a recursive method can still name its one
        // other caller. The uncut references are read here, because Settle removes dead callers
        // from its copy.
        std::int64_t source = References::kNoSource;
        for (const SetId set : setsOf_.Of(m)) {
            const std::int64_t from = references_.SetSources[set];
            if (from != static_cast<std::int64_t>(m)) {
                source = References::SourceOf(source, from);
            }
        }
        return source >= 0 ? source : -1;
    }

    // An event lives by being raised, so mentions do not save it; other declarations need one
    // mention in a file or among the outside words.
    [[nodiscard]] std::vector<bool> DeadDeclarations() const {
        std::vector<bool> dead(model_.Declarations.size(), false);
        for (std::size_t d = 0; d < dead.size(); ++d) {
            const Declaration& declared = model_.Declarations[d];
            dead[d] = declared.Kind == DeclarationKind::Event ? !declared.Raised
                                                              : mentions_.Of(declared.Key) == 0;
        }
        return dead;
    }

    // A type nothing outside its own file names, that the framework does not create by itself:
    // an application class or web session, at any depth, or a class named App or Session, the
    // names code reaches them by. Its file declares no other container. A module besides has no
    // used member nor named declaration: global and extension methods are called without its
    // name. A window stays unless the project names the one it opens at launch.
    [[nodiscard]] std::vector<bool> DeadTypes(const std::vector<MemberUsage>& usage,
                                              const std::vector<bool>& deadDeclarations) const {
        // Filled for every container but read for modules alone. It depends on the usage passed
        // in, so Settle decides the types again after each round of cuts.
        std::vector<bool> moduleInUse(model_.Containers.size(), false);
        for (std::size_t m = 0; m < model_.Members.size(); ++m) {
            if (usage[m].Used()) {
                moduleInUse[model_.Members[m].Container] = true;
            }
        }
        for (std::size_t d = 0; d < model_.Declarations.size(); ++d) {
            if (!deadDeclarations[d]) {
                moduleInUse[model_.Declarations[d].Container] = true;
            }
        }
        std::vector<bool> dead(model_.Containers.size(), false);
        for (std::size_t c = 0; c < dead.size(); ++c) {
            const Container& container = model_.Containers[c];
            // The type's own file may name it. Mentioned there alone, the test is 1 > 1 and the
            // type may still die; one more file gives 2 > 1 and it stays. Without a mention at
            // home, a single other file gives 1 > 0.
            const std::uint32_t own = mentions_.OwnFile[c] ? 1 : 0;
            if (!ListsTypesOf(container.Kind) || !container.NamedInFile ||
                containersInFile_[container.File] != 1 || mentions_.Of(container.Key) > own ||
                EqualsNoCase(container.Name, "app") || EqualsNoCase(container.Name, "session")) {
                continue;
            }
            if ((container.Kind == ContainerKind::Module && moduleInUse[c]) ||
                (container.Kind == ContainerKind::Layout && !outside_.KnowsFirstWindow)) {
                continue;
            }
            const TypeId type = graph_.TypeOfContainer[c];
            const auto& ancestors = graph_.OutsideAncestors[type];
            // With no outside ancestors none_of is true, so such a type is dead once it gets here.
            dead[c] = std::none_of(ancestors.begin(), ancestors.end(), [&](NameId name) {
                return IsCreatedByFramework(model_.Names.NameOf(name));
            });
        }
        return dead;
    }

    // Per unreferenced member: whether an instance's setting in a layout, or an inspector entry,
    // of its class or a subclass names it.
    [[nodiscard]] std::vector<bool> NamedOutsideCode(const DeadCode& dead) const {
        std::unordered_map<NameId, std::vector<TypeId>> setters;  // name: the types naming it
        for (std::size_t c = 0; c < model_.Containers.size(); ++c) {
            const Container& container = model_.Containers[c];
            for (const NameId name : container.InspectorNames) {
                setters[name].push_back(graph_.TypeOfContainer[c]);
            }
            for (const Control& control : container.Controls) {
                // A setting counts for the control's type, not for the window that holds the
                // control. A control whose type the graph does not know adds nothing.
                const TypeId type = graph_.TypeNamed(control.Type);
                for (const NameId name : control.Settings) {
                    if (type != kNoType) {
                        setters[name].push_back(type);
                    }
                }
            }
        }
        std::vector<bool> named(model_.Members.size(), false);
        for (std::size_t m = 0; m < named.size(); ++m) {
            const Member& member = model_.Members[m];
            const auto found = setters.find(member.Key);
            if (dead.Members[m] != DeadReason::Unreferenced || found == setters.end()) {
                continue;
            }
            const NameId type = graph_.Name[graph_.TypeOfContainer[member.Container]];
            // A setting on a subclass's instance counts for a member declared in the base, while
            // one on an unrelated class with a member of the same name does not.
            named[m] = std::any_of(found->second.begin(), found->second.end(),
                                   [&](TypeId t) { return graph_.Is(t, type); });
        }
        return named;
    }

    // Per (type, name): a project subclass declares a method of that name.
    [[nodiscard]] std::set<std::pair<TypeId, NameId>> OverriddenBelow() const {
        std::set<std::pair<TypeId, NameId>> overridden;
        for (const Member& member : model_.Members) {
            if (member.Kind != MemberKind::Method) {
                continue;
            }
            const auto& levels = graph_.Levels[graph_.TypeOfContainer[member.Container]];
            // Level 0 is the method's own type and must stay out, or each method would seem
            // overridden by itself. Matching is by name, so overloads are not told apart.
            for (std::size_t level = 1; level < levels.size(); ++level) {
                for (const TypeId above : levels[level]) {
                    overridden.emplace(above, member.Key);
                }
            }
        }
        return overridden;
    }

    // Whether something other than the method's own body fixes its parameters: an event, the
    // framework, a superclass or subclass, an interface or a delegate.
    [[nodiscard]] bool SignatureImposed(std::size_t m, const MemberUsage& usage,
                                        const std::set<std::pair<TypeId, NameId>>& below) const {
        const Member& member = model_.Members[m];
        // Of the causes listed, only a plain reference leaves the signature open to further
        // checks. An unused method that the scope keeps is not dead to IsDead, so it gets here
        // too, and its parameters are left alone.
        switch (usage.Cause) {
            case UseCause::Referenced:
                break;
            case UseCause::Unused:
            case UseCause::ReservedName:
            case UseCause::Convention:
            case UseCause::Handles:
            case UseCause::FrameworkOverride:
            case UseCause::FrameworkInterface:
            case UseCause::IntrospectedTest:
            case UseCause::FrameworkCreates:
            case UseCause::ForbidsNew:
            case UseCause::Created:
            case UseCause::Overrides:
            case UseCause::Implements:
            case UseCause::ExtendedBySuper:
                return true;
        }
        if (member.Handles || IsConventionName(model_.Names.NameOf(member.Key)) ||
            references_.OverridesFramework[m] ||
            model_.Containers[member.Container].Kind == ContainerKind::Interface) {
            return true;
        }
        for (const SetId set : setsOf_.Of(m)) {
            if (references_.AddressTaken[set]) {
                return true;
            }
        }
        const TypeId type = graph_.TypeOfContainer[member.Container];
        if (below.contains({type, member.Key})) {
            return true;
        }
        const auto& levels = graph_.Levels[type];
        // Starts at 1 because level 0 would find the method itself.
        for (std::size_t level = 1; level < levels.size(); ++level) {
            for (const TypeId above : levels[level]) {
                if (!index_.InType(above, member.Key).Empty()) {
                    return true;
                }
            }
        }
        for (const TypeId contract : graph_.ProjectInterfaces[type]) {
            if (!index_.InType(contract, member.Key).Empty()) {
                return true;
            }
        }
        // The outside interface's members are not looked up here, so any public method is taken as
        // possibly one of them.
        if (graph_.FrameworkInterface[type] && member.Access == AccessLevel::Public) {
            return true;
        }
        const std::string_view name = model_.Names.NameOf(member.Key);
        const auto& outsideAncestors = graph_.OutsideAncestors[type];
        return std::any_of(outsideAncestors.begin(), outsideAncestors.end(), [&](NameId above) {
            return !FrameworkMemberResult(above, name).empty();
        });
    }

    [[nodiscard]] std::vector<bool> UnreadParameters(const DeadCode& dead) const {
        std::vector<bool> unread(model_.Parameters.size(), false);
        const std::set<std::pair<TypeId, NameId>> below = OverriddenBelow();
        for (std::size_t m = 0; m < model_.Members.size(); ++m) {
            const Member& member = model_.Members[m];
            // An empty body reads nothing, so each of its named parameters could be marked without
            // telling anything; a dead method needs no verdict on its parameters.
            if (member.Kind != MemberKind::Method || member.ParameterCount == 0 ||
                member.EmptyBody || IsDead(dead, m) || SignatureImposed(m, dead.Usage[m], below)) {
                continue;
            }
            // A method's parameters lie side by side: FirstParameter 10 and ParameterCount 3 cover
            // 10, 11 and 12.
            for (std::uint32_t p = member.FirstParameter;
                 p < member.FirstParameter + member.ParameterCount; ++p) {
                const Parameter& parameter = model_.Parameters[p];
                // The name is tested for empty before front, which is undefined on an empty
                // string. A leading underscore exempts a parameter.
                unread[p] = !parameter.Read && !parameter.Extends && !parameter.Assigns &&
                            !parameter.Name.empty() && parameter.Name.front() != '_';
            }
        }
        return unread;
    }

    // Whether the run lists dead types of the container's kind.
    [[nodiscard]] bool ListsTypesOf(ContainerKind kind) const {
        // An empty list means every kind. A type of a kind not listed is never dead in DeadTypes,
        // so Settle does not cut its members' references on that ground.
        return kinds_.empty() ||
               std::find(kinds_.begin(), kinds_.end(), RowKindOf(kind)) != kinds_.end();
    }

    const KeptByScope& kept_;
    std::span<const RowKind> kinds_;
    const SymbolIndex& index_;
    const ProjectModel& model_;
    const TypeGraph& graph_;
    const References& references_;
    const OutsideMentions& outside_;
    // Must be declared after model_, because fields are initialised in declaration order and
    // FindMentions is given model_.
    Mentions mentions_;
    SetsOfMembers setsOf_;
    std::vector<std::size_t> containersInFile_;
    bool introspects_ = false;
};

}  // namespace

DeadCode DecideDeadCode(const SymbolIndex& index, const References& references,
                        const OutsideMentions& outside, std::span<const RowKind> kinds,
                        const KeptByScope& kept) {
    // The Decider lives for this one expression, so it does not outlive the arguments it refers
    // to, and the result leaves by value.
    return Decider(index, references, outside, kinds, kept).Decide();
}

}  // namespace sweepwell::precise
