/*
 * Grades how well a value of one type goes into a parameter of another, as a Fit that overload
 * selection can compare. FitOf settles unknown values, untyped parameters, Nil and array depth,
 * then hands the element names to FitElement. That one tries equal names, Variant, declared
 * conversions and the language's own types in turn, and leaves two classes to FitsClass, which
 * asks the project's type graph and then the framework's class relations. The order of these tests
 * matters, since the first that applies decides the grade.
 */
#include "TypeRules.h"

#include "FrameworkTypes.h"
#include "Words.h"

namespace sweepwell::precise {
namespace {

enum class NumberKind : std::uint8_t { None, Signed, Unsigned, Floating, Currency };

struct Number {
    NumberKind Kind = NumberKind::None;
    std::uint8_t Bits = 0;
};

// Integer is Int64 and UInteger UInt64 on every current target; Byte is UInt8.
Number NumberOf(NameId name) {
    // The case labels are compile-time constants, so these words must have the same number in
    // every project's name table.
    switch (name) {
        case WordId("int8"):
            return {NumberKind::Signed, 8};
        case WordId("int16"):
            return {NumberKind::Signed, 16};
        case WordId("int32"):
            return {NumberKind::Signed, 32};
        case WordId("int64"):
        case WordId("integer"):
            return {NumberKind::Signed, 64};
        case WordId("uint8"):
        case WordId("byte"):
            return {NumberKind::Unsigned, 8};
        case WordId("uint16"):
            return {NumberKind::Unsigned, 16};
        case WordId("uint32"):
            return {NumberKind::Unsigned, 32};
        case WordId("uint64"):
        case WordId("uinteger"):
            return {NumberKind::Unsigned, 64};
        case WordId("single"):
            return {NumberKind::Floating, 32};
        case WordId("double"):
            return {NumberKind::Floating, 64};
        case WordId("currency"):
            return {NumberKind::Currency, 64};
        default:
            return {};
    }
}

// Between two numbers: the same type, a wider one that holds every value, or a conversion.
Fit NumberFit(Number from, Number to, bool vague) {
    // A vague number never grades Exact. Signed and unsigned count as one family here, so a vague
    // Integer widens to UInt8 but converts to Double.
    if (vague) {
        // Only the family is sure: any width of it may be meant.
        const bool sameFamily =
            (from.Kind == NumberKind::Signed || from.Kind == NumberKind::Unsigned)
                ? (to.Kind == NumberKind::Signed || to.Kind == NumberKind::Unsigned)
                : from.Kind == to.Kind;
        return sameFamily ? Fit::Widens : Fit::Converts;
    }
    if (from.Kind == to.Kind && from.Bits == to.Bits) {
        return Fit::Exact;
    }
    // An unsigned value needs a strictly wider signed type: UInt32 widens to Int64, while UInt64
    // to Int64 converts because 64 < 64 fails. Signed to unsigned converts at any width, since
    // negatives would be lost, and so does an integer to a floating type.
    const bool widens =
        (from.Kind == to.Kind && from.Bits < to.Bits) ||
        (from.Kind == NumberKind::Unsigned && to.Kind == NumberKind::Signed && from.Bits < to.Bits);
    return widens ? Fit::Widens : Fit::Converts;
}

// Between two families of the language's own types.
bool FamiliesFit(TypeFamily value, TypeFamily parameter) {
    if (IsNumber(value) && IsNumber(parameter)) {
        return true;
    }
    // An integer is let into a Ptr parameter; this branch gives no such allowance to a Ptr value
    // going into an Integer.
    if (parameter == TypeFamily::Ptr) {
        return value == TypeFamily::Ptr || value == TypeFamily::Integer;
    }
    return value == parameter;
}

}  // namespace

TypeRules::TypeRules(const SymbolIndex& index) : index_(index) {
    const TypeGraph& graph = index.Graph();
    const NameId convert = index.Model().Names.Find("operator_convert");
    // Sized before the early return, so that Converts can index by any type of the graph even when
    // the project never names operator_convert.
    converts_.assign(graph.Name.size(), false);
    if (convert == kNoName) {
        return;
    }
    for (TypeId t = 0; t < graph.Name.size(); ++t) {
        // A conversion declared at any level of the type counts, so a class that merely inherits
        // one is marked too.
        for (const auto& level : graph.Levels[t]) {
            for (const TypeId a : level) {
                if (!index.InType(a, convert).Empty()) {
                    converts_[t] = true;
                }
            }
        }
    }
}

bool TypeRules::Converts(TypeId type) const {
    // kNoType is no index into the table, and callers pass it for names that are not project
    // types, so it is tested first.
    return type != kNoType && converts_[type];
}

Fit TypeRules::FitOf(const Type& value, const TypeName& parameter) const {
    if (value.Kind == TypeKind::Unknown) {
        return Fit::Unknown;
    }
    if (parameter.Name == kNoName) {
        return Fit::Variant;  // a parameter without a type takes anything
    }
    const TypeFamily target = FamilyOf(parameter.Name);
    // Nil is settled before the depths are compared, because an array parameter takes it whatever
    // its elements are. A plain String or number parameter refuses it.
    if (value.Kind == TypeKind::Nil) {
        const bool takesNil = parameter.ArrayDepth > 0 || target == TypeFamily::None ||
                              target == TypeFamily::Variant || target == TypeFamily::Object ||
                              target == TypeFamily::Ptr;
        return takesNil ? Fit::Converts : Fit::No;
    }
    // With unequal depths, only a Variant on the side of depth 0 helps: an Integer array fits a
    // Variant parameter, and a Variant converts to an Integer array. A single Integer does not fit
    // an Integer array.
    if (value.ArrayDepth != parameter.ArrayDepth) {
        // A Variant holds an array, and can come back as one.
        if (parameter.ArrayDepth == 0 && target == TypeFamily::Variant) {
            return Fit::Variant;
        }
        return value.ArrayDepth == 0 && FamilyOf(value.Name) == TypeFamily::Variant ? Fit::Converts
                                                                                    : Fit::No;
    }
    return FitElement(value.Name, value.Vague, parameter.Name);
}

Fit TypeRules::FitElement(NameId value, bool vague, NameId parameter) const {
    // Two missing names are equal but prove nothing about the types, and a vague value may have
    // another width than its name says, so neither counts as Exact.
    if (value == parameter && value != kNoName && !vague) {
        return Fit::Exact;
    }
    const TypeFamily from = FamilyOf(value);
    const TypeFamily to = FamilyOf(parameter);
    if (to == TypeFamily::Variant) {
        return value == parameter ? Fit::Exact : Fit::Variant;
    }
    if (from == TypeFamily::Variant) {
        return Fit::Converts;  // a Variant gives any type
    }
    const TypeGraph& graph = index_.Graph();
    const TypeId valueType = graph.TypeNamed(value);
    const TypeId parameterType = graph.TypeNamed(parameter);
    // Tested before the families, so a class with a conversion can meet a String or a number in
    // either direction. It also outranks inheritance: such a class passed to its superclass grades
    // Converts, not Widens.
    if (Converts(valueType) || Converts(parameterType)) {
        return Fit::Converts;
    }
    if (to == TypeFamily::Object) {
        return from == TypeFamily::None ? Fit::Widens : Fit::No;
    }
    if (from != TypeFamily::None || to != TypeFamily::None) {
        if (from != TypeFamily::None && to != TypeFamily::None) {
            if (!FamiliesFit(from, to)) {
                return Fit::No;
            }
            const Number a = NumberOf(value);
            const Number b = NumberOf(parameter);
            if (a.Kind != NumberKind::None && b.Kind != NumberKind::None) {
                return NumberFit(a, b, vague);
            }
            // Reached when at least one side has no entry in NumberOf, such as an Integer going
            // into a Ptr, which converts.
            return vague && from == to ? Fit::Widens : Fit::Converts;  // Text and String
        }
        // A MemoryBlock converts to and from String and Ptr; no other framework class does.
        const NameId classSide = from == TypeFamily::None ? value : parameter;
        const TypeFamily intrinsic = from == TypeFamily::None ? to : from;
        // Exactly one side is a class here, and the test works both ways: String to MemoryBlock
        // and MemoryBlock to String both convert, while Integer to MemoryBlock gives No.
        const bool memoryBlock = classSide == index_.Model().Names.Find("memoryblock") &&
                                 (intrinsic == TypeFamily::String || intrinsic == TypeFamily::Ptr);
        return memoryBlock ? Fit::Converts : Fit::No;
    }
    return FitsClass(value, valueType, parameter, parameterType) ? Fit::Widens : Fit::No;
}

bool TypeRules::FitsClass(NameId value, TypeId valueType, NameId parameter,
                          TypeId parameterType) const {
    const TypeGraph& graph = index_.Graph();
    const bool parameterInProject = parameterType != kNoType;
    if (value == kNoName) {
        // A framework class no declaration names: its place in the class tree is unknown, but
        // it is none of the project's.
        return !parameterInProject;
    }
    // A framework class cannot descend from a project class. Between two framework classes only a
    // definite IsNot refuses, so a doubtful relation keeps the overload in play.
    if (valueType == kNoType) {
        return !parameterInProject && FrameworkRelation(value, parameter) != Relation::IsNot;
    }
    if (graph.Is(valueType, parameter)) {
        return true;
    }
    // The graph has already answered for project parameters, and a class with no ancestor outside
    // the project has nothing more to search.
    if (parameterInProject || !graph.LeavesProject[valueType]) {
        return false;
    }
    // A project class under framework classes: the parameter's framework class may be above.
    for (const NameId outside : graph.OutsideAncestors[valueType]) {
        if (FrameworkRelation(outside, parameter) != Relation::IsNot) {
            return true;
        }
    }
    return false;
}

}  // namespace sweepwell::precise
