#include "WhyReport.h"

#include <algorithm>
#include <optional>

#include "AnalysisRun.h"
#include "Declarations.h"
#include "ListedReason.h"
#include "PreciseAnalysis.h"
#include "ProgressSteps.h"
#include "StatementWalker.h"
#include "SymbolIndex.h"
#include "TagLines.h"
#include "Text.h"
#include "TypeGraph.h"
#include "UsageRules.h"

namespace sweepwell::precise {
namespace {

// Places listed per member; a name used everywhere would otherwise bury the answer.
constexpr std::size_t kMaxPlaces = 50;

class SilentObserver final : public RunObserver {
public:
    void SetStatus(std::string_view /*text*/) override {}
    void SetProgress(double /*value*/) override {}
    bool Yield() override { return true; }
    void AddResultRow(const ResultRow& /*row*/) override {}
    void ShowMessage(std::string_view /*text*/) override {}
};

// Keeps the uses that concern the members asked about.
class UseRecorder final : public UseListener {
public:
    UseRecorder(const SymbolIndex& index, const std::vector<std::size_t>& members)
        : setOfInterest_(index.SetCount(), false),
          memberOfInterest_(index.Model().Members.size(), false),
          typeOfInterest_(index.Graph().Name.size(), false) {
        for (const std::size_t m : members) {
            memberOfInterest_[m] = true;
            const TypeId type = index.Graph().TypeOfContainer[index.Model().Members[m].Container];
            typeOfInterest_[type] = true;
            for (const TypeId below : index.Graph().Descendants[type]) {
                typeOfInterest_[below] = true;
            }
        }
        for (SetId set = 0; set < index.SetCount(); ++set) {
            for (const std::uint32_t m : index.Members(set)) {
                if (memberOfInterest_[m]) {
                    setOfInterest_[set] = true;
                }
            }
        }
    }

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
            Events.push_back(event);
        }
    }

    std::vector<UseEvent> Events;

private:
    std::vector<bool> setOfInterest_;
    std::vector<bool> memberOfInterest_;
    std::vector<bool> typeOfInterest_;
};

std::string_view ReasonText(BindReason reason) {
    switch (reason) {
        case BindReason::Name:
            return "";
        case BindReason::Overload:
            return " (the overload that takes these arguments)";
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
    }
    return "";
}

// Whether the name stands in text as a whole word, in any letter case.
bool ContainsWord(std::string_view text, std::string_view name) {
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
        from = begin + 1;
    }
    return false;
}

class Explainer {
public:
    Explainer(const PreciseProject& project, std::span<const std::string> outsideCode,
              std::string_view name, const ScopeFilter* scope)
        : project_(project),
          outsideCode_(outsideCode),
          model_(project.Model()),
          graph_(BuildTypeGraph(model_)),
          index_(model_, graph_),
          scope_(scope) {
        FindMembers(name);
    }

    WhyReport Explain() {
        WhyReport report;
        report.Files = project_.FileCount();
        report.Matched = members_.size();
        if (members_.empty()) {
            return report;
        }
        UseRecorder recorder(index_, members_);
        SilentObserver observer;
        ProgressSteps progress(observer, 0, 100, ResolutionWork(model_));
        const std::optional<References> references =
            ResolveReferences(index_, progress, 1, &recorder);
        const std::vector<MemberUsage> usage = DecideUsedMembers(index_, *references);
        events_ = std::move(recorder.Events);
        for (const std::size_t m : members_) {
            const bool hidden = !usage[m].Used() && scope_ != nullptr &&
                                !scope_->Lists(UnusedRowOf(project_, index_, m));
            if (!usage[m].Used() && !hidden) {
                ++report.Listed;
            }
            ExplainOne(m, usage[m], hidden, report.Lines);
        }
        return report;
    }

private:
    void FindMembers(std::string_view name) {
        std::string_view container;
        const std::size_t dot = name.rfind('.');
        if (dot != std::string_view::npos) {
            container = name.substr(0, dot);
            name = name.substr(dot + 1);
        }
        std::string lowered;
        const NameId key = model_.Names.Find(LowerInto(Trim(name), lowered));
        for (std::size_t m = 0; m < model_.Members.size() && key != kNoName; ++m) {
            const Member& member = model_.Members[m];
            if (member.Key == key &&
                (container.empty() ||
                 EqualsNoCase(model_.Containers[member.Container].Name, Trim(container)))) {
                members_.push_back(m);
            }
        }
    }

