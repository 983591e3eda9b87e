#include "UsageRules.h"

#include <algorithm>
#include <string_view>

namespace sweepwell::precise {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

class Rules {
public:
    Rules(const ProjectModel& model, const ContainerGraph& graph, const References& references)
        : model_(model), graph_(graph), references_(references) {}

    // Uses spread along "if this one is used, so is that one" links, from the members used
    // on their own; each member is visited once, so link cycles end.
    std::vector<bool> Decide() {
        const std::size_t count = model_.Members.size();
        std::vector<std::vector<std::size_t>> implies(count);
        for (std::size_t m = 0; m < count; ++m) {
            for (const std::size_t overridden : Overridden(m)) {
                implies[overridden].push_back(m);
            }
            for (const std::size_t declared : Implemented(m)) {
                implies[declared].push_back(m);
            }
        }
        for (const auto& [override, overridden] : references_.SuperCalls) {
            implies[override].push_back(overridden);
        }

        std::vector<bool> used(count, false);
        std::vector<std::size_t> pending;
        for (std::size_t m = 0; m < count; ++m) {
            if (UsedOnItsOwn(m)) {
                used[m] = true;
                pending.push_back(m);
            }
        }
        while (!pending.empty()) {
            const std::size_t m = pending.back();
            pending.pop_back();
            for (const std::size_t next : implies[m]) {
                if (!used[next]) {
                    used[next] = true;
                    pending.push_back(next);
                }
            }
        }
        return used;
    }

private:
    bool UsedOnItsOwn(std::size_t m) const {
        const Member& member = model_.Members[m];
        if (references_.Referenced[m] || IsSpecialMemberName(member.Key)) {
            return true;
        }
        if (member.Kind != MemberKind::Method) {
            return false;
        }
        const bool publicInstance = member.Access == "Public" && !member.Shared;
        return member.Handles || references_.OverridesFramework[m] ||
               (publicInstance && graph_.FrameworkInterface[member.Container]) ||
               IsIntrospectedTest(member);
    }

    bool IsIntrospectedTest(const Member& member) const {
        if (member.Access != "Public" || !EndsWith(member.Key, "test") ||
            !references_.Instantiated[member.Container]) {
            return false;
        }
        const auto& ancestors = graph_.AncestorNames[member.Container];
        return std::any_of(ancestors.begin(), ancestors.end(),
                           [](const std::string& name) { return EndsWith(name, "testgroup"); });
    }

    // The methods of that name in the nearest project superclass that declares the name.
    std::vector<std::size_t> Overridden(std::size_t m) const {
        const Member& member = model_.Members[m];
        std::vector<std::size_t> found;
        if (member.Kind != MemberKind::Method) {
            return found;
        }
        const auto& levels = graph_.Levels[member.Container];
        for (std::size_t level = 1; level < levels.size() && found.empty(); ++level) {
            for (const std::size_t c : levels[level]) {
                for (const std::size_t other : graph_.MembersIn(model_, c, member.Key)) {
                    if (model_.Members[other].Kind == MemberKind::Method) {
                        found.push_back(other);
                    }
                }
            }
        }
        return found;
    }

    // The methods of that name in the project interfaces the member's class implements.
    std::vector<std::size_t> Implemented(std::size_t m) const {
        const Member& member = model_.Members[m];
        std::vector<std::size_t> found;
        if (member.Kind != MemberKind::Method) {
            return found;
        }
        for (const std::size_t i : graph_.ProjectInterfaces[member.Container]) {
            for (const std::size_t declared : graph_.MembersIn(model_, i, member.Key)) {
                found.push_back(declared);
            }
        }
        return found;
    }

    const ProjectModel& model_;
    const ContainerGraph& graph_;
    const References& references_;
};

}  // namespace

bool IsSpecialMemberName(std::string_view key) {
    if (key.starts_with("_") || key.starts_with("operator_")) {
        return true;
    }
    for (const std::string_view name : {"constructor", "destructor", "clone", "tostring"}) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

std::vector<bool> DecideUsedMembers(const ProjectModel& model, const ContainerGraph& graph,
                                    const References& references) {
    return Rules(model, graph, references).Decide();
}

}  // namespace sweepwell::precise
