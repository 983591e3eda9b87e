#include "UsageRules.h"

#include <algorithm>

#include "Words.h"

namespace sweepwell::precise {
namespace {

// Framework classes whose subclasses the framework creates by itself.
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

class Rules {
public:
    Rules(const SymbolIndex& index, const References& references)
        : index_(index),
          model_(index.Model()),
          graph_(index.Graph()),
          references_(references),
          count_(model_.Members.size()) {}

    std::vector<MemberUsage> Decide() {
        FindReferenced();
        FindCreated();
        usage_.assign(count_, MemberUsage{});
        for (std::size_t m = 0; m < count_; ++m) {
            usage_[m].Cause = CauseOnItsOwn(m);
        }
        BuildLinks();
        Spread();
        return std::move(usage_);
    }

private:
    // A member of a set that something refers to is used, unless every reference comes from
    // the member's own body.
    void FindReferenced() {
        referenced_.assign(count_, false);
        for (SetId set = 0; set < index_.SetCount(); ++set) {
            const std::int64_t source = references_.SetSources[set];
            if (source == References::kNoSource) {
                continue;
            }
            for (const std::uint32_t m : index_.Members(set)) {
                if (source != static_cast<std::int64_t>(m)) {
                    referenced_[m] = true;
                }
            }
        }
    }

    // Types with an instance: created ones, the framework's own, and their superclasses.
    void FindCreated() {
        const std::size_t types = graph_.Name.size();
        frameworkCreates_.assign(types, false);
        createdOrBelow_.assign(types, false);
        for (TypeId t = 0; t < types; ++t) {
            frameworkCreates_[t] =
                graph_.IsLayout[t] ||
                std::any_of(
                    graph_.OutsideAncestors[t].begin(), graph_.OutsideAncestors[t].end(),
                    [&](NameId name) { return IsCreatedByFramework(model_.Names.NameOf(name)); });
            if (references_.Created[t] || frameworkCreates_[t]) {
                for (const auto& level : graph_.Levels[t]) {
                    for (const TypeId a : level) {
                        createdOrBelow_[a] = true;
                    }
                }
            }
        }
    }

    UseCause CauseOnItsOwn(std::size_t m) const {
        const Member& member = model_.Members[m];
        const Container& container = model_.Containers[member.Container];
        const TypeId type = graph_.TypeOfContainer[member.Container];
        const Keyword keyword = KeywordOf(member.Key);
        if (keyword != Keyword::None) {
            return UseCause::ReservedName;
        }
        if (IsConventionName(model_.Names.NameOf(member.Key))) {
            return UseCause::Convention;
        }
        const bool plainClass =
            container.Kind == ContainerKind::Class || container.Kind == ContainerKind::Layout;
        if (member.Key == WordId("constructor") && member.Kind == MemberKind::Method) {
            if (member.Shared || !plainClass) {
                return UseCause::Convention;
            }
            if (referenced_[m]) {
                return UseCause::Referenced;
            }
            return frameworkCreates_[type] && index_.ArityOf(member, false).Min == 0
                       ? UseCause::FrameworkCreates
                       : UseCause::Unused;
        }
        if (member.Key == WordId("destructor") && member.Kind == MemberKind::Method) {
            if (!plainClass) {
                return UseCause::Convention;
            }
            return createdOrBelow_[type] ? UseCause::Created : UseCause::Unused;
        }
        if (referenced_[m]) {
            return UseCause::Referenced;
        }
        if (member.Kind != MemberKind::Method) {
            return UseCause::Unused;
        }
        if (member.Handles) {
            return UseCause::Handles;
        }
        if (references_.OverridesFramework[m]) {
            return UseCause::FrameworkOverride;
        }
        if (member.Access == AccessLevel::Public && !member.Shared &&
            graph_.FrameworkInterface[type]) {
            return UseCause::FrameworkInterface;
        }
        return IsIntrospectedTest(member, type) ? UseCause::IntrospectedTest : UseCause::Unused;
    }

    bool IsIntrospectedTest(const Member& member, TypeId type) const {
        if (member.Access != AccessLevel::Public ||
            !model_.Names.NameOf(member.Key).ends_with("test") || !references_.Created[type]) {
            return false;
        }
        const auto& names = graph_.IsA[type];
        return std::any_of(names.begin(), names.end(), [&](NameId name) {
            return name != graph_.Name[type] && model_.Names.NameOf(name).ends_with("testgroup");
        });
    }

    // --- Links ---------------------------------------------------------------------------
    // Uses spread along "if this one is used, so is that one" links between members, through
    // hubs for sets: "some member of the set is used" (an overridden or implemented method in
    // every container of its type's name) and "every member of the set" (what Super reaches).

    void BuildLinks() {
        hubOfSet_.assign(index_.SetCount(), kNone);
        allHubOfSet_.assign(index_.SetCount(), kNone);
        nodeCount_ = count_;
        for (std::size_t m = 0; m < count_; ++m) {
            const Member& member = model_.Members[m];
            if (member.Kind != MemberKind::Method || member.Key == WordId("constructor") ||
                member.Key == WordId("destructor")) {
                continue;
            }
            const SetId overridden = Overridden(m);
            if (overridden != kNone) {
                AddLink(AnyOfHub(overridden), m, UseCause::Overrides);
            }
            const TypeId type = graph_.TypeOfContainer[member.Container];
            for (const TypeId i : graph_.ProjectInterfaces[type]) {
                // The compiler holds an implementation to its interface's method: one of the
                // same name and arity is it, even where the types are spelled otherwise.
                SetId declared = SameSignatureIn(i, m);
                if (declared == kNone) {
                    declared = SameArityIn(i, m);
                }
                if (declared != kNone) {
                    AddLink(AnyOfHub(declared), m, UseCause::Implements);
                }
            }
        }
        for (const auto& [override, overridden] : references_.SuperCalls) {
            AddLink(override, AllOfHub(overridden), UseCause::ExtendedBySuper);
        }
    }

