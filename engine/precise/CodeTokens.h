#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Declarations.h"
#include "NameTable.h"
#include "ProjectModel.h"
#include "XojoLexer.h"

// The code of a file's bodies, lexed once as the file is read, in the bytes of a FileCode: the
// resolver reads these and never the text. A symbol takes one byte, a name its number in the
// file's code names (one byte up to 63, two up to 8191, ...), a literal one byte for its type;
// a statement's end holds how far the code was read, a line change how many lines it moved.
namespace sweepwell::precise {

// A statement is read in pieces of at most this many tokens, so that one huge line never
// holds more than this in memory; the pieces after the first are read by name only.
constexpr std::size_t kMaxStatementTokens = 1U << 15U;

// Lexes the bodies of one file onto the end of code.Tokens, their names numbered in names.
class CodeLexer {
public:
    CodeLexer(NameTable& names, FileCode& code);

    // Notes in the body where its tokens are, how long its code is, and whether its first
    // statement (the first piece of it) is its header, with the parameters a method's header
    // declares. Gives the first statement read as a declaration (as
    // ParseMethodHeader(FirstStatement(text))), whose views point into text.
    MethodHeader Lex(std::string_view text, CodeBody& body);

private:
    void Put(const Token& token);
    void ReadHeader();

    NameTable& names_;
    FileCode& code_;
    std::vector<std::uint8_t>& out_;
    CodeBody* body_ = nullptr;
    // Scratch of one body, kept for its capacity.
    std::vector<Token> first_;  // the first piece of its first statement
    MethodHeader declared_;
    std::string lower_;
};

// Reads a body's tokens back, statement by statement, as XojoLexer::NextStatement with
// kMaxStatementTokens would lex its code. An identifier's text is its lower-cased name, a
// symbol's the symbol, a number's a literal of its type (0, 0.0 or &c0), a string's "".
class CodeTokenReader {
public:
    CodeTokenReader(const FileCode& code, const CodeBody& body);

    // The next statement's tokens and, per token, its number in the file's code names (kNoName
    // for a token that is no identifier); false when none is left.
    bool NextStatement(std::vector<Token>& statement, std::vector<NameId>& names);

    // True when the statement read last goes on in the next piece.
    [[nodiscard]] bool StatementGoesOn() const { return goesOn_; }
    // How far the code has been read, in bytes of its text.
    [[nodiscard]] std::uint64_t Position() const { return position_; }

private:
    [[nodiscard]] std::uint64_t Number();

    std::span<const std::uint8_t> bytes_;
    const NameList& names_;
    std::size_t at_ = 0;
    std::uint32_t line_;
    std::uint64_t position_ = 0;
    bool goesOn_ = false;
};

}  // namespace sweepwell::precise
