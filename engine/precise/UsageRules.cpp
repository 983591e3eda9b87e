#include "UsageRules.h"

#include <algorithm>
#include <array>
#include <span>

#include "CodeTokens.h"
#include "UseLinks.h"
#include "Words.h"
#include "text/Text.h"

namespace sweepwell::precise {

bool IsCreatedByFramework(std::string_view name) {
    for (const std::string_view type :
         {"application", "desktopapplication", "consoleapplication", "webapplication",
          "serviceapplication", "mobileapplication", "iosapplication", "websession"}) {
        if (name == type) {
            return true;
        }
    }
    return false;
}

namespace {

// What the rules decide from: the index, the references the code makes, and what follows from
// them for every member and type.
class UsageFacts {
public:
    UsageFacts(const SymbolIndex& index, const References& references)
        : Index(index),
          Model(index.Model()),
          Graph(index.Graph()),
          Refs(references),
          referenced_(Model.Members.size(), false),
          frameworkCreates_(Graph.Name.size(), false),
          createdOrBelow_(Graph.Name.size(), false) {
        FindReferenced();
        FindCreated();
        GroupSuperCalls();
        FindForbiddingConstructors();
    }

    const SymbolIndex& Index;
    const ProjectModel& Model;
    const TypeGraph& Graph;
    const References& Refs;

    [[nodiscard]] const Member& MemberAt(std::size_t m) const { return Model.Members[m]; }
    [[nodiscard]] TypeId TypeOf(std::size_t m) const {
        return Graph.TypeOfContainer[MemberAt(m).Container];
    }
    [[nodiscard]] bool IsMethod(std::size_t m) const {
        return MemberAt(m).Kind == MemberKind::Method;
    }
    [[nodiscard]] bool IsMethodNamed(std::size_t m, NameId key) const {
        return IsMethod(m) && MemberAt(m).Key == key;
    }
    [[nodiscard]] bool IsConstructorOrDestructor(std::size_t m) const {
        return IsMethodNamed(m, WordId("constructor")) || IsMethodNamed(m, WordId("destructor"));
    }
    // A class or a layout: what has instances, unlike a module or an interface.
    [[nodiscard]] bool InPlainClass(std::size_t m) const {
        const ContainerKind kind = Model.Containers[MemberAt(m).Container].Kind;
        return kind == ContainerKind::Class || kind == ContainerKind::Layout;
    }
    // Something other than the member's own body refers to it.
    [[nodiscard]] bool Referenced(std::size_t m) const { return referenced_[m]; }
    // The framework creates an instance of the type by itself.
    [[nodiscard]] bool FrameworkCreates(TypeId type) const { return frameworkCreates_[type]; }
    // The type or one of its subclasses has an instance.
    [[nodiscard]] bool CreatedOrBelow(TypeId type) const { return createdOrBelow_[type]; }
    // The sets the member's body calls through Super, in walk order.
    [[nodiscard]] std::span<const SetId> SuperCallsOf(std::size_t m) const {
        return std::span(superCalled_)
            .subspan(firstSuperCall_[m], firstSuperCall_[m + 1] - firstSuperCall_[m]);
    }

    // An empty Private or Protected Constructor() that keeps others from creating the class
    // without arguments.
    [[nodiscard]] bool ForbidsNew(std::size_t m) const { return forbidsNew_[m]; }

    // The set of the method's parameter list in the type, or kNoSet.
    [[nodiscard]] SetId SameSignatureIn(TypeId type, std::size_t m) const {
        const SetRange range = Index.InType(type, MemberAt(m).Key);
        for (SetId set = range.First; set < range.End(); ++set) {
            const std::uint32_t first = Index.Members(set)[0];
            if (Model.Members[first].Kind == MemberKind::Method &&
                Index.SignatureOf(first) == Index.SignatureOf(m)) {
                return set;
            }
        }
        return kNoSet;
    }

