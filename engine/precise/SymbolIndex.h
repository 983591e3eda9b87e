#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FlatIndex.h"
#include "ProjectModel.h"
#include "SetsByName.h"
#include "TypeGraph.h"

namespace sweepwell::precise {

// A set of members that one reference reaches together: the members of one name and one
// parameter list in one container, in one type (all containers of that name), among the
// modules' members, among the extension methods, or, for a receiver of unknown type, of one
// name and one arity anywhere.
using SetId = std::uint32_t;

// How many values a method takes. An extension method called as receiver.Name takes one fewer
// than it declares.
struct Arity {
    static constexpr std::uint32_t kAny = static_cast<std::uint32_t>(-1);
    std::uint32_t Min = 0;
    std::uint32_t Max = 0;  // kAny after a ParamArray
    bool Assigns = false;   // the last one comes from the right of "="
};

[[nodiscard]] Arity ArityOf(std::span<const Parameter> parameters, bool asExtension);

// An extension method: a module method whose first parameter is Extends.
[[nodiscard]] bool IsExtension(const ProjectModel& model, const Member& member);

// Built once from the model and the type graph; the resolver and the usage rules share it.
class SymbolIndex {
public:
    SymbolIndex(const ProjectModel& model, const TypeGraph& graph);

    [[nodiscard]] const ProjectModel& Model() const { return model_; }
    [[nodiscard]] const TypeGraph& Graph() const { return graph_; }

    // The members of that name in one container, a set per parameter list.
    [[nodiscard]] SetRange InContainer(std::size_t container, NameId name) const;
    // The members of that name in the containers of one type, a set per parameter list.
    [[nodiscard]] SetRange InType(TypeId type, NameId name) const;
    // The module members of that name, a set per parameter list.
    [[nodiscard]] SetRange InModules(NameId name) const;
    // The extension methods of that name, a set per parameter list (receiver included).
    [[nodiscard]] SetRange Extensions(NameId name) const;
    // Every member of that name, a set per kind and arity: what a receiver of unknown type
    // can reach.
    [[nodiscard]] SetRange Everywhere(NameId name) const;

    [[nodiscard]] std::span<const std::uint32_t> Members(SetId set) const;
    // A member of the set: every member of a set but the arity sets has its parameter list.
    [[nodiscard]] const Member& Representative(SetId set) const;
    [[nodiscard]] std::size_t SetCount() const { return sets_.size(); }

    // Equal for members whose parameter lists take the same types in the same way.
    [[nodiscard]] std::uint32_t SignatureOf(std::size_t member) const {
        return signatureOf_[member];
    }
    // Signatures are numbered from 0 up to this.
    [[nodiscard]] std::size_t SignatureCount() const { return signatureCount_; }
    // Whether the member's container has another method of its name.
    [[nodiscard]] bool HasOverloads(std::size_t member) const;
    // How many values the method takes.
    [[nodiscard]] Arity ArityOf(const Member& method, bool asExtension) const {
        return precise::ArityOf(model_.ParametersOf(method), asExtension);
    }

    // The type of a layout's control, or kNoName.
    [[nodiscard]] NameId ControlType(std::size_t container, NameId control) const;
    // A control of that name in some container of the type: its type, or kNoName.
    [[nodiscard]] NameId ControlTypeIn(TypeId type, NameId control) const;
    // Whether some container of the type declares the name as a constant, enumeration or
    // structure.
    [[nodiscard]] bool DeclaresOtherName(TypeId type, NameId name) const;
    // Whether some container anywhere does.
    [[nodiscard]] bool IsOtherName(NameId name) const;
    // Whether the project declares a container or member of that name.
    [[nodiscard]] bool NamesSomething(NameId name) const {
        return graph_.TypeNamed(name) != kNoType || !Everywhere(name).Empty();
    }

private:
    struct MemberSet {
        std::uint32_t First = 0;  // into setMembers_
        std::uint32_t Count = 0;
    };
    struct Entry {
        std::uint64_t Key = 0;
        std::uint64_t Detail = 0;  // a signature, or a kind and arity
        std::uint32_t Member = 0;
    };

    void AssignSignatures();
    // Groups entries into sets by (key, detail); gives each key and its range to onKey.
    template <typename OnKey>
    void AddSets(std::vector<Entry>& entries, OnKey&& onKey);

    const ProjectModel& model_;
    const TypeGraph& graph_;
    std::vector<MemberSet> sets_;
    std::vector<std::uint32_t> setMembers_;
    std::vector<std::uint32_t> signatureOf_;
    std::size_t signatureCount_ = 0;
    SetsByOwnerAndName inContainer_;
    SetsByOwnerAndName inType_;
    SetsByName inModules_;
    SetsByName extensions_;
    SetsByName everywhere_;
    FlatIndex controls_;    // (container, control) to type
    FlatIndex otherNames_;  // (type, name) present, and (kNoType, name)
};

}  // namespace sweepwell::precise
