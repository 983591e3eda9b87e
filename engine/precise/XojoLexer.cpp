/*
 * Cuts Xojo source text into tokens in one forward pass, with each token's text a view into the
 * source. Next drops blanks, comments, directive lines and joined line ends until it has a token
 * to return; NextStatement calls it repeatedly to gather a statement. What must survive between
 * calls lies in a few flags: whether a statement has begun, whether the line has shown code yet,
 * whether its end is joined to the next line and whether the last token was a dot. A lexer
 * therefore serves one source, front to back.
 */
#include "XojoLexer.h"

#include <array>

#include "text/Text.h"

namespace sweepwell::precise {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Narrower than IsIdentifierPart: no underscore and no byte above ASCII, so in &hFF_ the literal
// ends before the underscore.
bool IsAlnum(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0';
}

bool IsLiteralPrefix(char c) {
    switch (c) {
        case 'h':
        case 'H':
        case 'b':
        case 'B':
        case 'o':
        case 'O':
        case 'c':
        case 'C':
        case 'u':
        case 'U':
            return true;
        default:
            return false;
    }
}

}  // namespace

XojoLexer::XojoLexer(std::string_view source, std::uint32_t firstLine)
    : source_(source), line_(firstLine) {}

// Stops in front of the line end, because Next must still see it to count the line and close the
// statement.
void XojoLexer::SkipToLineEnd() {
    while (pos_ < source_.size() && source_[pos_] != '\n' && source_[pos_] != '\r') {
        ++pos_;
    }
}

// Looks ahead from pos without moving the lexer. The end of the source counts as a line end.
bool XojoLexer::AtLineEndOrComment(std::size_t pos) const {
    while (pos < source_.size() && IsBlank(source_[pos])) {
        ++pos;
    }
    if (pos >= source_.size() || source_[pos] == '\n' || source_[pos] == '\r' ||
        source_[pos] == '\'') {
        return true;
    }
    return source_.substr(pos, 2) == "//";
}

bool XojoLexer::Next(Token& token) {
    while (pos_ < source_.size()) {
        const char c = source_[pos_];
        if (c == '\n' || c == '\r') {
            pos_ += (c == '\r' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '\n') ? 2 : 1;
            const std::uint32_t endLine = line_++;
            lineStart_ = true;
            // A joined line end is counted but leaves inStatement_ and lastWasDot_ alone, so the
            // next line carries on the same statement.
            if (continued_) {
                continued_ = false;
                continue;
            }
            if (inStatement_) {
                inStatement_ = false;
                lastWasDot_ = false;
                token = Token{TokenKind::EndOfStatement, {}, endLine};
                return true;
            }
            continue;
        }
        if (IsBlank(c)) {
            ++pos_;
            continue;
        }
        // Blanks do not clear lineStart_, so an indented directive is recognised too; a # after
        // other code on the line becomes a symbol.
        if (lineStart_ && c == '#') {
            // #pragma, #If, #Else, #EndIf: the line itself is no code.
            SkipToLineEnd();
            continue;
        }
        lineStart_ = false;
        if (c == '\'' || (c == '/' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '/')) {
            SkipToLineEnd();
            continue;
        }

        const std::size_t start = pos_;
        TokenKind kind = TokenKind::Symbol;
        // The token keeps its quotes, and a doubled quote stays inside it: "a""b" is one token of
        // six characters.
        if (c == '"') {
            ++pos_;
            while (pos_ < source_.size() && source_[pos_] != '\n' && source_[pos_] != '\r') {
                if (source_[pos_] == '"') {
                    if (pos_ + 1 < source_.size() && source_[pos_ + 1] == '"') {
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                ++pos_;
            }
            kind = TokenKind::String;
        } else if (IsDigit(c) || (c == '.' && !lastWasDot_ && pos_ + 1 < source_.size() &&
                                  IsDigit(source_[pos_ + 1]) &&
                                  (start == 0 || !IsIdentifierPart(source_[start - 1])))) {
            // A leading dot starts a number only where it cannot be member access: "x = .5" gives
            // the number .5, but "a.5" gives a, a dot and 5.
            ++pos_;
            while (pos_ < source_.size()) {
                const char d = source_[pos_];
                if (IsDigit(d) || d == '.') {
                    ++pos_;
                } else if ((d == 'e' || d == 'E') && pos_ + 1 < source_.size() &&
                           (IsDigit(source_[pos_ + 1]) ||
                            ((source_[pos_ + 1] == '+' || source_[pos_ + 1] == '-') &&
                             pos_ + 2 < source_.size() && IsDigit(source_[pos_ + 2])))) {
                    // The e belongs to the number only when a digit, or a sign and a digit,
                    // follows: 1e+5 is one token, while 1else splits into 1 and else.
                    pos_ += 2;
                } else {
                    break;
                }
            }
            kind = TokenKind::Number;
        } else if (c == '&' && pos_ + 1 < source_.size() && IsLiteralPrefix(source_[pos_ + 1])) {
            pos_ += 2;
            while (pos_ < source_.size() && IsAlnum(source_[pos_])) {
                ++pos_;
            }
            kind = TokenKind::Number;
        } else if (IsIdentifierStart(c)) {
            while (pos_ < source_.size() && IsIdentifierPart(source_[pos_])) {
                ++pos_;
            }
            const std::string_view word = source_.substr(start, pos_ - start);
            if (word == "_" && AtLineEndOrComment(pos_)) {
                continued_ = true;
                SkipToLineEnd();
                continue;
            }
            // After a dot, rem is a member name, as in item.Rem, and must not swallow the rest of
            // the line.
            if (!lastWasDot_ && word.size() == 3 && EqualsNoCase(word, "rem")) {
                SkipToLineEnd();
                continue;
            }
            kind = TokenKind::Identifier;
        } else {
            ++pos_;
        }
        inStatement_ = true;
        continued_ = false;
        // No token crosses a line end, so line_ is still the line on which this one began.
        token = Token{kind, source_.substr(start, pos_ - start), line_};
        lastWasDot_ = kind == TokenKind::Symbol && token.Text == ".";
        return true;
    }
    if (inStatement_) {
        inStatement_ = false;
        token = Token{TokenKind::EndOfStatement, {}, line_};
        return true;
    }
    return false;
}

bool XojoLexer::NextStatement(std::vector<Token>& statement, std::size_t maxTokens) {
    statement.clear();
    Token token;
    // The size is tested before Next is called, so a full piece loses no token. With maxTokens 3,
    // a statement of five tokens comes as three, then two.
    while (statement.size() < maxTokens && Next(token)) {
        if (token.Kind == TokenKind::EndOfStatement) {
            if (statement.empty()) {
                continue;  // the end of a statement whose last piece came before
            }
            return true;
        }
        statement.push_back(token);
    }
    return !statement.empty();
}

}  // namespace sweepwell::precise
