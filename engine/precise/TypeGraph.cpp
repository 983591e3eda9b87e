/*
 * Builds the graph of a model's types: containers with the same key become one type, and the
 * relations between types follow from the superclass and interface names those containers list.
 * Build works in a fixed order: type ids, then the superclass levels of every type, and only then
 * interfaces and relatives, which read the levels of other types. A name that no container bears
 * is kept as an outside ancestor. The result is moved out at the end, so one builder serves one
 * Build.
 */
#include "TypeGraph.h"

#include <algorithm>

namespace sweepwell::precise {
namespace {

// Superclass levels followed per type; bounds the graph's size on damaged input.
constexpr std::size_t kMaxDepth = 64;

// For lists of names and of types alike (both are 32-bit ids).
void SortUnique(std::vector<std::uint32_t>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

class GraphBuilder {
public:
    explicit GraphBuilder(const ProjectModel& model) : model_(model) {}

    TypeGraph Build() {
        AddTypes();
        const std::size_t count = graph_.Name.size();
        graph_.Levels.resize(count);
        graph_.LeavesProject.assign(count, false);
        graph_.OutsideAncestors.resize(count);
        graph_.ProjectInterfaces.resize(count);
        graph_.FrameworkInterface.assign(count, false);
        graph_.IsA.resize(count);
        graph_.Descendants.resize(count);
        // The start value count is no type's id, so nothing counts as seen at first. Stamping with
        // t saves clearing the list for each type.
        std::vector<std::size_t> seenStamp(count, count);  // seenStamp[t] == u: t seen for u
        for (TypeId t = 0; t < count; ++t) {
            AddLevels(t, seenStamp);
        }
        // A separate loop, because AddInterfaces reads the levels of the interfaces it meets, and
        // their ids may be higher than t.
        for (TypeId t = 0; t < count; ++t) {
            AddInterfaces(t);
            AddRelatives(t);
        }
        // A type can be entered twice below the same interface: an interface that extends another
        // reaches it both as a level and as a project interface.
        for (auto& descendants : graph_.Descendants) {
            SortUnique(descendants);
        }
        return std::move(graph_);
    }

private:
    void AddTypes() {
        graph_.TypeOfName.assign(model_.Names.Size(), kNoType);
        graph_.TypeOfContainer.resize(model_.Containers.size());
        for (std::size_t c = 0; c < model_.Containers.size(); ++c) {
            const Container& container = model_.Containers[c];
            // The first container of a name creates the type and later ones join it. The key
            // indexes a table as long as the model's name list, so it must be a valid id there.
            TypeId& type = graph_.TypeOfName[container.Key];
            if (type == kNoType) {
                type = static_cast<TypeId>(graph_.Name.size());
                graph_.Name.push_back(container.Key);
                graph_.Containers.emplace_back();
                graph_.IsLayout.push_back(false);
                graph_.IsModule.push_back(false);
                graph_.IsInterface.push_back(false);
            }
            graph_.Containers[type].push_back(c);
            graph_.TypeOfContainer[c] = type;
            // One container of the kind is enough, so a type can carry several of these marks at
            // once.
            graph_.IsLayout[type] =
                graph_.IsLayout[type] || container.Kind == ContainerKind::Layout;
            graph_.IsModule[type] =
                graph_.IsModule[type] || container.Kind == ContainerKind::Module;
            graph_.IsInterface[type] =
                graph_.IsInterface[type] || container.Kind == ContainerKind::Interface;
        }
    }

    // The names a type builds on: superclasses, and for an interface the interfaces it extends.
    template <typename Visit>
    void ForEachParentName(TypeId type, Visit visit) const {
        for (const std::size_t c : graph_.Containers[type]) {
            const Container& container = model_.Containers[c];
            for (const NameId name : container.Supers) {
                visit(name);
            }
            if (container.Kind == ContainerKind::Interface) {
                for (const NameId name : container.Interfaces) {
                    visit(name);
                }
            }
        }
    }

    // Walks upwards breadth first, so a type reached by two paths stays at its nearest level. For
    // C under B under A the levels become {C}, {B}, {A} and an empty one, which ends the loop and
    // is then removed.
    void AddLevels(TypeId t, std::vector<std::size_t>& seenStamp) {
        auto& levels = graph_.Levels[t];
        levels.push_back({t});
        seenStamp[t] = t;
        while (!levels.back().empty()) {
            if (levels.size() > kMaxDepth) {
                // Deeper than any real class tree: treat the rest as outside the project, which
                // can only keep members, never report one more.
                graph_.LeavesProject[t] = true;
                // The pop_back after the loop removes the last level. Without this empty one it
                // would drop a real level.
                levels.push_back({});
                break;
            }
            std::vector<TypeId> next;
            for (const TypeId a : levels.back()) {
                ForEachParentName(a, [&](NameId name) {
                    const TypeId parent = graph_.TypeNamed(name);
                    if (parent == kNoType) {
                        graph_.LeavesProject[t] = true;
                        // The same name may be added several times here; AddInterfaces sorts the
                        // list and removes repeats.
                        graph_.OutsideAncestors[t].push_back(name);
                    } else if (seenStamp[parent] != t) {
                        // Stamped when queued, so two parents in one level cannot queue it twice.
                        // In a cycle A, B, A the start is already stamped and the walk ends after
                        // B.
                        seenStamp[parent] = t;
                        next.push_back(parent);
                    }
                });
            }
            levels.push_back(std::move(next));
        }
        levels.pop_back();
    }

    void AddInterfaces(TypeId t) {
        for (const auto& level : graph_.Levels[t]) {
            for (const TypeId a : level) {
                for (const std::size_t c : graph_.Containers[a]) {
                    for (const NameId name : model_.Containers[c].Interfaces) {
                        const TypeId target = graph_.TypeNamed(name);
                        if (target == kNoType) {
                            graph_.FrameworkInterface[t] = true;
                            graph_.OutsideAncestors[t].push_back(name);
                            continue;
                        }
                        for (const auto& interfaceLevel : graph_.Levels[target]) {
                            for (const TypeId i : interfaceLevel) {
                                graph_.ProjectInterfaces[t].push_back(i);
                            }
                        }
                        const auto& outside = graph_.OutsideAncestors[target];
                        graph_.OutsideAncestors[t].insert(graph_.OutsideAncestors[t].end(),
                                                          outside.begin(), outside.end());
                    }
                }
            }
        }
        SortUnique(graph_.ProjectInterfaces[t]);
        SortUnique(graph_.OutsideAncestors[t]);
    }

    void AddRelatives(TypeId t) {
        std::vector<NameId>& isA = graph_.IsA[t];
        isA = graph_.OutsideAncestors[t];
        for (const auto& level : graph_.Levels[t]) {
            for (const TypeId a : level) {
                isA.push_back(graph_.Name[a]);
            }
        }
        for (const TypeId i : graph_.ProjectInterfaces[t]) {
            isA.push_back(graph_.Name[i]);
        }
        // Is() searches this list by halves and relies on its order.
        SortUnique(isA);
        // Starts at 1, since level 0 is the type itself and a type is not its own descendant.
        for (std::size_t level = 1; level < graph_.Levels[t].size(); ++level) {
            for (const TypeId a : graph_.Levels[t][level]) {
                graph_.Descendants[a].push_back(t);
            }
        }
        for (const TypeId i : graph_.ProjectInterfaces[t]) {
            // An interface can find itself here when interfaces extend each other in a circle.
            if (i != t) {
                graph_.Descendants[i].push_back(t);
            }
        }
        for (const NameId name : graph_.OutsideAncestors[t]) {
            // Types are visited by rising id and their outside names are already unique, so these
            // lists come out sorted and without repeats.
            graph_.OutsideDescendants[name].push_back(t);
        }
    }

    const ProjectModel& model_;
    TypeGraph graph_;
};

}  // namespace

// True for the type's own name too. The type must be a real id, since kNoType would index past the
// end.
bool TypeGraph::Is(TypeId type, NameId name) const {
    return std::binary_search(IsA[type].begin(), IsA[type].end(), name);
}

TypeGraph BuildTypeGraph(const ProjectModel& model) {
    return GraphBuilder(model).Build();
}

}  // namespace sweepwell::precise
