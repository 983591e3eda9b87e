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

    std::vector<bool> Decide() {
        const std::size_t count = model_.Members.size();
        used_.assign(count, false);
        state_.assign(count, State::Open);
        for (std::size_t m = 0; m < count; ++m) {
            Used(m);
        }
        return used_;
    }

  private:
    enum class State { Open, Deciding, Decided };

    bool Used(std::size_t m) {
        if (state_[m] == State::Decided) {
            return used_[m];
        }
        if (state_[m] == State::Deciding) {
            return false;  // a cycle in damaged input
        }
        state_[m] = State::Deciding;
        const bool used = UsedDirectly(m) || UsedThroughOverride(m) || UsedThroughInterface(m);
        used_[m] = used;
        state_[m] = State::Decided;
        return used;
    }

    bool UsedDirectly(std::size_t m) const {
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

    // The nearest project superclass that declares the same name decides.
    bool UsedThroughOverride(std::size_t m) {
        const Member& member = model_.Members[m];
        if (member.Kind != MemberKind::Method) {
            return false;
        }
        const auto& levels = graph_.Levels[member.Container];
        for (std::size_t level = 1; level < levels.size(); ++level) {
            bool found = false;
            for (const std::size_t c : levels[level]) {
                for (const std::size_t overridden : graph_.MembersIn(model_, c, member.Key)) {
                    found = true;
                    if (model_.Members[overridden].Kind == MemberKind::Method && Used(overridden)) {
                        return true;
                    }
                }
            }
            if (found) {
                return false;
            }
        }
        return false;
    }

    bool UsedThroughInterface(std::size_t m) {
        const Member& member = model_.Members[m];
        if (member.Kind != MemberKind::Method) {
            return false;
        }
        for (const std::size_t i : graph_.ProjectInterfaces[member.Container]) {
            for (const std::size_t declared : graph_.MembersIn(model_, i, member.Key)) {
                if (Used(declared)) {
                    return true;
                }
            }
        }
        return false;
    }

    const ProjectModel& model_;
    const ContainerGraph& graph_;
    const References& references_;
    std::vector<bool> used_;
    std::vector<State> state_;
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
