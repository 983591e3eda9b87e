#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "SymbolIndex.h"
#include "Type.h"
#include "TypeRules.h"
#include "UseSink.h"

namespace sweepwell::precise {

// How a name is used: with which arguments, or as a method reference.
struct Call {
    std::span<const Type> Arguments;  // the assigned value last when Assigned
    bool Assigned = false;            // Name(...) = value
    bool AnyArity = false;            // the arguments could not be read: every overload fits
    bool Reference = false;           // AddressOf Name: a delegate may take any overload
};

// Where an unqualified name stands: the body's container and, in a control's handler, the
// control's type.
struct NameContext {
    std::size_t Container = 0;
    TypeId ContainerType = kNoType;
    NameId ControlType = kNoName;
};

// Resolves names and member accesses by the types the code declares: finds the members a
// reference reaches (the receiver's class, its superclasses and interfaces; overrides in
// subclasses through a superclass-typed receiver; extension methods), keeps the overloads that
// can take the call's arguments, reports them to a UseSink and gives the type of the value.
// A receiver whose type the code does not say reaches every member of that name that takes as
// many arguments.
class TypeResolver {
public:
    TypeResolver(const SymbolIndex& index, const TypeRules& rules);

    // A name no local declares: the container and its superclasses, the control of a handler,
    // the modules, then type, control and framework names.
    Type ResolveName(const NameContext& at, NameId name, std::string_view lowered, const Call& call,
                     UseSink& sink);
    // receiver.Name
    Type ResolveMember(const Type& receiver, NameId name, std::string_view lowered,
                       const Call& call, UseSink& sink);
    // Super.Name in a body of the container (the body's own member, or kNoMember).
    Type ResolveSuper(const NameContext& at, std::size_t bodyMember, NameId name, const Call& call,
                      UseSink& sink);
    // New T(...): creates T and calls its constructors (or its nearest superclass's).
    Type ResolveNew(const Type& created, const Call& call, UseSink& sink);

    // The number of a lower-cased name in the project's table, or kNoName.
    [[nodiscard]] NameId FindName(std::string_view lowered) const {
        return index_.Model().Names.Find(lowered);
    }

    // A setting of an instance of the type in a layout: a computed property's setter runs
    // when the layout is built; a stored property's value is only stored.
    void ResolveLayoutSetting(TypeId type, NameId name, UseSink& sink);

    // A body begins: what it learnt of the classes Introspection inspects is forgotten. In an
    // Operator_Lookup, reflection reaches only the names looked up, which the lookups report.
    void BeginBody(bool answersLookup);

    // The type of Self: that very container.
    [[nodiscard]] Type SelfType(const NameContext& at) const;

private:
    struct Candidate {
        SetId Set = 0;
        bool AsExtension = false;
        Fit Receiver = Fit::Exact;  // how an extension method's Extends type takes the receiver
    };

    // Adds the sets of that name in the container (if any) and then in the levels of its type
    // from level `from` up, leaving out a set whose parameter list a nearer one has.
    void GatherChain(std::size_t container, TypeId type, std::size_t from, NameId name);
    // Reports the constructors that New or Super.Constructor reaches, from level `from` of the
    // type up.
    void BindConstructor(TypeId type, std::size_t from, const Call& call, UseSink& sink);
    void Gather(SetRange range, bool asExtension = false);

    // Reports the gathered candidates that take the call, if some do; gives false otherwise.
    bool TryBind(const Call& call, BindReason reason, UseSink& sink, Type& result);
    // Reports every gathered candidate, whatever the call.
    Type BindAll(const Call& call, BindReason reason, UseSink& sink);
    // Whether the candidate takes the call, with how well each argument fits.
    [[nodiscard]] bool Accept(const Candidate& candidate, const Call& call,
                              std::span<Fit> fits) const;
    [[nodiscard]] bool ArityFits(const Candidate& candidate, const Call& call) const;
    [[nodiscard]] bool ArityFits(const Member& member, bool asExtension, const Call& call) const;
    [[nodiscard]] Type ResultOf(const Candidate& candidate, const Call& call) const;
    Type Report(std::span<const Candidate> chosen, const Call& call, BindReason reason,
                UseSink& sink);

    Type ResolveOnProjectType(const Type& receiver, TypeId type, NameId name,
                              std::string_view lowered, const Call& call, UseSink& sink);
    // A framework superclass's member of that name, by the framework's table, or unknown.
    [[nodiscard]] Type InheritedFrameworkMember(TypeId type, std::string_view lowered,
                                                const Call& call) const;
    Type ResolveOutside(const Type& receiver, NameId name, std::string_view lowered,
                        const Call& call, UseSink& sink);
    void GatherExtensions(const Type& receiver, NameId name);
    // The value of receiver.Name for a framework class, by the framework's table, or unknown.
    [[nodiscard]] Type FrameworkMember(NameId receiver, std::string_view lowered,
                                       const Call& call) const;
    Type Fallback(NameId name, const Call& call, UseSink& sink);

    // The nearest class of the type's levels that declares Operator_Lookup, or kNoType.
    [[nodiscard]] TypeId LookupClass(TypeId type) const;
    // Introspection, where the project declares nothing of the name: GetType(x) and
    // GetTypeInfo(T) note the class the body inspects; GetConstructors, GetMethods and
    // GetProperties reach those members of it and its subclasses, or of every class when the
    // class is not known. True when the name was one of these.
    bool Reflect(NameId name, std::string_view lowered, const Call& call, UseSink& sink);
    enum class Reflected : std::uint8_t { Constructors = 1, Methods = 2, Properties = 4 };
    void ReportReflected(TypeId type, Reflected what, UseSink& sink);

    const SymbolIndex& index_;
    const TypeGraph& graph_;
    const TypeRules& rules_;
    NameId constructor_;
    NameId lookup_;  // operator_lookup, if the project declares it
    // Scratch of one resolution, kept for its capacity.
    std::vector<Candidate> candidates_;
    // Per signature, the stamp of the last gathering that took a set of it.
    std::vector<std::uint32_t> seenAt_;
    std::uint32_t stamp_ = 0;
    std::vector<Candidate> chosen_;
    std::vector<Fit> fits_;  // per candidate, per argument
    std::vector<Fit> best_;  // per argument
    std::vector<std::uint32_t> fitting_;
    // The classes the body inspects so far, and whether it inspects one of unknown type.
    std::vector<TypeId> inspected_;
    bool inspectedUnknown_ = false;
    bool answersLookup_ = false;
    // Per type (and one more for every class): the kinds of members reported reflected.
    std::vector<std::uint8_t> reflected_;
    // The members of each type, made at the first reflection.
    std::vector<std::uint32_t> firstMemberOfType_;
    std::vector<std::uint32_t> membersByType_;
};

}  // namespace sweepwell::precise
