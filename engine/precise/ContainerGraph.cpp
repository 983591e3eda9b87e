/*
 * Turns the parent and interface names in a project model into container indices, so that
 * inheritance questions become lookups. BuildContainerGraph indexes containers and members by
 * name, walks each container's parents breadth-first into Levels, and then reuses those Levels to
 * collect interfaces. MembersIn answers from the finished name index. The stored indices refer to
 * the model the graph was built from, so the two must be used together.
 */
#include "ContainerGraph.h"

#include "IdentifierText.h"

namespace sweepwell::precise {
namespace {

// Superclass levels followed per container; bounds the graph's size on damaged input.
constexpr std::size_t kMaxDepth = 64;

// An interface builds on interfaces, so both lists count as its parents. The names are looked up
// as they stand, so they must already be lower-cased like the keys of ByName.
std::vector<std::string> ParentNames(const Container& container) {
    std::vector<std::string> names = container.Supers;
    if (container.Kind == ContainerKind::Interface) {
        names.insert(names.end(), container.Interfaces.begin(), container.Interfaces.end());
    }
    return names;
}

}  // namespace

std::vector<std::size_t> ContainerGraph::MembersIn(const ProjectModel& model, std::size_t container,
                                                   std::string_view key) const {
    // The key is compared as given and must be spelled like Member.Key. An unknown key gives an
    // empty list.
    std::vector<std::size_t> found;
    const auto named = MembersByName.find(std::string(key));
    if (named != MembersByName.end()) {
        for (const std::size_t member : named->second) {
            if (model.Members[member].Container == container) {
                found.push_back(member);
            }
        }
    }
    return found;
}

ContainerGraph BuildContainerGraph(const ProjectModel& model) {
    ContainerGraph graph;
    const std::size_t count = model.Containers.size();
    for (std::size_t c = 0; c < count; ++c) {
        graph.ByName[LowerName(model.Containers[c].Name)].push_back(c);
    }
    for (std::size_t m = 0; m < model.Members.size(); ++m) {
        graph.MembersByName[model.Members[m].Key].push_back(m);
    }

    graph.Levels.resize(count);
    graph.LeavesProject.assign(count, false);
    graph.AncestorNames.resize(count);
    // No container has the index count, so nothing starts as seen, and the stamps need no clearing
    // between containers.
    std::vector<std::size_t> seenStamp(count, count);  // seenStamp[a] == c: a seen for c
    for (std::size_t c = 0; c < count; ++c) {
        auto& levels = graph.Levels[c];
        levels.push_back({c});
        seenStamp[c] = c;
        while (!levels.back().empty()) {
            if (levels.size() > kMaxDepth) {
                // Deeper than any real class tree: treat the rest as outside the project, which
                // can only keep members, never report one more.
                graph.LeavesProject[c] = true;
                // Levels 0 to 64 are filled at this point. The pop after the loop removes one
                // level, so without this empty one the deepest filled level would be lost.
                levels.push_back({});
                break;
            }
            std::vector<std::size_t> next;
            for (const std::size_t a : levels.back()) {
                for (const std::string& name : ParentNames(model.Containers[a])) {
                    // Recorded before the lookup, so outside names are included; a name reached by
                    // two paths is listed twice.
                    graph.AncestorNames[c].push_back(name);
                    const auto found = graph.ByName.find(name);
                    if (found == graph.ByName.end()) {
                        graph.LeavesProject[c] = true;
                        continue;
                    }
                    for (const std::size_t parent : found->second) {
                        if (seenStamp[parent] != c) {
                            seenStamp[parent] = c;
                            next.push_back(parent);
                        }
                    }
                }
            }
            levels.push_back(std::move(next));
        }
        levels.pop_back();
    }

    graph.ProjectInterfaces.resize(count);
    graph.FrameworkInterface.assign(count, false);
    // Needs Levels complete for every container, since an interface may come later in the model
    // than its implementer. Two interfaces built on one base list that base twice.
    for (std::size_t c = 0; c < count; ++c) {
        for (const auto& level : graph.Levels[c]) {
            for (const std::size_t a : level) {
                for (const std::string& name : model.Containers[a].Interfaces) {
                    const auto found = graph.ByName.find(name);
                    if (found == graph.ByName.end()) {
                        graph.FrameworkInterface[c] = true;
                        continue;
                    }
                    for (const std::size_t target : found->second) {
                        for (const auto& interfaceLevel : graph.Levels[target]) {
                            for (const std::size_t i : interfaceLevel) {
                                graph.ProjectInterfaces[c].push_back(i);
                            }
                        }
                    }
                }
            }
        }
    }
    return graph;
}

}  // namespace sweepwell::precise
