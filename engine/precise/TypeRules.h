#pragma once

#include <cstdint>
#include <vector>

#include "SymbolIndex.h"
#include "Type.h"

namespace sweepwell::precise {

enum class Fit : std::uint8_t { No, Yes, Exact };

// How a value fits a parameter, by the language's implicit conversions: integer types to each
// other and to floating and Currency (and back), string types to each other, anything to
// Variant, a class to its superclasses and interfaces, Nil to any object or array, arrays by
// element type, and a class with Operator_Convert to and from anything. Where the code does not
// say a type, or the framework's class tree is unknown, the value fits: a miss is cheaper than
// a false alarm.
class TypeRules {
public:
    explicit TypeRules(const SymbolIndex& index);

    // Exact when the value's type is the parameter's very type.
    [[nodiscard]] Fit FitOf(const Type& value, const TypeName& parameter) const;

private:
    [[nodiscard]] Fit FitElement(NameId value, bool vague, NameId parameter) const;
    [[nodiscard]] bool FitsClass(NameId value, NameId parameter) const;
    [[nodiscard]] bool Converts(NameId name) const;

    const SymbolIndex& index_;
    std::vector<bool> converts_;  // per type: it or a superclass has Operator_Convert
};

}  // namespace sweepwell::precise