    // The set of a method of the same name and arity in the type, or kNoSet.
    [[nodiscard]] SetId SameArityIn(TypeId type, std::size_t m) const {
        const Arity arity = Index.ArityOf(MemberAt(m), false);
        const SetRange range = Index.InType(type, MemberAt(m).Key);
        for (SetId set = range.First; set < range.End(); ++set) {
            const Member& declared = Index.Representative(set);
            const Arity other = Index.ArityOf(declared, false);
            if (declared.Kind == MemberKind::Method && other.Min == arity.Min &&
                other.Max == arity.Max) {
                return set;
            }
        }
        return kNoSet;
    }

    // A subclass of a class whose name ends in "TestGroup".
    [[nodiscard]] bool IsTestGroup(TypeId type) const {
        const auto& names = Graph.IsA[type];
        return std::any_of(names.begin(), names.end(), [&](NameId name) {
            return name != Graph.Name[type] && Model.Names.NameOf(name).ends_with("testgroup");
        });
    }

    static constexpr SetId kNoSet = static_cast<SetId>(-1);

private:
    // A member of a set that something refers to is referenced, unless every reference comes
    // from the member's own body.
    void FindReferenced() {
        for (SetId set = 0; set < Index.SetCount(); ++set) {
            const std::int64_t source = Refs.SetSources[set];
            if (source == References::kNoSource) {
                continue;
            }
            for (const std::uint32_t m : Index.Members(set)) {
                if (source != static_cast<std::int64_t>(m)) {
                    referenced_[m] = true;
                }
            }
        }
    }

    // Types with an instance: created ones, the framework's own, and their superclasses.
    void FindCreated() {
        for (TypeId t = 0; t < Graph.Name.size(); ++t) {
            frameworkCreates_[t] =
                Graph.IsLayout[t] ||
                std::any_of(
                    Graph.OutsideAncestors[t].begin(), Graph.OutsideAncestors[t].end(),
                    [&](NameId name) { return IsCreatedByFramework(Model.Names.NameOf(name)); });
            if (Refs.Created[t] || frameworkCreates_[t]) {
                for (const auto& level : Graph.Levels[t]) {
                    for (const TypeId a : level) {
                        createdOrBelow_[a] = true;
                    }
                }
            }
        }
    }

    void FindForbiddingConstructors() {
        forbidsNew_.assign(Model.Members.size(), false);
        std::vector<Token> statement;
        std::vector<NameId> names;
        for (const CodeBody& body : Model.Bodies) {
            if (body.Member == kNoMember || body.Kind != BodyKind::Method) {
                continue;
            }
            const Member& member = MemberAt(body.Member);
            if (!IsMethodNamed(body.Member, WordId("constructor")) ||
                member.Access == AccessLevel::Public || member.ParameterCount != 0 ||
                !InPlainClass(body.Member)) {
                continue;
            }
            // Nothing but its header and its End Sub: comments are no statements.
            CodeTokenReader reader(Model.CodeOf(body), body);
            std::size_t statements = 0;
            bool onlyEnd = true;
            while (reader.NextStatement(statement, names)) {
                if (++statements > 1 && !(statement.size() <= 2 && !statement.empty() &&
                                          EqualsNoCase(statement[0].Text, "end"))) {
                    onlyEnd = false;
                }
            }
            forbidsNew_[body.Member] = onlyEnd;
        }
    }

    void GroupSuperCalls() {
        firstSuperCall_.assign(Model.Members.size() + 1, 0);
        for (const auto& call : Refs.SuperCalls) {
            ++firstSuperCall_[call.first + 1];
        }
        for (std::size_t m = 0; m < Model.Members.size(); ++m) {
            firstSuperCall_[m + 1] += firstSuperCall_[m];
        }
        superCalled_.resize(Refs.SuperCalls.size());
        std::vector<std::size_t> next(firstSuperCall_.begin(), firstSuperCall_.end() - 1);
        for (const auto& [override, overridden] : Refs.SuperCalls) {
            superCalled_[next[override]++] = overridden;
        }
    }

