#pragma once

#include <cstddef>
#include <cstdint>

#include "SymbolIndex.h"
#include "TypeGraph.h"

namespace sweepwell::precise {

// Why a reference reaches a set of members.
enum class BindReason : std::uint8_t {
    Name,             // the one member of that name where the reference looks
    Overload,         // the overloads that can take the call's arguments
    Dispatch,         // an override in a subclass, through a receiver typed as its superclass
    Extension,        // an extension method whose Extends type the receiver has
    UnknownReceiver,  // every member of that name that takes as many arguments
    Constructor,      // New, Super.Constructor or an instance in a window's layout
    Reference,        // AddressOf: any overload
    LayoutSetter,     // a computed property an instance in a layout sets: its setter runs
    Lookup,           // a name the receiver's class answers through its Operator_Lookup (About)
    Introspection,    // members of a class (About; every class if none) reached by reflection
};

// Where the type resolver reports what a reference reaches.
class UseSink {
public:
    virtual ~UseSink() = default;

    // The line in the file of the references reported next.
    virtual void At(std::uint32_t line) = 0;

    // about: the class a Lookup or Introspection binding goes through, or kNoType.
    virtual void Use(SetId set, BindReason reason, TypeId about) = 0;
    // The body of an override calls the method it overrides through Super.
    virtual void SuperCall(SetId overridden) = 0;
    // Super.Name(...) reaches a framework method that the member overrides.
    virtual void FrameworkOverride(std::size_t member) = 0;
    // Something creates an instance of the type.
    virtual void Create(TypeId type) = 0;
};

}  // namespace sweepwell::precise
