/*
 * Answers from fixed tables which family of value a global function or a member gives, and which
 * names stand as framework qualifiers. Each table is a function-local static, built on first use
 * and only read afterwards, so threads can share it. Lookups compare exact bytes, so names have to
 * arrive in lower case. A name outside the tables gives TypeFamily::None or false, so a gap in a
 * table makes an answer unknown, not wrong.
 */
#include "LanguageNames.h"

#include <unordered_map>
#include <unordered_set>

namespace sweepwell::precise {
namespace {

using Results = std::unordered_map<std::string_view, TypeFamily>;

// The keys are views of string literals, which last as long as the program, so the map owns no
// text. A key added here must be a literal too, and in lower case, or no lookup finds it.
const Results& GlobalFunctions() {
    static const Results kFunctions = {
        {"str", TypeFamily::String},
        {"format", TypeFamily::String},
        {"cstr", TypeFamily::String},
        {"chr", TypeFamily::String},
        {"left", TypeFamily::String},
        {"right", TypeFamily::String},
        {"mid", TypeFamily::String},
        {"trim", TypeFamily::String},
        {"nthfield", TypeFamily::String},
        {"replaceall", TypeFamily::String},
        {"lowercase", TypeFamily::String},
        {"uppercase", TypeFamily::String},
        {"titlecase", TypeFamily::String},
        {"hex", TypeFamily::String},
        {"currentmethodname", TypeFamily::String},
        {"val", TypeFamily::Floating},
        {"cdbl", TypeFamily::Floating},
        {"sqrt", TypeFamily::Floating},
        {"round", TypeFamily::Floating},
        {"floor", TypeFamily::Floating},
        {"ceiling", TypeFamily::Floating},
        {"rnd", TypeFamily::Floating},
        {"len", TypeFamily::Integer},
        {"instr", TypeFamily::Integer},
        {"asc", TypeFamily::Integer},
        {"countfields", TypeFamily::Integer},
        {"ubound", TypeFamily::Integer},
        {"bitand", TypeFamily::Integer},
        {"bitor", TypeFamily::Integer},
        {"rgb", TypeFamily::Color},
        {"hsv", TypeFamily::Color},
        {"cmy", TypeFamily::Color},
    };
    return kFunctions;
}

// Kept apart from the global functions because the two sets differ: "left" is in both, but "mid"
// is only a function and "middle" only a member.
const Results& StringMembers() {
    static const Results kMembers = {
        {"length", TypeFamily::Integer},      {"bytes", TypeFamily::Integer},
        {"indexof", TypeFamily::Integer},     {"asc", TypeFamily::Integer},
        {"toint64", TypeFamily::Integer},     {"tointeger", TypeFamily::Integer},
        {"countfields", TypeFamily::Integer}, {"todouble", TypeFamily::Floating},
        {"val", TypeFamily::Floating},        {"left", TypeFamily::String},
        {"right", TypeFamily::String},        {"middle", TypeFamily::String},
        {"trim", TypeFamily::String},         {"trimleft", TypeFamily::String},
        {"trimright", TypeFamily::String},    {"uppercase", TypeFamily::String},
        {"lowercase", TypeFamily::String},    {"titlecase", TypeFamily::String},
        {"replace", TypeFamily::String},      {"replaceall", TypeFamily::String},
        {"nthfield", TypeFamily::String},     {"tostring", TypeFamily::String},
        {"beginswith", TypeFamily::Boolean},  {"endswith", TypeFamily::Boolean},
        {"isempty", TypeFamily::Boolean},
    };
    return kMembers;
}

// Members of the array itself. The table is keyed by name alone, so a member whose result depends
// on the element type has no place in it and stays unknown.
const Results& ArrayMembers() {
    static const Results kMembers = {
        {"count", TypeFamily::Integer},        {"lastindex", TypeFamily::Integer},
        {"lastrowindex", TypeFamily::Integer}, {"ubound", TypeFamily::Integer},
        {"indexof", TypeFamily::Integer},
    };
    return kMembers;
}

// Uses find, which leaves the shared table unchanged for a name it lacks.
TypeFamily Lookup(const Results& results, std::string_view name) {
    const auto found = results.find(name);
    return found == results.end() ? TypeFamily::None : found->second;
}

}  // namespace

TypeFamily GlobalFunctionResult(std::string_view name) {
    return Lookup(GlobalFunctions(), name);
}

TypeFamily MemberResult(TypeFamily receiver, bool array, std::string_view member) {
    // Tested before the family, which an array ignores: for a String array "count" gives Integer
    // and "length" gives None, while for a plain String it is the other way round.
    if (array) {
        return Lookup(ArrayMembers(), member);
    }
    switch (receiver) {
        case TypeFamily::String:
            return Lookup(StringMembers(), member);
        case TypeFamily::Color:
            // Color.RGB(...) and its kin make a colour.
            if (member == "rgb" || member == "hsv" || member == "cmy" || member == "rgba" ||
                member == "hsva" || member == "cmya") {
                return TypeFamily::Color;
            }
            // Anything else on a colour, such as a channel's value, stays unknown.
            return member == "tostring" ? TypeFamily::String : TypeFamily::None;
        case TypeFamily::Integer:
        case TypeFamily::Floating:
        case TypeFamily::Currency:
        case TypeFamily::Boolean:
            // These four share a single known member: "tostring" on an Integer gives String, and
            // every other name gives None.
            return member == "tostring" ? TypeFamily::String : TypeFamily::None;
        // An unknown receiver ends here as well, so in a chain of members one unknown link leaves
        // the rest unknown.
        default:
            return TypeFamily::None;
    }
}

// Matches one whole name: "system" is found, "system.debuglog" is not, so the caller passes the
// qualifier alone. Project declarations are not looked at here; the caller has to rule them out
// first.
bool IsFrameworkQualifier(std::string_view name) {
    static const std::unordered_set<std::string_view> kQualifiers = {
        "system",
        "xojo",
        "specialfolder",
        "keyboard",
        "encodings",
        "introspection",
        "crypto",
        "datetime",
        "folderitem",
        "dictionary",
        "memoryblock",
        "picture",
        "textinputstream",
        "textoutputstream",
        "binarystream",
        "clipboard",
        "json",
        "jsonitem",
        "math",
        "timezone",
        "screen",
        "desktopdisplay",
        "color",
        "string",
        "integer",
        "double",
        "textencoding",
        "regex",
        "urlconnection",
        "messagebox",
    };
    return kQualifiers.contains(name);
}

}  // namespace sweepwell::precise
