/*
 * Groups the model's members into numbered sets and tells, by name, which sets a reference can
 * reach. The constructor first numbers every member's parameter list, then fills one vector of
 * entries five times and hands it to AddSets, which sorts it, appends to the shared sets_ and
 * setMembers_ and gives each key its range. One key's sets are appended together, so a lookup
 * needs only a first id and a count. Tables of controls and of other declared names come last.
 * After construction the lookups only read.
 */
#include "SymbolIndex.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "Words.h"

namespace sweepwell::precise {
namespace {

// Properties take any call shape: an array is indexed, a value assigned.
constexpr std::uint64_t kPropertyDetail = static_cast<std::uint64_t>(-2);

// Packs an arity into one number so that equal arities sort together: Min from bit 33, Max in bits
// 1 to 32, Assigns in bit 0. One required and one optional parameter give (1 << 33) | (2 << 1).
std::uint64_t ArityDetail(const ProjectModel& model, const Member& member, bool asExtension) {
    if (member.Kind != MemberKind::Method) {
        return kPropertyDetail;
    }
    const Arity arity = ArityOf(model.ParametersOf(member), asExtension);
    return (static_cast<std::uint64_t>(arity.Min) << 33U) |
           (static_cast<std::uint64_t>(arity.Max) << 1U) | (arity.Assigns ? 1U : 0U);
}

}  // namespace

// Min ends as the position of the last required parameter, not as a count of required ones: (a,
// Optional b) gives 1 to 2, while (a, Optional b, c) gives 3 to 3. A ParamArray leaves Min as it
// stands and lifts the upper limit.
Arity ArityOf(std::span<const Parameter> parameters, bool asExtension) {
    Arity arity;
    const std::size_t skip = asExtension && !parameters.empty() ? 1 : 0;
    for (std::size_t k = skip; k < parameters.size(); ++k) {
        const Parameter& parameter = parameters[k];
        if (parameter.ParamArray) {
            arity.Max = Arity::kAny;
            return arity;
        }
        ++arity.Max;
        if (!parameter.Optional) {
            arity.Min = arity.Max;
        }
        arity.Assigns = arity.Assigns || parameter.Assigns;
    }
    return arity;
}

// The count is tested before the parameter is read, since FirstParameter points at nothing of this
// member's when it has none.
bool IsExtension(const ProjectModel& model, const Member& member) {
    return member.Kind == MemberKind::Method && member.ParameterCount > 0 &&
           model.Parameters[member.FirstParameter].Extends &&
           model.Containers[member.Container].Kind == ContainerKind::Module;
}

SymbolIndex::SymbolIndex(const ProjectModel& model, const TypeGraph& graph)
    : model_(model), graph_(graph) {
    // Must come first: the entries below read signatureOf_.
    AssignSignatures();
    const std::size_t count = model.Members.size();
    std::vector<Entry> entries;
    entries.reserve(count);

    for (std::size_t m = 0; m < count; ++m) {
        const Member& member = model.Members[m];
        // The owner goes in the upper half of the key and the name in the lower, which is how the
        // callback below takes them apart again.
        entries.push_back(
            Entry{FlatIndex::Pair(static_cast<std::uint32_t>(member.Container), member.Key),
                  signatureOf_[m], static_cast<std::uint32_t>(m)});
    }
    AddSets(entries, [&](std::uint64_t key, SetRange range) {
        inContainer_.Add(static_cast<std::uint32_t>(key >> 32U), static_cast<NameId>(key), range);
    });
    inContainer_.Index(model.Names.Size());

    for (std::size_t m = 0; m < count; ++m) {
        const Member& member = model.Members[m];
        // Containers of one name share a type and so a key here, which merges their members of
        // equal signature into one set.
        entries.push_back(
            Entry{FlatIndex::Pair(graph.TypeOfContainer[member.Container], member.Key),
                  signatureOf_[m], static_cast<std::uint32_t>(m)});
    }
    AddSets(entries, [&](std::uint64_t key, SetRange range) {
        inType_.Add(static_cast<std::uint32_t>(key >> 32U), static_cast<NameId>(key), range);
    });
    inType_.Index(model.Names.Size());

    for (std::size_t m = 0; m < count; ++m) {
        const Member& member = model.Members[m];
        if (model.Containers[member.Container].Kind == ContainerKind::Module) {
            entries.push_back(Entry{member.Key, signatureOf_[m], static_cast<std::uint32_t>(m)});
        }
    }
    AddSets(entries, [&](std::uint64_t key, SetRange range) {
        inModules_.Add(static_cast<NameId>(key), range);
    });

    for (std::size_t m = 0; m < count; ++m) {
        const Member& member = model.Members[m];
        if (IsExtension(model, member)) {
            entries.push_back(Entry{member.Key, signatureOf_[m], static_cast<std::uint32_t>(m)});
        }
    }
    AddSets(entries, [&](std::uint64_t key, SetRange range) {
        extensions_.Add(static_cast<NameId>(key), range);
    });

    for (std::size_t m = 0; m < count; ++m) {
        const Member& member = model.Members[m];
        // An extension method is counted without its receiver, as a call through a receiver writes
        // it. A method (Extends s, n) therefore lands in the same set as a plain method of that
        // name taking one value.
        entries.push_back(Entry{member.Key, ArityDetail(model, member, IsExtension(model, member)),
                                static_cast<std::uint32_t>(m)});
    }
    AddSets(entries, [&](std::uint64_t key, SetRange range) {
        everywhere_.Add(static_cast<NameId>(key), range);
    });

    for (std::size_t c = 0; c < model.Containers.size(); ++c) {
        const TypeId type = graph.TypeOfContainer[c];
        for (const Control& control : model.Containers[c].Controls) {
            controls_.Set(FlatIndex::Pair(type, control.Name), control.Type);
        }
        for (const NameId name : model.Containers[c].OtherNames) {
            // Each name is stored twice: under its type for DeclaresOtherName and under kNoType
            // for IsOtherName. The 1 only marks presence.
            otherNames_.Set(FlatIndex::Pair(type, name), 1);
            otherNames_.Set(FlatIndex::Pair(kNoType, name), 1);
        }
    }
}

// Members get the same number exactly when their byte keys are equal. Optional is not part of the
// key, so lists that differ only in it share a signature, and one can hide the other in an
// override chain.
void SymbolIndex::AssignSignatures() {
    // A parameter list as bytes: per parameter its type's name, dimensions and way of passing.
    std::unordered_map<std::string, std::uint32_t> ids;
    std::string key;
    signatureOf_.reserve(model_.Members.size());
    // Int64 and UInt64 are Integer and UInteger on every current target.
    const auto same = [](NameId name) {
        if (name == WordId("int64")) {
            return WordId("integer");
        }
        return name == WordId("uint64") ? WordId("uinteger") : name;
    };
    for (const Member& member : model_.Members) {
        key.clear();
        // All properties without parameters share this key. It cannot equal a method's key,
        // because each parameter adds 6 bytes and the word has 8.
        if (member.Kind != MemberKind::Method) {
            key = "property";
        }
        for (const Parameter& parameter : model_.ParametersOf(member)) {
            const auto name = static_cast<std::uint32_t>(same(parameter.Type.Name));
            key.append(reinterpret_cast<const char*>(&name), sizeof name);
            key += static_cast<char>(parameter.Type.ArrayDepth);
            key += static_cast<char>((parameter.ParamArray ? 1 : 0) | (parameter.Assigns ? 2 : 0) |
                                     (parameter.Extends ? 4 : 0));
        }
        // The size is read before the insertion, so new keys are numbered 0, 1, 2 without gaps,
        // and a known key keeps its number.
        const auto [found, added] = ids.try_emplace(key, static_cast<std::uint32_t>(ids.size()));
        signatureOf_.push_back(found->second);
    }
    signatureCount_ = ids.size();
}

template <typename OnKey>
void SymbolIndex::AddSets(std::vector<Entry>& entries, OnKey&& onKey) {
    // With the member index as the last criterion, the first member of a set is the earliest in
    // the model and set ids do not depend on the sort.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Key != b.Key) {
            return a.Key < b.Key;
        }
        return a.Detail != b.Detail ? a.Detail < b.Detail : a.Member < b.Member;
    });
    std::size_t k = 0;
    // Each outer round takes one key, each inner round one detail. Entries (7, 0, member 2), (7,
    // 0, member 5) and (7, 3, member 4) give two sets, of 2 and 1 members, and one call of onKey
    // for key 7 with a range of 2.
    while (k < entries.size()) {
        const std::uint64_t key = entries[k].Key;
        const auto first = static_cast<SetId>(sets_.size());
        while (k < entries.size() && entries[k].Key == key) {
            const std::uint64_t detail = entries[k].Detail;
            MemberSet added{static_cast<std::uint32_t>(setMembers_.size()), 0};
            for (; k < entries.size() && entries[k].Key == key && entries[k].Detail == detail;
                 ++k) {
                setMembers_.push_back(entries[k].Member);
                ++added.Count;
            }
            sets_.push_back(added);
        }
        onKey(key, SetRange{first, static_cast<std::uint32_t>(sets_.size()) - first});
    }
    // The next pass starts from an empty vector but keeps its storage.
    entries.clear();
}

