#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "XojoLexer.h"

// Readers for the declaration lines of the text format, each given one lexed statement.
namespace sweepwell::precise {

struct MethodHeader {
    std::string_view Name;    // empty when the statement is no Sub or Function header
    std::string_view Access;  // Private, Protected, Public or Global as written, or empty
    bool Shared = false;
    bool Handles = false;                      // wired to an event by a Handles clause
    std::vector<std::string_view> Parameters;  // parameter names as written
};

// [Attributes( ... )] [Private|Protected|Public|Global] [Shared] Sub|Function Name[(params)]
// [As Type] [Handles ...]
[[nodiscard]] MethodHeader ParseMethodHeader(std::span<const Token> statement);

struct PropertyDeclaration {
    std::string_view Name;  // empty when no name is found
    std::string_view Access;
    bool Shared = false;
    bool Array = false;
};

// [Attributes( ... )] [Private|Protected|Public|Global] [Shared] Name[(bounds)] As Type [= value]
[[nodiscard]] PropertyDeclaration ParsePropertyDeclaration(std::span<const Token> statement);

// [Private|Protected|Public|Global] Class|Module|Interface Name: the name, or empty.
[[nodiscard]] std::string_view ParseContainerHeader(std::span<const Token> statement);

// The names after Inherits or Implements (each the last part of a dotted name), when the
// statement begins with keyword.
[[nodiscard]] std::vector<std::string_view> ParseTypeList(std::span<const Token> statement,
                                                          std::string_view keyword);

// The value of the Flags attribute of a #tag line (Flags = &h21 gives 0x21), if any.
[[nodiscard]] std::optional<unsigned> ParseTagFlags(std::string_view tagLine);

// "Public", "Protected" or "Private" from the tag's flags, else from the header's keyword
// (Global counts as Public), else "Public".
[[nodiscard]] std::string_view AccessLevelOf(std::optional<unsigned> flags,
                                             std::string_view keyword);

// Lexes the first statement of text.
[[nodiscard]] std::vector<Token> FirstStatement(std::string_view text);

}  // namespace sweepwell::precise
