/*
 * Explains why the members a name designates count as used or unused. ExplainMember finds them and
 * runs the pipeline with a WhyListener, which records the uses that concern them during the walk
 * and words the verdict once the walk is decided. Indexed must come before Decided, because it
 * builds the recorder whose events Decided hands to the Explainer. The Explainer then sets those
 * events against the DeadCode result and appends lines, verdicts and the unused count to the
 * report that ExplainMember returns.
 */
#include "WhyReport.h"

#include <algorithm>
#include <optional>

#include "CodeTokens.h"
#include "DeadCode.h"
#include "DeadCodeRows.h"
#include "Declarations.h"
#include "ListedReason.h"
#include "PreciseAnalysis.h"
#include "PrecisePipeline.h"
#include "ProjectRuns.h"
#include "SymbolIndex.h"
#include "TypeGraph.h"
#include "UsageRules.h"
#include "text/Text.h"

namespace sweepwell::precise {
namespace {

// Places listed per member; a name used everywhere would otherwise bury the answer.
constexpr std::size_t kMaxPlaces = 50;

// Keeps the uses that concern the members asked about.
class UseRecorder final : public UseListener {
public:
    // Turns the members asked about into three lookup tables, by set, member and type, so that
    // Heard can judge an event with a single index. The tables are sized from this index, so
    // events must carry ids of the same one.
    UseRecorder(const SymbolIndex& index, const std::vector<std::size_t>& members)
        : setOfInterest_(index.SetCount(), false),
          memberOfInterest_(index.Model().Members.size(), false),
          typeOfInterest_(index.Graph().Name.size(), false) {
        for (const std::size_t m : members) {
            memberOfInterest_[m] = true;
            const TypeId type = index.Graph().TypeOfContainer[index.Model().Members[m].Container];
            typeOfInterest_[type] = true;
            // Creating an instance of a subclass also concerns a member of its superclass, so the
            // types below are marked too; without them AddCreations would miss those places.
            for (const TypeId below : index.Graph().Descendants[type]) {
                typeOfInterest_[below] = true;
            }
        }
        // One member of interest is enough to mark a set. A kept event may therefore concern just
        // one of several members asked about, which is why AddUses tests each event again with
        // Contains.
        for (SetId set = 0; set < index.SetCount(); ++set) {
            for (const std::uint32_t m : index.Members(set)) {
                if (memberOfInterest_[m]) {
                    setOfInterest_[set] = true;
                }
            }
        }
    }

    // What Target means depends on What: a set for Use and SuperCall, a member index for
    // FrameworkOverride, a type for Create. Each kind must be tested against its own table, as the
    // numbers are not interchangeable.
    void Heard(const UseEvent& event) override {
        bool keep = false;
        switch (event.What) {
            case UseEvent::Kind::Use:
            case UseEvent::Kind::SuperCall:
                keep = setOfInterest_[event.Target];
                break;
            case UseEvent::Kind::FrameworkOverride:
                keep = memberOfInterest_[event.Target];
                break;
            case UseEvent::Kind::Create:
                keep = typeOfInterest_[event.Target];
                break;
        }
        if (keep) {
            // The copy keeps the event's Body pointer, which BodyName follows later, in Decided;
            // the bodies must live until then.
            Events.push_back(event);
        }
    }