    std::string Place(std::size_t container, std::int64_t line) const {
        const CodeFile& file = project_.File(model_.Containers[container].File);
        return file.RelativePath + ":" + std::to_string(line) + ": ";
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

    void ExplainOne(std::size_t m, const MemberUsage& usage, bool hidden,
                    std::vector<std::string>& lines) {
        const Member& member = model_.Members[m];
        std::string head = Place(member.Container, member.TagLine) + QualifiedName(m);
        if (member.Kind == MemberKind::Method && index_.HasOverloads(m)) {
            head += SpacedParameterList(member.ParameterList);
        }
        head += member.Kind == MemberKind::Method ? " (Method, " : " (Property, ";
        head += std::string(AccessName(member.Access)) + ")";
        if (hidden) {
            lines.push_back(head + " is unused (" + WhyListed(m) +
                            "), but the run's scope does not list it");
            return;
        }
        if (!usage.Used()) {
            lines.push_back(head + " is listed as unused: " + WhyListed(m));
            return;
        }
        switch (usage.Cause) {
            case UseCause::Referenced:
                lines.push_back(head + " is used:");
                AddUses(m, lines);
                return;
            case UseCause::Created:
                lines.push_back(head + " is used: its class or a subclass is created:");
                AddCreations(m, lines);
                return;
            case UseCause::FrameworkOverride:
                lines.push_back(head +
                                " is used: it overrides the framework superclass's method, which "
                                "its class calls through Super with arguments it takes:");
                AddEvents(m, UseEvent::Kind::FrameworkOverride, lines);
                return;
            default:
                lines.push_back(head + " is used: " + RuleText(usage));
                return;
        }
    }

    std::string RuleText(const MemberUsage& usage) const {
        const auto via = [&] {
            const Member& other = model_.Members[usage.Via];
            const CodeFile& file = project_.File(model_.Containers[other.Container].File);
            return QualifiedName(usage.Via) + " (" + file.RelativePath + ":" +
                   std::to_string(other.TagLine) + ")";
        };
        switch (usage.Cause) {
            case UseCause::ReservedName:
                return "it is named like a reserved word, which it cannot be told from";
            case UseCause::Convention:
                return "the framework calls it by convention";
            case UseCause::Handles:
                return "it handles an event (Handles clause)";
            case UseCause::FrameworkInterface:
                return "its class implements a framework interface, whose caller may use its "
                       "public methods";
            case UseCause::IntrospectedTest:
                return "a test framework calls the ...Test methods of the TestGroup subclasses "
                       "it creates";
            case UseCause::FrameworkCreates:
                return "the framework creates its class through this constructor";
            case UseCause::Overrides:
                return "it overrides " + via() + ", which is used";
            case UseCause::Implements:
                return "it implements " + via() + ", which is used";
            case UseCause::ExtendedBySuper:
                return via() + ", which is used, calls it through Super";
            default:
                return "";
        }
    }

    bool FromOwnBody(const UseEvent& event, std::size_t m) const {
        return event.Body != nullptr && event.Body->Member == m;
    }

    std::string UsedBy(const UseEvent& event) const {
        if (event.Body == nullptr) {
            return "  " + Place(event.Container, event.Line) + "an instance in the layout of " +
                   model_.Containers[event.Container].Name;
        }
        return "  " + Place(event.Container, event.Line) + "used by " + BodyName(*event.Body);
    }

    // The places, each once and at most kMaxPlaces of them.
    static void AddPlaces(const std::vector<std::string>& places, std::vector<std::string>& lines) {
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
            if (event.What == UseEvent::Kind::Use && !FromOwnBody(event, m) &&
                Contains(event.Target, m)) {
                const bool layout = event.Body == nullptr;
                places.push_back(UsedBy(event) +
                                 std::string(layout ? "" : ReasonText(event.Reason)));
            }
        }
        AddPlaces(places, lines);
    }

    void AddCreations(std::size_t m, std::vector<std::string>& lines) const {
        const TypeId type = graph_.TypeOfContainer[model_.Members[m].Container];
        std::vector<std::string> places;
        for (const UseEvent& event : events_) {
            if (event.What != UseEvent::Kind::Create) {
                continue;
            }
            const auto& levels = graph_.Levels[event.Target];
            const bool below = std::any_of(levels.begin(), levels.end(), [&](const auto& level) {
                return std::find(level.begin(), level.end(), type) != level.end();
            });
            if (below) {
                const std::size_t created = graph_.Containers[event.Target].front();
                places.push_back(UsedBy(event) + " creates " + model_.Containers[created].Name);
            }
        }
        if (places.empty()) {
            lines.push_back("  the framework creates it by itself (a window or application class)");
        }
        AddPlaces(places, lines);
    }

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

