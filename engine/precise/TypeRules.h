#pragma once

#include <cstdint>
#include <vector>

#include "SymbolIndex.h"
#include "Type.h"

namespace sweepwell::precise {

// How well a value fits a parameter, worst first; the compiler binds the overload that fits
// best.
enum class Fit : std::uint8_t {
    No,        // it cannot take the value
    Unknown,   // the value's type is not known: it may fit in any way
    Variant,   // the parameter is a Variant
    Converts,  // another implicit conversion: a narrower number, Integer to Double, Text to String
    Widens,    // a wider number of the same family, or a superclass or interface
    Exact,     // the very type (Integer is Int64, UInteger UInt64)
};

// How a value fits a parameter, by the language's implicit conversions: numbers to each other,
// string types to each other, anything to Variant, a class to its superclasses and interfaces,
// Nil to any object or array, arrays by element type, and a class with Operator_Convert to
// and from anything. Where the framework's class tree is unknown, the value fits: a miss is
// cheaper than a false alarm.
class TypeRules {
public:
    explicit TypeRules(const SymbolIndex& index);

    [[nodiscard]] Fit FitOf(const Type& value, const TypeName& parameter) const;

private:
    [[nodiscard]] Fit FitElement(NameId value, bool vague, NameId parameter) const;
    [[nodiscard]] bool FitsClass(NameId value, TypeId valueType, NameId parameter,
                                 TypeId parameterType) const;
    [[nodiscard]] bool Converts(TypeId type) const;

    const SymbolIndex& index_;
    std::vector<bool> converts_;  // per type: it or a superclass has Operator_Convert
};

}  // namespace sweepwell::precise