    std::vector<UseEvent> Events;

private:
    std::vector<bool> setOfInterest_;
    std::vector<bool> memberOfInterest_;
    std::vector<bool> typeOfInterest_;
};

// Gives the words that follow UsedBy's text on the same line, hence the leading space. An empty
// result means that nothing is added here: a plain Name binding needs no reason, and AddUses words
// Overload, Lookup and Introspection itself.
std::string_view ReasonText(BindReason reason) {
    switch (reason) {
        case BindReason::Name:
            return "";
        case BindReason::Overload:
            return "";  // names the overload's parameter types: see ParameterTypes
        case BindReason::Dispatch:
            return " (an override, called through a receiver typed as its superclass)";
        case BindReason::Extension:
            return " (an extension method of the receiver's type)";
        case BindReason::UnknownReceiver:
            return " (receiver of unknown type: every member of this name that takes as many "
                   "arguments)";
        case BindReason::Constructor:
            return " (New or Super.Constructor)";
        case BindReason::Reference:
            return " (AddressOf: any overload)";
        case BindReason::LayoutSetter:
            return " sets it, which runs its setter when the layout is built";
        case BindReason::Lookup:
        case BindReason::Introspection:
            return "";  // named after the class they go through: see RunTimeText
    }
    return "";
}

// "Int64, Int64": the types of a method's parameters as written ("String()" for an array,
// "ParamArray String"), or "no arguments".
std::string ParameterTypes(const Member& method) {
    // Starts at 1 to step over the opening parenthesis and cuts at each comma or closing
    // parenthesis outside nested ones. "(a As Int64, b() As String)" is cut into "a As Int64" and
    // "b() As String" and gives "Int64, String()".
    const std::string list = SpacedParameterList(method.ParameterList);
    std::string types;
    int depth = 0;
    std::size_t begin = 1;
    for (std::size_t k = 1; k < list.size(); ++k) {
        if (list[k] == '(') {
            // Depth keeps the parentheses of an array parameter, as in "b()", from ending the list
            // early.
            ++depth;
        } else if (list[k] == ')' && depth > 0) {
            --depth;
        } else if ((list[k] == ',' || list[k] == ')') && depth == 0) {
            std::string_view parameter = Trim(std::string_view(list).substr(begin, k - begin));
            // Drops a default value: "x As Integer = 5" becomes "x As Integer ". Without an equals
            // sign, find gives npos and the whole parameter stays.
            parameter = parameter.substr(0, parameter.find('='));
            // Moves on before the empty check, so that a skipped parameter does not leak into the
            // next one. For "()" the one piece is empty, and the result is "no arguments".
            begin = k + 1;
            if (parameter.empty()) {
                continue;
            }
            const TextMatch as = FindNoCase(parameter, " as ");
            const std::string_view name = as.Found() ? parameter.substr(0, as.Position) : parameter;
            // A parameter written without As is given as Variant.
            std::string type(as.Found() ? Trim(parameter.substr(as.Position + as.Length))
                                        : std::string_view("Variant"));
            if (StartsWithNoCase(name, "paramarray ")) {
                type.insert(0, "ParamArray ");
            } else if (name.find('(') != std::string_view::npos) {
                type += "()";
            }
            types += (types.empty() ? "" : ", ") + type;
        }
    }
    return types.empty() ? "no arguments" : types;
}

// Whether the name stands in text as a whole word, in any letter case.
bool ContainsWord(std::string_view text, std::string_view name) {
    // Tries each match in turn until one has no identifier character on either side. Looking for
    // "Count" in "RowCount, Count", the match at 3 fails because of the "w" before it, the search
    // resumes at 4, and the match at 10 succeeds.
    std::size_t from = 0;
    while (from < text.size()) {
        const TextMatch match = FindNoCase(text.substr(from), name);
        if (!match.Found()) {
            return false;
        }
        const std::size_t begin = from + match.Position;
        const std::size_t end = begin + match.Length;
        if ((begin == 0 || !IsIdentifierPart(text[begin - 1])) &&
            (end >= text.size() || !IsIdentifierPart(text[end]))) {
            return true;
        }
        // Resumes one character after the start of the failed match, not after its end, so that an
        // overlapping match is not missed.
        from = begin + 1;
    }
    return false;
}

// The members the name designates: "Member" or "Container.Member", in any letter case.
std::vector<std::size_t> FindMembers(const ProjectModel& model, std::string_view name) {
    std::string_view container;
    // Splits at the last dot, so "A.B.C" asks for member C in the container A.B. Without a dot the
    // container stays empty and members of that name in any container match, overloads included.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        container = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    std::vector<std::size_t> members;
    std::string lowered;
    // Names are compared by id, so the text is lowered to the form the name table holds. A name
    // the table lacks gives kNoName, which ends the loop below before its first step.
    const NameId key = model.Names.Find(LowerInto(Trim(name), lowered));
    for (std::size_t m = 0; m < model.Members.size() && key != kNoName; ++m) {
        const Member& member = model.Members[m];
        if (member.Key == key &&
            (container.empty() ||
             EqualsNoCase(model.Containers[member.Container].Name, Trim(container)))) {
            members.push_back(m);
        }
    }
    return members;
}

// Words the verdict on each member, with the uses the walk told.
class Explainer {
public:
    Explainer(const PreciseProject& project, std::span<const std::string> outsideCode,
              const SymbolIndex& index, std::vector<UseEvent> events, const ScopeFilter* scope)
        : project_(project),
          outsideCode_(outsideCode),
          model_(project.Model()),
          graph_(index.Graph()),
          index_(index),
          scope_(scope),
          events_(std::move(events)) {}