    std::string WhyListed(std::size_t m) const {
        const Member& member = model_.Members[m];
        const bool ownBody = std::any_of(events_.begin(), events_.end(), [&](const UseEvent& e) {
            return e.What == UseEvent::Kind::Use && FromOwnBody(e, m) && Contains(e.Target, m);
        });
        return ListedReason(member, ownBody, !ownBody && NamedOutsideCode(member));
    }

    // Whether a layout (Begin ... End) or a #tag ViewBehavior block names the member.
    bool NamedOutsideCode(const Member& member) const {
        const std::string_view name = model_.Names.NameOf(member.Key);
        return std::any_of(outsideCode_.begin(), outsideCode_.end(), [&](const std::string& lines) {
            const std::vector<std::string_view> split = SplitLines(lines);
            return std::any_of(split.begin(), split.end(),
                               [&](std::string_view line) { return ContainsWord(line, name); });
        });
    }

    const PreciseProject& project_;
    std::span<const std::string> outsideCode_;
    const ProjectModel& model_;
    const TypeGraph graph_;
    const SymbolIndex index_;
    const ScopeFilter* scope_;
    std::vector<std::size_t> members_;
    std::vector<UseEvent> events_;
};

}  // namespace

std::string OutsideCodeLines(std::string_view text) {
    std::string kept;
    int layoutDepth = 0;
    bool inspector = false;
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view trimmed = Trim(line);
        const std::string_view tag = TagWord(trimmed);
        if (EqualsNoCase(tag, "viewbehavior")) {
            inspector = true;
        } else if (EqualsNoCase(tag, "endviewbehavior")) {
            inspector = false;
        } else if (StartsWithNoCase(trimmed, "begin ")) {
            ++layoutDepth;
        } else if (layoutDepth > 0 && EqualsNoCase(trimmed, "end")) {
            --layoutDepth;
        }
        if (inspector || layoutDepth > 0) {
            kept.append(trimmed);
            kept += '\n';
        }
    }
    return kept;
}

WhyReport ExplainMember(const PreciseProject& project, std::span<const std::string> outsideCode,
                        std::string_view name, const ScopeFilter* scope) {
    return Explainer(project, outsideCode, name, scope).Explain();
}

namespace {

// Takes a run's files into a project, to be explained instead of analysed, with the lines of
// each that name members outside the code.
class ProjectCollector final : public Analysis {
public:
    ProjectCollector(PreciseProject& project, std::vector<std::string>& outsideCode)
        : project_(project), outsideCode_(outsideCode) {}

    [[nodiscard]] std::unique_ptr<FileFacts> Examine(const CodeFile& file,
                                                     std::string text) const override {
        auto facts = std::make_unique<Read>();
        facts->OutsideCode = OutsideCodeLines(text);
        facts->File = ReadProjectFile(file, std::move(text));
        return facts;
    }
    void Add(CodeFile file, std::unique_ptr<FileFacts> facts) override {
        Read& read = static_cast<Read&>(*facts);
        project_.Add(std::move(file), std::move(read.File));
        outsideCode_.push_back(std::move(read.OutsideCode));
    }
    [[nodiscard]] RunEnd Finish(RunObserver& /*observer*/) override { return RunEnd::Completed; }

private:
    struct Read final : FileFacts {
        ProjectFile File;
        std::string OutsideCode;
    };

    PreciseProject& project_;
    std::vector<std::string>& outsideCode_;
};

}  // namespace

WhyReport ExplainMemberInFolder(const FileSystem& fs, const std::string& folder,
                                std::string_view name, const ScopeRules& scope) {
    ScopeFilter filter(scope);
    PreciseProject project;
    std::vector<std::string> outsideCode;
    ProjectCollector collector(project, outsideCode);
    SilentObserver silent;
    RunResult read = ReadProject(fs, folder, filter, collector, silent);
    WhyReport report = ExplainMember(project, outsideCode, name, &filter);
    report.UnreadFiles = std::move(read.UnreadFiles);
    return report;
}

}  // namespace sweepwell::precise
