#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "NameList.h"

// What the analysis knows of the framework's own classes, as one table in FrameworkTypes.cpp:
// classes whose place in the class tree is certain, with their superclass, and members whose
// value has a known type. Every project's name table holds the classes' names right after the
// language's words, so a class is known by its name's number.
namespace sweepwell::precise {

enum class Relation { Is, IsNot, Unknown };

// A class of the framework: names in lower case; an empty superclass is Object. A namespaced
// class carries its namespace ("xojo.core.memoryblock"), as it is another class than the
// global one of the same last name.
struct FrameworkClass {
    std::string_view Name;
    std::string_view Super;
};

// A member of a framework class (or of its subclasses) and the type of its value, as a type
// name in lower case with "()" for an array; a shared member is listed like any other.
struct FrameworkMember {
    std::string_view Class;
    std::string_view Member;
    std::string_view Result;
};

[[nodiscard]] std::span<const FrameworkClass> FrameworkClasses();

// Whether the table has a class of that name, in any letter case.
[[nodiscard]] bool IsFrameworkClassName(std::string_view name);

// The name's number of the first framework class in every project's name table.
[[nodiscard]] NameId FirstFrameworkClassName();

// Whether a value of the framework class named value is also one of the class named target;
// Unknown when either is no class of the table (Object is every class's).
[[nodiscard]] Relation FrameworkRelation(NameId value, NameId target);

// The type of the value of receiver.member for a framework class (looked up in its
// superclasses too), or empty when unknown. Names in lower case.
[[nodiscard]] std::string_view FrameworkMemberResult(NameId receiver, std::string_view member);

}  // namespace sweepwell::precise