    void Explain(std::span<const std::size_t> members, const DeadCode& dead,
                 WhyReport& report) const {
        for (const std::size_t m : members) {
            const ResultRow row = MemberRow(project_, index_, m, dead.Members[m], dead.OnlyUser[m],
                                            dead.OwnBodyOnly[m]);
            // A member counts as unused through its own reason or because its whole container is
            // listed. Types is indexed by container here, not by TypeId.
            const bool listed =
                dead.Members[m] != DeadReason::Alive || dead.Types[model_.Members[m].Container];
            Hiding hiding;
            // The scope is asked about unused members alone. Hiding one changes the wording of its
            // line, not the count or the verdict: it still adds to Unused and its Verdict still
            // says unused.
            if (listed) {
                ++report.Unused;
                if (scope_ != nullptr) {
                    hiding = scope_->HidingOf(row);
                }
            }
            ExplainOne(m, dead, hiding, report.Lines);
            const Member& member = model_.Members[m];
            report.Verdicts.push_back(
                {Location(member.Container, member.Line), listed, IdentityOf(row)});
        }
    }

private:
    std::string Location(std::size_t container, std::int64_t line) const {
        const CodeFile& file = project_.File(model_.Containers[container].File);
        return file.RelativePath + ":" + std::to_string(line);
    }

    std::string Place(std::size_t container, std::int64_t line) const {
        return Location(container, line) + ": ";
    }

    std::string QualifiedName(std::size_t m) const {
        const Member& member = model_.Members[m];
        return model_.Containers[member.Container].Name + "." + DisplayName(member);
    }

    // Container.Method, Container.Control.Event, Container.Property getter, ...
    std::string BodyName(const CodeBody& body) const {
        std::string name = model_.Containers[body.Container].Name + ".";
        switch (body.Kind) {
            case BodyKind::Method:
                // A method body may belong to no member, so the index is tested first and "?"
                // stands in for the name. Getter and setter bodies are looked up without that test
                // and must carry a valid member.
                return name + (body.Member == kNoMember ? std::string("?")
                                                        : DisplayName(model_.Members[body.Member]));
            case BodyKind::Getter:
            case BodyKind::Setter:
                return name + DisplayName(model_.Members[body.Member]) +
                       (body.Kind == BodyKind::Getter ? " getter" : " setter");
            case BodyKind::ControlEvent:
                name += std::string(body.ControlName) + ".";
                break;
            case BodyKind::Event:
            case BodyKind::MenuHandler:
                break;
        }
        return name + std::string(body.Name);
    }

    // The rule that keeps an unused member's row from the list, as the user wrote it.
    std::string HidingText(std::size_t m, const Hiding& hiding) const {
        const Member& member = model_.Members[m];
        switch (hiding.Rule) {
            case HideRule::None:
                break;
            case HideRule::RetainPublic:
                return "retain-public keeps Public members from the list";
            case HideRule::RetainProtected:
                return "retain-protected keeps Protected members from the list";
            case HideRule::KeepMarker:
                return "it is marked to be kept (Attributes( Keep ) or // sweepwell: keep) at " +
                       Location(member.Container, member.Line);
            case HideRule::ReportExclude:
                return "report-exclude = \"" + hiding.Pattern + "\" matches its file";
            case HideRule::Ignore:
                return "ignore = \"" + hiding.Pattern + "\" matches its name";
        }
        return {};
    }

