#pragma once

#include <array>
#include <span>
#include <string_view>

// The literal texts around an item's name that the ignore rules and the usage tests search for.
// Every query of the search text is prefix + name + suffix; keeping all affixes here, in the order
// the tests count them, lets an index prepare for every query before the first one arrives.
// The literals are lower case, like the combined search text; the matching ignores case anyway.
namespace sweepwell::classic {

struct Affixes {
    std::string_view Prefix;
    std::string_view Suffix;
};

// Ignore rules: a call of the superclass's method, and a method bound with "Handles".
inline constexpr Affixes kSuperCallPattern{"super.", ""};
inline constexpr Affixes kHandlesPattern{"", " handles "};

// Method usage: calls and references.
inline constexpr std::array<Affixes, 8> kMethodUsagePatterns{{
    {"", "("},
    {".", "("},
    {" ", "("},
    {"", " ("},
    {"addressof ", ""},
    {"weakaddressof ", ""},
    {"call ", "("},
    {"call ", " ("},
}};

// Method declarations; only the bare forms have a variant with a blank before "(".
inline constexpr std::array<Affixes, 10> kMethodDeclarationPatterns{{
    {"sub ", "("},
    {"function ", "("},
    {"sub ", " ("},
    {"function ", " ("},
    {"private sub ", "("},
    {"private function ", "("},
    {"protected sub ", "("},
    {"protected function ", "("},
    {"public sub ", "("},
    {"public function ", "("},
}};

// Property usage, counted group by group until a second hit is found.
// Group A: assignments and operands.
inline constexpr std::array<Affixes, 5> kPropertyUsageGroupA{{
    {"= ", " "},
    {"", " = "},
    {".", " "},
    {"(", ")"},
    {"return ", " "},
}};

// Group B: the name before punctuation or a line end, operators, conditions, loops, returns.
inline constexpr std::array<Affixes, 35> kPropertyUsageGroupB{{
    {"= ", ","},     {"= ", ")"},   {"= ", ";"},       {"= ", "\n"},      {"= ", "\r"},
    {"(", ","},      {", ", ")"},   {", ", ","},       {".", ","},        {".", ")"},
    {".", ";"},      {".", "\n"},   {".", "\r"},       {" ", " +"},       {" ", " -"},
    {" ", " *"},     {" ", " /"},   {" ", " ="},       {"if ", " "},      {"while ", " "},
    {"until ", " "}, {"for ", " "}, {"return ", "\n"}, {"return ", "\r"}, {"", " +="},
    {"", " -="},     {"", " *="},   {"", " /="},       {"", " &="},       {".", " = "},
    {".", " +="},    {".", " -="},  {".", " *="},      {".", " /="},      {".", " &="},
}};

// Group C: collection members and conversions.
inline constexpr std::array<Affixes, 11> kPropertyUsageGroupC{{
    {" ", ".count"},
    {" ", ".length"},
    {" ", ".lastindex"},
    {"", ".add("},
    {"", ".addrow("},
    {"", ".append("},
    {"", ".insert("},
    {"", ".remove("},
    {"", ".removeat("},
    {"string(", ")"},
    {"str(", ")"},
}};

// Property declarations: a tag line that carries the name as an attribute.
inline constexpr std::array<Affixes, 3> kPropertyDeclarationPatterns{{
    {"#tag property, flags = &h0, name = ", ""},
    {"#tag property, flags = &h1, name = ", ""},
    {"#tag property, flags = &h21, name = ", ""},
}};

// The property presence test: the bare name.
inline constexpr Affixes kPresencePattern{"", ""};

// The single queries above, and every table, for whoever must know all affixes in advance.
inline constexpr std::array<Affixes, 3> kSinglePatterns{{
    kSuperCallPattern,
    kHandlesPattern,
    kPresencePattern,
}};

inline constexpr std::array<std::span<const Affixes>, 6> kPatternTables{{
    kMethodUsagePatterns,
    kMethodDeclarationPatterns,
    kPropertyUsageGroupA,
    kPropertyUsageGroupB,
    kPropertyUsageGroupC,
    kPropertyDeclarationPatterns,
}};

}  // namespace sweepwell::classic
