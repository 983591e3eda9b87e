#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace sweepwell::precise {

enum class TokenKind { Identifier, Number, String, Symbol, EndOfStatement };

struct Token {
    TokenKind Kind = TokenKind::EndOfStatement;
    std::string_view Text;  // a view into the lexed source
    std::uint32_t Line = 0;
};

// Whether the byte may continue an identifier: a letter, digit, _ or any byte of a non-ASCII
// character. A table, inline: the readers ask for every byte of every name.
inline constexpr std::array<bool, 256> kIdentifierBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    }
    return table;
}();
[[nodiscard]] constexpr bool IsIdentifierPart(char c) {
    return kIdentifierBytes[static_cast<unsigned char>(c)];
}
// Whether the byte may begin one: the same but for digits.
[[nodiscard]] constexpr bool IsIdentifierStart(char c) {
    return IsIdentifierPart(c) && !(c >= '0' && c <= '9');
}

// Calls visit with each word of text that may be a name: a run of identifier bytes that does
// not begin with a digit.
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit) {
    std::size_t k = 0;
    while (k < text.size()) {
        if (!IsIdentifierPart(text[k])) {
            ++k;
            continue;
        }
        const std::size_t begin = k;
        while (k < text.size() && IsIdentifierPart(text[k])) {
            ++k;
        }
        if (IsIdentifierStart(text[begin])) {
            visit(text.substr(begin, k - begin));
        }
    }
}

// Streams the tokens of Xojo source code. Comments (//, ', Rem), compiler directive lines
// (#pragma, #If, #Else, #EndIf, ...) and line continuations (a lone _ at the end of a line)
// give no token; the code under a directive is lexed like any other. Each line end that ends a
// non-empty statement gives one EndOfStatement token. Any byte sequence is accepted: an
// unterminated string ends at its line end, bytes the language does not use become symbols.
class XojoLexer {
public:
    XojoLexer(std::string_view source, std::uint32_t firstLine);

    // The next token, or false at the end of the source (a last statement without a line end
    // still gets its EndOfStatement first).
    bool Next(Token& token);

    // The tokens of the next non-empty statement, without its end token; false when none is
    // left. A statement longer than maxTokens comes in pieces of maxTokens tokens: the pieces
    // after the first are returned by the next calls, and StatementGoesOn tells them apart.
    bool NextStatement(std::vector<Token>& statement,
                       std::size_t maxTokens = std::numeric_limits<std::size_t>::max());

    // True after NextStatement stopped at maxTokens inside a statement.
    [[nodiscard]] bool StatementGoesOn() const { return inStatement_; }

    // How far the lexer has read, in bytes of the source.
    [[nodiscard]] std::size_t Position() const { return pos_; }

private:
    void SkipToLineEnd();
    bool AtLineEndOrComment(std::size_t pos) const;

    std::string_view source_;
    std::size_t pos_ = 0;
    std::uint32_t line_;
    bool lineStart_ = true;
    bool inStatement_ = false;
    bool continued_ = false;
    bool lastWasDot_ = false;
};

}  // namespace sweepwell::precise