    // The first case that fits ends the explanation: hidden by a rule, listed with its container,
    // unused for its own reason, and then used. The container comes before the member's own
    // reason, so a member that is Alive in a listed container is still reported with that
    // container.
    void ExplainOne(std::size_t m, const DeadCode& dead, const Hiding& hiding,
                    std::vector<std::string>& lines) const {
        const Member& member = model_.Members[m];
        const MemberUsage& usage = dead.Usage[m];
        std::string head = Place(member.Container, member.Line) + QualifiedName(m);
        // Overloads share a qualified name, so their parameter lists tell the lines apart; other
        // methods are shown without one.
        if (member.Kind == MemberKind::Method && index_.HasOverloads(m)) {
            head += SpacedParameterList(member.ParameterList);
        }
        head += member.Kind == MemberKind::Method ? " (Method, " : " (Property, ";
        head += std::string(AccessName(member.Access)) + ")";
        const std::string why = WhyDead(m, dead);
        if (hiding.Rule != HideRule::None) {
            lines.push_back(head + " is unused (" + why +
                            "), but not listed: " + HidingText(m, hiding));
            return;
        }
        if (dead.Types[member.Container]) {
            lines.push_back(
                head + " is listed with its " +
                std::string(ContainerKindName(model_.Containers[member.Container].Kind)) + " " +
                model_.Containers[member.Container].Name +
                ", which nothing outside its own file names");
            return;
        }
        switch (dead.Members[m]) {
            case DeadReason::Alive:
                break;
            case DeadReason::Unreferenced:
                lines.push_back(head + " is listed as unused: " + why);
                return;
            case DeadReason::AssignedOnly:
            case DeadReason::OnlyUsedByUnusedCode:
                lines.push_back(head + " is listed as unused (" +
                                std::string(ReasonIdOf(dead.Members[m])) + "): " + why);
                // Members with these reasons can still have recorded uses, so the places follow
                // the verdict and show which code to look at. An Unreferenced member gets the one
                // line.
                AddUses(m, lines);
                return;
        }
        // The text may be empty, and then the line ends at "is used:" with the places below as the
        // answer. For causes other than the three tested below, this line is the whole
        // explanation.
        const std::string text = ExplainUse(usage.Cause, Via(usage));
        lines.push_back(head + " is used:" + (text.empty() ? "" : " " + text));
        // The causes that places decide list them.
        if (usage.Cause == UseCause::Referenced) {
            AddUses(m, lines);
        } else if (usage.Cause == UseCause::Created) {
            AddCreations(m, lines);
        } else if (usage.Cause == UseCause::FrameworkOverride) {
            AddEvents(m, UseEvent::Kind::FrameworkOverride, lines);
        }
    }

    // "Container.Name (path:line)" of the member whose use decided this one's, if any.
    std::string Via(const MemberUsage& usage) const {
        // kNoVia is no member index, so it has to be caught before the lookup.
        if (usage.Via == MemberUsage::kNoVia) {
            return {};
        }
        const Member& other = model_.Members[usage.Via];
        const CodeFile& file = project_.File(model_.Containers[other.Container].File);
        return QualifiedName(usage.Via) + " (" + file.RelativePath + ":" +
               std::to_string(other.Line) + ")";
    }

    // Tells a method that calls itself, or a property used in its own getter or setter, from a use
    // elsewhere. A null Body stands for a layout, which belongs to no member.
    bool FromOwnBody(const UseEvent& event, std::size_t m) const {
        return event.Body != nullptr && event.Body->Member == m;
    }

    // Events without a body come from a window's layout, so the container is named instead.
    // Callers append the reason directly to this text.
    std::string UsedBy(const UseEvent& event) const {
        if (event.Body == nullptr) {
            return "  " + Place(event.Container, event.Line) + "an instance in the layout of " +
                   model_.Containers[event.Container].Name;
        }
        return "  " + Place(event.Container, event.Line) + "used by " + BodyName(*event.Body);
    }

