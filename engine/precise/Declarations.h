#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectModel.h"
#include "XojoLexer.h"

// Readers for the declaration lines of the text format, each given one lexed statement.
namespace sweepwell::precise {

// A type as written: the last part of a dotted name, empty when none is written, and its
// array dimensions (String() is one, Integer(,) two).
struct TypeSpelling {
    std::string_view Name;
    std::uint8_t ArrayDepth = 0;
};

struct ParameterDeclaration {
    std::string_view Name;
    TypeSpelling Type;
    bool Optional = false;  // Optional, or a default value
    bool ParamArray = false;
    bool Assigns = false;
    bool Extends = false;
};

struct MethodHeader {
    std::string_view Name;    // empty when the statement is no Sub or Function header
    std::string_view Access;  // Private, Protected, Public or Global as written, or empty
    bool Shared = false;
    bool Handles = false;  // wired to an event by a Handles clause
    std::vector<ParameterDeclaration> Parameters;
    TypeSpelling ReturnType;
    std::string_view ParameterList;  // as written, parentheses included; empty without them
};

// [Attributes( ... )] [Private|Protected|Public|Global] [Shared] Sub|Function Name[(params)]
// [As Type] [Handles ...]
[[nodiscard]] MethodHeader ParseMethodHeader(std::span<const Token> statement);

struct PropertyDeclaration {
    std::string_view Name;  // empty when no name is found
    std::string_view Access;
    bool Shared = false;
    bool Array = false;  // Name(...) As Type
    TypeSpelling Type;   // with the array dimensions of the name and of the type together
};

// A parameter list as written (or empty), spaced evenly: "(x As Integer, y() As String)".
[[nodiscard]] std::string SpacedParameterList(std::string_view written);

// [Attributes( ... )] [Private|Protected|Public|Global] [Shared] Name[(bounds)] As [New] Type
// [= value]
[[nodiscard]] PropertyDeclaration ParsePropertyDeclaration(std::span<const Token> statement);

// The type written at statement[k] (a dotted name, then "()" per array), and the index after it.
[[nodiscard]] TypeSpelling ParseTypeSpelling(std::span<const Token> statement, std::size_t& k);

// [Private|Protected|Public|Global] Class|Module|Interface Name: the name, or empty.
[[nodiscard]] std::string_view ParseContainerHeader(std::span<const Token> statement);

// The names after Inherits or Implements (each the last part of a dotted name), when the
// statement begins with keyword.
[[nodiscard]] std::vector<std::string_view> ParseTypeList(std::span<const Token> statement,
                                                          std::string_view keyword);

// The value of the Flags attribute of a #tag line (Flags = &h21 gives 0x21), if any.
[[nodiscard]] std::optional<unsigned> ParseTagFlags(std::string_view tagLine);

// The value of an attribute of a #tag line (Name = kLimit gives kLimit), or empty.
[[nodiscard]] std::string_view ParseTagAttribute(std::string_view tagLine, std::string_view key);

// From the tag's flags, else from the header's keyword (Global counts as Public), else Public.
[[nodiscard]] AccessLevel AccessLevelOf(std::optional<unsigned> flags, std::string_view keyword);

// Longer than any declaration a person writes; bounds the work on a huge damaged line.
constexpr std::size_t kMaxDeclarationTokens = 4096;

// Lexes the first statement of text; a statement of thousands of tokens is cut short, since no
// declaration is that long.
[[nodiscard]] std::vector<Token> FirstStatement(std::string_view text);

// True for the single symbol token.
[[nodiscard]] bool IsSymbol(const Token& token, char symbol);

// Array dimensions of the group "(...)" from open to just past its ")" at close: one more than
// its top-level commas, at most 8.
[[nodiscard]] std::uint8_t Dimensions(std::span<const Token> statement, std::size_t open,
                                      std::size_t close);

// True for an identifier that is the keyword, in any letter case (keyword is lower case).
[[nodiscard]] bool IsWord(const Token& token, std::string_view keyword);

}  // namespace sweepwell::precise