SetRange SymbolIndex::InContainer(std::size_t container, NameId name) const {
    return inContainer_.Find(static_cast<std::uint32_t>(container), name);
}

SetRange SymbolIndex::InType(TypeId type, NameId name) const {
    return inType_.Find(type, name);
}

SetRange SymbolIndex::InModules(NameId name) const {
    return inModules_.Find(name);
}

SetRange SymbolIndex::Extensions(NameId name) const {
    return extensions_.Find(name);
}

SetRange SymbolIndex::Everywhere(NameId name) const {
    return everywhere_.Find(name);
}

// The span points into setMembers_ and lives no longer than the index. The set must be below
// SetCount(), as nothing checks it.
std::span<const std::uint32_t> SymbolIndex::Members(SetId set) const {
    return std::span<const std::uint32_t>(setMembers_).subspan(sets_[set].First, sets_[set].Count);
}

const Member& SymbolIndex::Representative(SetId set) const {
    return model_.Members[setMembers_[sets_[set].First]];
}

// Counts sets, not members: two methods with identical parameter lists in one container form one
// set and are no overloads of each other.
bool SymbolIndex::HasOverloads(std::size_t member) const {
    const Member& declared = model_.Members[member];
    return declared.Kind == MemberKind::Method &&
           InContainer(declared.Container, declared.Key).Count > 1;
}

NameId SymbolIndex::ControlType(std::size_t container, NameId control) const {
    return ControlTypeIn(graph_.TypeOfContainer[container], control);
}

NameId SymbolIndex::ControlTypeIn(TypeId type, NameId control) const {
    if (type == kNoType || control == kNoName) {
        return kNoName;
    }
    const std::uint64_t found = controls_.Find(FlatIndex::Pair(type, control));
    // Turns the table's own mark for a missing key into kNoName, the one value callers test for.
    return found == FlatIndex::kNone ? kNoName : static_cast<NameId>(found);
}

bool SymbolIndex::IsOtherName(NameId name) const {
    return otherNames_.Find(FlatIndex::Pair(kNoType, name)) != FlatIndex::kNone;
}

bool SymbolIndex::DeclaresOtherName(TypeId type, NameId name) const {
    return otherNames_.Find(FlatIndex::Pair(type, name)) != FlatIndex::kNone;
}

}  // namespace sweepwell::precise