    // The places, each once and at most kMaxPlaces of them.
    static void AddPlaces(const std::vector<std::string>& places, std::vector<std::string>& lines) {
        // Duplicates are judged by the finished text, so two uses on one line of the same body,
        // with the same reason, become one place. Order of first appearance is kept, and the cap
        // applies after merging: 53 distinct places give 50 lines and "and 3 more places".
        std::vector<std::string> distinct;
        for (const std::string& place : places) {
            if (std::find(distinct.begin(), distinct.end(), place) == distinct.end()) {
                distinct.push_back(place);
            }
        }
        for (std::size_t k = 0; k < distinct.size() && k < kMaxPlaces; ++k) {
            lines.push_back(distinct[k]);
        }
        if (distinct.size() > kMaxPlaces) {
            lines.push_back("  and " + std::to_string(distinct.size() - kMaxPlaces) +
                            " more places");
        }
    }

    void AddUses(std::size_t m, std::vector<std::string>& lines) const {
        std::vector<std::string> places;
        for (const UseEvent& event : events_) {
            // Uses in the member's own body are left out, since a method that only calls itself is
            // not kept alive by that; WhyListed looks at them instead.
            if (event.What == UseEvent::Kind::Use && !FromOwnBody(event, m) &&
                Contains(event.Target, m)) {
                const bool layout = event.Body == nullptr;
                if (event.Reason == BindReason::Lookup ||
                    event.Reason == BindReason::Introspection) {
                    places.push_back(UsedBy(event) + RunTimeText(event, m));
                    continue;
                }
                if (event.Reason == BindReason::Overload) {
                    places.push_back(UsedBy(event) + " (the overload that takes " +
                                     ParameterTypes(model_.Members[m]) + ")");
                    continue;
                }
                // UsedBy has already said that a layout holds the instance, so the reason would be
                // wrong there: a Constructor binding would add "New or Super.Constructor".
                // LayoutSetter is the exception, as its words complete the sentence: "an instance
                // in the layout of Window1 sets it, ...".
                places.push_back(UsedBy(event) +
                                 std::string(layout && event.Reason != BindReason::LayoutSetter
                                                 ? ""
                                                 : ReasonText(event.Reason)));
            }
        }
        AddPlaces(places, lines);
    }

    // A use that happens by name at run time, named after the class it goes through.
    std::string RunTimeText(const UseEvent& event, std::size_t m) const {
        // The binding may go through no known class, and kNoType must not be used as an index. A
        // type can have several containers; the first one gives the name, so the list must not be
        // empty.
        const std::string about =
            event.About == kNoType ? std::string()
                                   : model_.Containers[graph_.Containers[event.About].front()].Name;
        if (event.Reason == BindReason::Lookup) {
            return " (looked up by name through " + about + ".Operator_Lookup)";
        }
        const Member& member = model_.Members[m];
        const std::string of = about.empty() ? "of a class the code does not name" : "of " + about;
        if (member.Kind != MemberKind::Method) {
            return " (properties " + of + " are read or set through Introspection)";
        }
        // The key is the lowered name's id, so a constructor is recognised in any letter case, and
        // the comparison is between numbers because WordId is resolved at compile time.
        if (member.Key == WordId("constructor")) {
            return " (constructors " + of + " are invoked through Introspection)";
        }
        return " (methods " + of + " are found and invoked through Introspection)";
    }

    void AddCreations(std::size_t m, std::vector<std::string>& lines) const {
        const TypeId type = graph_.TypeOfContainer[model_.Members[m].Container];
        std::vector<std::string> places;
        for (const UseEvent& event : events_) {
            if (event.What != UseEvent::Kind::Create) {
                continue;
            }
            // Looks for the member's type among the levels of the created type, so that creating a
            // subclass can also explain a superclass's member. The recorder may have kept
            // creations that concern another member asked about, and this test drops them.
            const auto& levels = graph_.Levels[event.Target];
            const bool below = std::any_of(levels.begin(), levels.end(), [&](const auto& level) {
                return std::find(level.begin(), level.end(), type) != level.end();
            });
            if (below) {
                const std::size_t created = graph_.Containers[event.Target].front();
                places.push_back(UsedBy(event) + " creates " + model_.Containers[created].Name);
            }
        }
        // This is reached for members whose cause is Created, so when no creation was recorded for
        // the type, the framework is what remains to explain it.
        if (places.empty()) {
            lines.push_back("  the framework creates it by itself (a window or application class)");
        }
        AddPlaces(places, lines);
    }