    std::vector<bool> referenced_;
    std::vector<bool> frameworkCreates_;
    std::vector<bool> createdOrBelow_;
    std::vector<bool> forbidsNew_;
    std::vector<std::size_t> firstSuperCall_;
    std::vector<SetId> superCalled_;
};

// --- The rules of a member on its own -------------------------------------------------------

bool IsReservedName(const UsageFacts& facts, std::size_t m) {
    return KeywordOf(facts.MemberAt(m).Key) != Keyword::None;
}

bool HasConventionName(const UsageFacts& facts, std::size_t m) {
    return IsConventionName(facts.Model.Names.NameOf(facts.MemberAt(m).Key));
}

// A shared constructor, or a constructor or destructor of a module or an interface.
bool IsConventionConstructor(const UsageFacts& facts, std::size_t m) {
    if (facts.IsMethodNamed(m, WordId("constructor"))) {
        return facts.MemberAt(m).Shared || !facts.InPlainClass(m);
    }
    return facts.IsMethodNamed(m, WordId("destructor")) && !facts.InPlainClass(m);
}

bool IsDestructorOfCreatedClass(const UsageFacts& facts, std::size_t m) {
    return facts.IsMethodNamed(m, WordId("destructor")) && facts.CreatedOrBelow(facts.TypeOf(m));
}

bool IsDestructor(const UsageFacts& facts, std::size_t m) {
    return facts.IsMethodNamed(m, WordId("destructor"));
}

bool IsReferenced(const UsageFacts& facts, std::size_t m) {
    return facts.Referenced(m);
}

bool IsConstructorTheFrameworkCalls(const UsageFacts& facts, std::size_t m) {
    return facts.IsMethodNamed(m, WordId("constructor")) &&
           facts.FrameworkCreates(facts.TypeOf(m)) &&
           facts.Index.ArityOf(facts.MemberAt(m), false).Min == 0;
}

bool IsConstructorThatForbidsNew(const UsageFacts& facts, std::size_t m) {
    return facts.ForbidsNew(m);
}

bool IsConstructor(const UsageFacts& facts, std::size_t m) {
    return facts.IsMethodNamed(m, WordId("constructor"));
}

bool IsProperty(const UsageFacts& facts, std::size_t m) {
    return !facts.IsMethod(m);
}

bool HandlesAnEvent(const UsageFacts& facts, std::size_t m) {
    return facts.MemberAt(m).Handles;
}

bool OverridesFrameworkMethod(const UsageFacts& facts, std::size_t m) {
    return facts.Refs.OverridesFramework[m];
}

bool ImplementsFrameworkInterface(const UsageFacts& facts, std::size_t m) {
    const Member& member = facts.MemberAt(m);
    return member.Access == AccessLevel::Public && !member.Shared &&
           facts.Graph.FrameworkInterface[facts.TypeOf(m)];
}

// A test framework runs the public ...Test methods of the test groups it is given, inherited
// ones too: the method is used when some created TestGroup subclass at or below its class
// does not override it on the way.
bool IsIntrospectedTest(const UsageFacts& facts, std::size_t m) {
    const Member& member = facts.MemberAt(m);
    if (!facts.IsMethod(m) || member.Access != AccessLevel::Public || member.Shared ||
        !facts.Model.Names.NameOf(member.Key).ends_with("test")) {
        return false;
    }
    const TypeId type = facts.TypeOf(m);
    const auto runs = [&](TypeId created) {
        if (!facts.Refs.Created[created] || !facts.IsTestGroup(created)) {
            return false;
        }
        for (const auto& level : facts.Graph.Levels[created]) {
            for (const TypeId t : level) {
                if (t == type) {
                    return true;
                }
                if (facts.SameSignatureIn(t, m) != UsageFacts::kNoSet) {
                    return false;  // overridden below the method's class
                }
            }
        }
        return false;
    };
    const auto& below = facts.Graph.Descendants[type];
    return runs(type) || std::any_of(below.begin(), below.end(), runs);
}

// --- The rules along links ------------------------------------------------------------------

// The method of the same parameter list in the nearest project superclass that has it.
void LinkOverridden(const UsageFacts& facts, std::size_t m, UseCause cause, UseLinks& links) {
    if (!facts.IsMethod(m) || facts.IsConstructorOrDestructor(m)) {
        return;
    }
    const auto& levels = facts.Graph.Levels[facts.TypeOf(m)];
    for (std::size_t level = 1; level < levels.size(); ++level) {
        for (const TypeId t : levels[level]) {
            const SetId found = facts.SameSignatureIn(t, m);
            if (found != UsageFacts::kNoSet) {
                links.Add(links.AnyOf(found), m, cause);
                return;
            }
        }
    }
}

// The compiler holds an implementation to its interface's method: one of the same name and
// arity is it, even where the types are spelled otherwise.
void LinkImplemented(const UsageFacts& facts, std::size_t m, UseCause cause, UseLinks& links) {
    if (!facts.IsMethod(m) || facts.IsConstructorOrDestructor(m)) {
        return;
    }
    for (const TypeId i : facts.Graph.ProjectInterfaces[facts.TypeOf(m)]) {
        SetId declared = facts.SameSignatureIn(i, m);
        if (declared == UsageFacts::kNoSet) {
            declared = facts.SameArityIn(i, m);
        }
        if (declared != UsageFacts::kNoSet) {
            links.Add(links.AnyOf(declared), m, cause);
        }
    }
}

// An override and the method it extends through Super are used or unused together.
void LinkExtendedBySuper(const UsageFacts& facts, std::size_t m, UseCause cause, UseLinks& links) {
    for (const SetId overridden : facts.SuperCallsOf(m)) {
        links.Add(m, links.AllOf(overridden, cause), cause);
    }
}

// One usage rule: a test of a member on its own, or the links, made with the rule's cause, from
// the members whose use makes it used.
struct UsageRule {
    std::string_view Name;
    UseCause Cause = UseCause::Unused;
    bool (*Holds)(const UsageFacts& facts, std::size_t member) = nullptr;
    void (*Links)(const UsageFacts& facts, std::size_t member, UseCause cause,
                  UseLinks& links) = nullptr;
};

// The usage rules, in order. A member on its own takes the cause of the first rule that holds
// for it; a rule of cause Unused ends the search, and a member no rule holds for is unused. Then
// uses spread from every member used on its own along the links rules make. Each cause's
// explanation is in ExplainUse, below.
constexpr std::array kRules{
    UsageRule{.Name = "named like a reserved word, which it cannot be told from",
              .Cause = UseCause::ReservedName,
              .Holds = IsReservedName},
    UsageRule{.Name = "Operator_..., Clone, ToString, _...",
              .Cause = UseCause::Convention,
              .Holds = HasConventionName},
    UsageRule{.Name = "shared constructor, or constructor or destructor of a module or interface",
              .Cause = UseCause::Convention,
              .Holds = IsConventionConstructor},
    UsageRule{.Name = "destructor of a class that is created, or whose subclass is",
              .Cause = UseCause::Created,
              .Holds = IsDestructorOfCreatedClass},
    UsageRule{.Name = "destructor of a class nothing creates",
              .Cause = UseCause::Unused,
              .Holds = IsDestructor},
    UsageRule{.Name = "referenced by code other than its own body",
              .Cause = UseCause::Referenced,
              .Holds = IsReferenced},
    UsageRule{.Name = "constructor without arguments of a class the framework creates",
              .Cause = UseCause::FrameworkCreates,
              .Holds = IsConstructorTheFrameworkCalls},
    UsageRule{.Name = "empty Private or Protected Constructor() that forbids New",
              .Cause = UseCause::ForbidsNew,
              .Holds = IsConstructorThatForbidsNew},
    UsageRule{
        .Name = "constructor nothing calls", .Cause = UseCause::Unused, .Holds = IsConstructor},
    UsageRule{.Name = "property nothing refers to", .Cause = UseCause::Unused, .Holds = IsProperty},
    UsageRule{.Name = "method wired to an event by Handles",
              .Cause = UseCause::Handles,
              .Holds = HandlesAnEvent},
    UsageRule{.Name = "override of a framework method its class calls through Super",
              .Cause = UseCause::FrameworkOverride,
              .Holds = OverridesFrameworkMethod},
    UsageRule{.Name = "public instance method of a class with a framework interface",
              .Cause = UseCause::FrameworkInterface,
              .Holds = ImplementsFrameworkInterface},
    UsageRule{.Name = "public ...Test method that a created TestGroup subclass has or inherits",
              .Cause = UseCause::IntrospectedTest,
              .Holds = IsIntrospectedTest},
    UsageRule{.Name = "overrides a used method of a project superclass",
              .Cause = UseCause::Overrides,
              .Links = LinkOverridden},
    UsageRule{.Name = "implements a used method of a project interface",
              .Cause = UseCause::Implements,
              .Links = LinkImplemented},
    UsageRule{.Name = "extended through Super by a used override",
              .Cause = UseCause::ExtendedBySuper,
              .Links = LinkExtendedBySuper},
};

UseCause CauseOnItsOwn(const UsageFacts& facts, std::size_t m) {
    for (const UsageRule& rule : kRules) {
        if (rule.Holds != nullptr && rule.Holds(facts, m)) {
            return rule.Cause;
        }
    }
    return UseCause::Unused;
}

}  // namespace

std::string ExplainUse(UseCause cause, std::string_view via) {
    const std::string other(via);
    switch (cause) {
        case UseCause::Unused:
        case UseCause::Referenced:
            return "";
        case UseCause::ReservedName:
            return "it is named like a reserved word, which it cannot be told from";
        case UseCause::Convention:
            return "the framework calls it by convention";
        case UseCause::Handles:
            return "it handles an event (Handles clause)";
        case UseCause::FrameworkOverride:
            return "it overrides the framework superclass's method, which its class calls "
                   "through Super with arguments it takes:";
        case UseCause::FrameworkInterface:
            return "its class implements a framework interface, whose caller may use its public "
                   "methods";
        case UseCause::IntrospectedTest:
            return "a test framework runs the ...Test methods of the TestGroup subclasses it "
                   "creates, inherited ones too";
        case UseCause::ForbidsNew:
            return "kept as the empty Private or Protected Constructor() that keeps other code "
                   "from creating its class with New";
        case UseCause::FrameworkCreates:
            return "the framework creates its class through this constructor";
        case UseCause::Created:
            return "its class or a subclass is created:";
        case UseCause::Overrides:
            return "it overrides " + other + ", which is used";
        case UseCause::Implements:
            return "it implements " + other + ", which is used";
        case UseCause::ExtendedBySuper:
            return other + ", which is used, calls it through Super";
    }
    return "";
}

bool IsConventionName(std::string_view key) {
    return key.starts_with("_") || key.starts_with("operator_") || key == "clone" ||
           key == "tostring";
}

std::vector<MemberUsage> DecideUsedMembers(const SymbolIndex& index, const References& references) {
    const UsageFacts facts(index, references);
    const std::size_t count = index.Model().Members.size();
    std::vector<MemberUsage> usage(count);
    for (std::size_t m = 0; m < count; ++m) {
        usage[m].Cause = CauseOnItsOwn(facts, m);
    }
    UseLinks links(index);
    for (std::size_t m = 0; m < count; ++m) {
        for (const UsageRule& rule : kRules) {
            if (rule.Links != nullptr) {
                rule.Links(facts, m, rule.Cause, links);
            }
        }
    }
    links.Spread(usage);
    return usage;
}

}  // namespace sweepwell::precise
