#pragma once

#include <string_view>

#include "Words.h"

// What the analysis knows of the language's and framework's own names, by lower-cased text:
// only what helps to type arguments and to tell a framework receiver from an unknown one.
namespace sweepwell::precise {

// The family of the value a global function of the language gives (Str gives a String), or
// None when unknown.
[[nodiscard]] TypeFamily GlobalFunctionResult(std::string_view name);

// The family of the value a member of a value of the language's own type gives ("length" of a
// String gives an Integer), or None when unknown.
[[nodiscard]] TypeFamily MemberResult(TypeFamily receiver, bool array, std::string_view member);

// Framework modules and classes that code uses as qualifiers (System.DebugLog, SpecialFolder,
// DateTime.Now): such a name, when the project declares nothing of it, is the framework's and
// never a member of an object the framework hands over.
[[nodiscard]] bool IsFrameworkQualifier(std::string_view name);

}  // namespace sweepwell::precise