    // Compares Target with the member index directly, so it suits kinds whose Target is a member,
    // such as FrameworkOverride. With Use or Create it would compare a set or type id with a
    // member index.
    void AddEvents(std::size_t m, UseEvent::Kind kind, std::vector<std::string>& lines) const {
        std::vector<std::string> places;
        for (const UseEvent& event : events_) {
            if (event.What == kind && event.Target == m) {
                places.push_back(UsedBy(event));
            }
        }
        AddPlaces(places, lines);
    }

    bool Contains(SetId set, std::size_t m) const {
        const auto members = index_.Members(set);
        return std::find(members.begin(), members.end(), m) != members.end();
    }

    // The reason's words, as the member's row gives them.
    std::string WhyDead(std::size_t m, const DeadCode& dead) const {
        // Takes these two reasons from the member's row, so that the explanation and the list
        // agree. The others go to WhyListed, which can draw on the recorded uses.
        switch (dead.Members[m]) {
            case DeadReason::Alive:
            case DeadReason::Unreferenced:
                break;
            case DeadReason::AssignedOnly:
            case DeadReason::OnlyUsedByUnusedCode:
                return MemberRow(project_, index_, m, dead.Members[m], dead.OnlyUser[m], false)
                    .Reason;
        }
        return WhyListed(m);
    }

    std::string WhyListed(std::size_t m) const {
        const Member& member = model_.Members[m];
        // The Declare case is tested first because the call in such a body goes to the external
        // function, which says more than the general reason below.
        if (OwnBodyDeclares(m)) {
            return "no code calls it: its own body calls a Declare of the same name, an external "
                   "function";
        }
        const bool ownBody = std::any_of(events_.begin(), events_.end(), [&](const UseEvent& e) {
            return e.What == UseEvent::Kind::Use && FromOwnBody(e, m) && Contains(e.Target, m);
        });
        // Own-body use takes precedence, and the short circuit then also spares NamedOutsideCode
        // its search through the lines of many files.
        return ListedReason(member, ownBody, !ownBody && NamedOutsideCode(member));
    }

