#pragma once

#include <cstdint>

#include "ProjectModel.h"
#include "Words.h"

namespace sweepwell::precise {

enum class TypeKind : std::uint8_t {
    Unknown,  // the code does not say
    Nil,      // the Nil literal
    Named,    // a type the code names: of the project, of the language or of the framework
};

// The type of an expression as far as the code says it.
struct Type {
    static constexpr std::uint32_t kAnyContainer = static_cast<std::uint32_t>(-1);

    TypeKind Kind = TypeKind::Unknown;
    std::uint8_t ArrayDepth = 0;
    // The family is sure but the very type is not (Int32 + Int64): never an exact match.
    bool Vague = false;
    // Named: the type's name; kNoName for a name that no declaration of the project uses, which
    // can only be a framework type.
    NameId Name = kNoName;
    // Self and Me: this very container, not every container of the type's name.
    std::uint32_t Container = kAnyContainer;

    [[nodiscard]] static Type Named(NameId name, std::uint8_t arrayDepth = 0) {
        Type type;
        type.Kind = TypeKind::Named;
        type.Name = name;
        type.ArrayDepth = arrayDepth;
        return type;
    }
    [[nodiscard]] static Type Of(const TypeName& name) {
        return name.Name == kNoName ? Type{} : Named(name.Name, name.ArrayDepth);
    }
    // The language's type that stands for a family (Double for floating types), or unknown.
    [[nodiscard]] static Type OfFamily(TypeFamily family, bool vague = false) {
        NameId name = kNoName;
        switch (family) {
            case TypeFamily::Integer:
                name = WordId("integer");
                break;
            case TypeFamily::Floating:
                name = WordId("double");
                break;
            case TypeFamily::Currency:
                name = WordId("currency");
                break;
            case TypeFamily::String:
                name = WordId("string");
                break;
            case TypeFamily::Boolean:
                name = WordId("boolean");
                break;
            case TypeFamily::Color:
                name = WordId("color");
                break;
            default:
                return Type{};
        }
        Type type = Named(name);
        type.Vague = vague;
        return type;
    }
    [[nodiscard]] static Type NilLiteral() {
        Type type;
        type.Kind = TypeKind::Nil;
        return type;
    }

    [[nodiscard]] bool IsUnknown() const { return Kind == TypeKind::Unknown; }
    [[nodiscard]] bool IsNamed() const { return Kind == TypeKind::Named; }
    // The type of an element: one array dimension less, or unknown for no array.
    [[nodiscard]] Type Element() const {
        if (Kind != TypeKind::Named || ArrayDepth == 0) {
            return Type{};
        }
        Type element = *this;
        --element.ArrayDepth;
        element.Container = kAnyContainer;
        return element;
    }
    friend bool operator==(const Type&, const Type&) = default;
};

}  // namespace sweepwell::precise