    // The set of the method's parameter list in the nearest project superclass that has it.
    SetId Overridden(std::size_t m) const {
        const TypeId type = graph_.TypeOfContainer[model_.Members[m].Container];
        const auto& levels = graph_.Levels[type];
        for (std::size_t level = 1; level < levels.size(); ++level) {
            for (const TypeId t : levels[level]) {
                const SetId found = SameSignatureIn(t, m);
                if (found != kNone) {
                    return found;
                }
            }
        }
        return kNone;
    }

    SetId SameSignatureIn(TypeId type, std::size_t m) const {
        const SetRange range = index_.InType(type, model_.Members[m].Key);
        for (SetId set = range.First; set < range.End(); ++set) {
            const std::uint32_t first = index_.Members(set)[0];
            if (model_.Members[first].Kind == MemberKind::Method &&
                index_.SignatureOf(first) == index_.SignatureOf(m)) {
                return set;
            }
        }
        return kNone;
    }

    SetId SameArityIn(TypeId type, std::size_t m) const {
        const Arity arity = index_.ArityOf(model_.Members[m], false);
        const SetRange range = index_.InType(type, model_.Members[m].Key);
        for (SetId set = range.First; set < range.End(); ++set) {
            const Member& declared = index_.Representative(set);
            const Arity other = index_.ArityOf(declared, false);
            if (declared.Kind == MemberKind::Method && other.Min == arity.Min &&
                other.Max == arity.Max) {
                return set;
            }
        }
        return kNone;
    }

    std::uint32_t AnyOfHub(SetId set) {
        if (hubOfSet_[set] == kNone) {
            hubOfSet_[set] = nodeCount_++;
            for (const std::uint32_t m : index_.Members(set)) {
                AddLink(m, hubOfSet_[set], UseCause::Unused);
            }
        }
        return hubOfSet_[set];
    }

    std::uint32_t AllOfHub(SetId set) {
        if (allHubOfSet_[set] == kNone) {
            allHubOfSet_[set] = nodeCount_++;
            for (const std::uint32_t m : index_.Members(set)) {
                AddLink(allHubOfSet_[set], m, UseCause::ExtendedBySuper);
            }
        }
        return allHubOfSet_[set];
    }

    void AddLink(std::size_t from, std::size_t to, UseCause cause) {
        links_.push_back(
            Link{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to), cause});
    }

    // From the members used on their own along the links; each node is visited once, so link
    // cycles end. A hub passes on the member that reached it.
    void Spread() {
        std::sort(links_.begin(), links_.end(),
                  [](const Link& a, const Link& b) { return a.From < b.From; });
        std::vector<std::uint32_t> firstLink(nodeCount_ + 1, 0);
        for (const Link& link : links_) {
            ++firstLink[link.From + 1];
        }
        for (std::size_t n = 0; n < nodeCount_; ++n) {
            firstLink[n + 1] += firstLink[n];
        }
        std::vector<bool> reached(nodeCount_, false);
        std::vector<std::uint32_t> origin(nodeCount_, MemberUsage::kNoVia);  // a hub's member
        std::vector<std::uint32_t> pending;
        for (std::uint32_t m = 0; m < count_; ++m) {
            if (usage_[m].Used()) {
                reached[m] = true;
                pending.push_back(m);
            }
        }
        while (!pending.empty()) {
            const std::uint32_t node = pending.back();
            pending.pop_back();
            const std::uint32_t via = node < count_ ? node : origin[node];
            for (std::uint32_t l = firstLink[node]; l < firstLink[node + 1]; ++l) {
                const Link& link = links_[l];
                if (reached[link.To]) {
                    continue;
                }
                reached[link.To] = true;
                if (link.To < count_) {
                    usage_[link.To] = MemberUsage{link.Cause, via};
                } else {
                    origin[link.To] = via;
                }
                pending.push_back(link.To);
            }
        }
    }

    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    struct Link {
        std::uint32_t From = 0;
        std::uint32_t To = 0;
        UseCause Cause = UseCause::Unused;
    };

    const SymbolIndex& index_;
    const ProjectModel& model_;
    const TypeGraph& graph_;
    const References& references_;
    std::size_t count_;
    std::vector<bool> referenced_;
    std::vector<bool> frameworkCreates_;
    std::vector<bool> createdOrBelow_;
    std::vector<MemberUsage> usage_;
    std::vector<std::uint32_t> hubOfSet_;
    std::vector<std::uint32_t> allHubOfSet_;
    std::uint32_t nodeCount_ = 0;
    std::vector<Link> links_;
};

}  // namespace

bool IsConventionName(std::string_view key) {
    return key.starts_with("_") || key.starts_with("operator_") || key == "clone" ||
           key == "tostring";
}

std::vector<MemberUsage> DecideUsedMembers(const SymbolIndex& index, const References& references) {
    return Rules(index, references).Decide();
}

}  // namespace sweepwell::precise