    // Whether the method's own body declares an external function of its name: Declare [Soft]
    // Sub|Function Name Lib ...
    bool OwnBodyDeclares(std::size_t m) const {
        const Member& member = model_.Members[m];
        if (member.Kind != MemberKind::Method) {
            return false;
        }
        std::vector<Token> statement;
        std::vector<NameId> names;
        for (const CodeBody& body : model_.Bodies) {
            if (body.Member != m) {
                continue;
            }
            CodeTokenReader reader(model_.CodeOf(body), body);
            while (reader.NextStatement(statement, names)) {
                std::size_t k = 0;
                // An optional Soft shifts the rest by one. In "Declare Sub Beep Lib ..." the name
                // is token 2; in "Soft Declare Sub Beep Lib ..." k moves to 1 and the name is
                // token 3. The size test keeps a shorter statement from being read past its end.
                if (k < statement.size() && IsWord(statement[k], "soft")) {
                    ++k;
                }
                if (k + 2 < statement.size() && IsWord(statement[k], "declare") &&
                    EqualsNoCase(statement[k + 2].Text, member.Name)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Whether a layout (Begin ... End) or a #tag ViewBehavior block that can set the member
    // names it: one of the member's class or a subclass (their inspector lists inherited
    // properties), or a layout that places an instance of one.
    bool NamedOutsideCode(const Member& member) const {
        const std::string_view name = model_.Names.NameOf(member.Key);
        const NameId type = graph_.Name[graph_.TypeOfContainer[member.Container]];
        // Tests for kNoType first, since a control's type may be unknown to the graph and Is must
        // not be asked about it.
        const auto isOfType = [&](TypeId t) { return t != kNoType && graph_.Is(t, type); };
        for (std::size_t c = 0; c < model_.Containers.size(); ++c) {
            const Container& container = model_.Containers[c];
            const bool sets = isOfType(graph_.TypeOfContainer[c]) ||
                              std::any_of(container.Controls.begin(), container.Controls.end(),
                                          [&](const Control& control) {
                                              return isOfType(graph_.TypeNamed(control.Type));
                                          });
            // outsideCode_ is indexed by file, so a container whose file lies beyond its end is
            // skipped. Passing fewer texts than files loses hints but reads nothing out of range.
            if (!sets || container.File >= outsideCode_.size()) {
                continue;
            }
            const std::vector<std::string_view> split = SplitLines(outsideCode_[container.File]);
            // The whole text of the container's file is searched, by whole word: "Count" is not
            // found in a line that holds just "RowCount".
            if (std::any_of(split.begin(), split.end(),
                            [&](std::string_view line) { return ContainsWord(line, name); })) {
                return true;
            }
        }
        return false;
    }

    const PreciseProject& project_;
    // A view of the caller's strings, as the references beside it are views of the caller's
    // objects; they must outlive the Explainer.
    std::span<const std::string> outsideCode_;
    const ProjectModel& model_;
    const TypeGraph& graph_;
    const SymbolIndex& index_;
    const ScopeFilter* scope_;
    std::vector<UseEvent> events_;
};

// Records the uses of the members asked about as the pipeline walks, then explains its verdict.
class WhyListener final : public PipelineListener {
public:
    WhyListener(const PreciseProject& project, std::span<const std::string> outsideCode,
                std::vector<std::size_t> members, const ScopeFilter* scope, WhyReport& report)
        : project_(project),
          outsideCode_(outsideCode),
          members_(std::move(members)),
          scope_(scope),
          report_(report) {}

    // Returns a pointer into recorder_, so the listener must stay in place while the pipeline
    // reports uses. A second call would replace the recorder and discard what the first one heard.
    [[nodiscard]] UseListener* Indexed(const SymbolIndex& index) override {
        recorder_.emplace(index, members_);
        return &*recorder_;
    }

    [[nodiscard]] bool Decided(const SymbolIndex& index, const References& references,
                               std::span<const MemberUsage> /*usage*/) override {
        // As the run decides, but for what only manifests and menus name.
        const KeptByScope kept = [&](std::size_t m) {
            return scope_ != nullptr &&
                   scope_->HidingOf(
                             MemberRow(project_, index, m, DeadReason::Unreferenced, -1, false))
                           .Rule != HideRule::None;
        };
        const DeadCode dead =
            DecideDeadCode(index, references, OutsideMentions{},
                           scope_ != nullptr ? std::span<const RowKind>(scope_->Rules().Kinds)
                                             : std::span<const RowKind>{},
                           kept);
        // Moves the events out of the recorder, so this works once for each call of Indexed. The
        // Explainer lives for this statement alone and writes straight into the caller's report.
        Explainer(project_, outsideCode_, index, std::move(recorder_->Events), scope_)
            .Explain(members_, dead, report_);
        return true;
    }

private:
    const PreciseProject& project_;
    std::span<const std::string> outsideCode_;
    std::vector<std::size_t> members_;
    const ScopeFilter* scope_;
    WhyReport& report_;
    std::optional<UseRecorder> recorder_;
};

}  // namespace

WhyReport ExplainMember(const PreciseProject& project, std::span<const std::string> outsideCode,
                        std::string_view name, const ScopeFilter* scope) {
    WhyReport report;
    report.Files = project.FileCount();
    std::vector<std::size_t> members = FindMembers(project.Model(), name);
    // Counted before the list is moved into the listener below. When nothing matches, the report
    // goes back with just its file count set and the pipeline is not run.
    report.Matched = members.size();
    if (members.empty()) {
        return report;
    }
    WhyListener listener(project, outsideCode, std::move(members), scope, report);
    SilentObserver silent;
    // The result is dropped because the listener has filled report through its reference by the
    // time the pipeline returns.
    static_cast<void>(RunPrecisePipeline(project.Model(), silent, listener, WalkSharing{}));
    return report;
}

}  // namespace sweepwell::precise
