#include "TypeRules.h"

#include "FrameworkTypes.h"
#include "Words.h"

namespace sweepwell::precise {
namespace {

// Between two families of the language's own types.
bool FamiliesFit(TypeFamily value, TypeFamily parameter) {
    if (IsNumber(value) && IsNumber(parameter)) {
        return true;
    }
    if (parameter == TypeFamily::Ptr) {
        return value == TypeFamily::Ptr || value == TypeFamily::Integer;
    }
    return value == parameter;
}

}  // namespace

TypeRules::TypeRules(const SymbolIndex& index) : index_(index) {
    const TypeGraph& graph = index.Graph();
    const NameId convert = index.Model().Names.Find("operator_convert");
    converts_.assign(graph.Name.size(), false);
    if (convert == kNoName) {
        return;
    }
    for (TypeId t = 0; t < graph.Name.size(); ++t) {
        for (const auto& level : graph.Levels[t]) {
            for (const TypeId a : level) {
                if (!index.InType(a, convert).Empty()) {
                    converts_[t] = true;
                }
            }
        }
    }
}

bool TypeRules::Converts(NameId name) const {
    const TypeId type = index_.Graph().TypeNamed(name);
    return type != kNoType && converts_[type];
}

Fit TypeRules::FitOf(const Type& value, const TypeName& parameter) const {
    if (parameter.Name == kNoName || value.Kind == TypeKind::Unknown) {
        return Fit::Yes;
    }
    const TypeFamily target = FamilyOf(parameter.Name);
    if (value.Kind == TypeKind::Nil) {
        const bool takesNil = parameter.ArrayDepth > 0 || target == TypeFamily::None ||
                              target == TypeFamily::Variant || target == TypeFamily::Object ||
                              target == TypeFamily::Ptr;
        return takesNil ? Fit::Yes : Fit::No;
    }
    if (value.ArrayDepth != parameter.ArrayDepth) {
        // A Variant holds an array, and can come back as one.
        const bool variant = (parameter.ArrayDepth == 0 && target == TypeFamily::Variant) ||
                             (value.ArrayDepth == 0 && FamilyOf(value.Name) == TypeFamily::Variant);
        return variant ? Fit::Yes : Fit::No;
    }
    return FitElement(value.Name, value.Vague, parameter.Name);
}

Fit TypeRules::FitElement(NameId value, bool vague, NameId parameter) const {
    if (value == parameter && value != kNoName) {
        return vague ? Fit::Yes : Fit::Exact;
    }
    const TypeFamily from = FamilyOf(value);
    const TypeFamily to = FamilyOf(parameter);
    if (from == TypeFamily::Variant || to == TypeFamily::Variant) {
        return Fit::Yes;
    }
    if (Converts(value) || Converts(parameter)) {
        return Fit::Yes;
    }
    if (to == TypeFamily::Object) {
        return from == TypeFamily::None ? Fit::Yes : Fit::No;
    }
    if (from != TypeFamily::None || to != TypeFamily::None) {
        if (from != TypeFamily::None && to != TypeFamily::None) {
            return FamiliesFit(from, to) ? Fit::Yes : Fit::No;
        }
        // A MemoryBlock converts to and from String and Ptr; no other framework class does.
        const NameId classSide = from == TypeFamily::None ? value : parameter;
        const TypeFamily intrinsic = from == TypeFamily::None ? to : from;
        const bool memoryBlock = classSide != kNoName &&
                                 index_.Model().Names.NameOf(classSide) == "memoryblock" &&
                                 (intrinsic == TypeFamily::String || intrinsic == TypeFamily::Ptr);
        return memoryBlock ? Fit::Yes : Fit::No;
    }
    return FitsClass(value, parameter) ? Fit::Yes : Fit::No;
}

bool TypeRules::FitsClass(NameId value, NameId parameter) const {
    const TypeGraph& graph = index_.Graph();
    if (value == kNoName) {
        // A framework class no declaration names: its place in the class tree is unknown, but
        // it is none of the project's.
        return graph.TypeNamed(parameter) == kNoType;
    }
    const TypeId valueType = graph.TypeNamed(value);
    const bool parameterInProject = graph.TypeNamed(parameter) != kNoType;
    const NameTable& names = index_.Model().Names;
    if (valueType == kNoType) {
        return !parameterInProject &&
               FrameworkRelation(names.NameOf(value), names.NameOf(parameter)) != Relation::IsNot;
    }
    if (graph.Is(valueType, parameter)) {
        return true;
    }
    if (parameterInProject || !graph.LeavesProject[valueType]) {
        return false;
    }
    // A project class under framework classes: the parameter's framework class may be above.
    for (const NameId outside : graph.OutsideAncestors[valueType]) {
        if (FrameworkRelation(names.NameOf(outside), names.NameOf(parameter)) != Relation::IsNot) {
            return true;
        }
    }
    return false;
}

}  // namespace sweepwell::precise
