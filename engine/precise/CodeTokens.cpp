#include "CodeTokens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "text/Text.h"

namespace sweepwell::precise {
namespace {

// Token bytes below 0x80 that are no symbol: a symbol is never a letter.
constexpr std::uint8_t kString = 'S';
constexpr std::uint8_t kInteger = 'I';
constexpr std::uint8_t kFloating = 'F';
constexpr std::uint8_t kColor = 'C';
constexpr std::uint8_t kEnd = 'E';   // then the bytes read since the last end or cut
constexpr std::uint8_t kCut = 'K';   // a piece ends: then the bytes read since
constexpr std::uint8_t kLine = 'L';  // then how many lines the next token is further down
// A name: this bit, its number's low 6 bits and kMoreName when more of it follows.
constexpr std::uint8_t kName = 0x80;
constexpr std::uint8_t kMoreName = 0x40;

// Each symbol's text, for the views a token's text is.
constexpr auto kSymbols = [] {
    std::array<char, 128> symbols{};
    for (std::size_t c = 0; c < symbols.size(); ++c) {
        symbols[c] = static_cast<char>(c);
    }
    return symbols;
}();

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>((value & 0x7FU) | 0x80U));
        value >>= 7U;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutName(std::vector<std::uint8_t>& out, NameId id) {
    const std::uint32_t rest = id >> 6U;
    out.push_back(static_cast<std::uint8_t>(kName | (id & 0x3FU) | (rest == 0 ? 0U : kMoreName)));
    if (rest != 0) {
        PutNumber(out, rest);
    }
}

// The type of a number literal: &c is a colour, &h, &b, &o and &u integers, a point or an
// exponent floating.
std::uint8_t LiteralByte(std::string_view text) {
    if (text.size() > 1 && text[0] == '&') {
        return text[1] == 'c' || text[1] == 'C' ? kColor : kInteger;
    }
    return text.find_first_of(".eE") == std::string_view::npos ? kInteger : kFloating;
}

}  // namespace

CodeLexer::CodeLexer(NameTable& names, FileCode& code)
    : names_(names), code_(code), out_(code.Tokens) {}

MethodHeader CodeLexer::Lex(std::string_view text, CodeBody& body) {
    body_ = &body;
    first_.clear();
    declared_ = MethodHeader{};
    body_->FirstByte = out_.size();
    body_->CodeSize = text.size();
    XojoLexer lexer(text, body_->FirstLine);
    std::uint32_t line = body_->FirstLine;
    std::size_t inStatement = 0;
    std::size_t position = 0;
    Token token;
    bool first = true;
    while (lexer.Next(token)) {
        if (token.Kind == TokenKind::EndOfStatement) {
            out_.push_back(kEnd);
            PutNumber(out_, lexer.Position() - position);
            position = lexer.Position();
            if (inStatement > 0 && first) {
                ReadHeader();
                first = false;
            }
            inStatement = 0;
            continue;
        }
        if (token.Line != line) {
            out_.push_back(kLine);
            PutNumber(out_, token.Line - line);
            line = token.Line;
        }
        Put(token);
        if (first) {
            first_.push_back(token);
        }
        if (++inStatement % kMaxStatementTokens == 0) {
            out_.push_back(kCut);
            PutNumber(out_, lexer.Position() - position);
            position = lexer.Position();
            if (first) {
                ReadHeader();
                first = false;
            }
        }
    }
    if (first) {
        ReadHeader();  // a body of comments only
    }
    body_->ByteCount = out_.size() - body_->FirstByte;
    return std::move(declared_);
}

void CodeLexer::Put(const Token& token) {
    switch (token.Kind) {
        case TokenKind::Identifier:
            PutName(out_, names_.Intern(LowerInto(token.Text, lower_)));
            break;
        case TokenKind::Symbol:
            out_.push_back(static_cast<std::uint8_t>(token.Text[0]));
            break;
        case TokenKind::Number:
            out_.push_back(LiteralByte(token.Text));
            break;
        case TokenKind::String:
        case TokenKind::EndOfStatement:
            out_.push_back(kString);
            break;
    }
}

// The first piece of the first statement, as the resolver reads it: the header, if it is one;
// and as a declaration reads it, which reads fewer tokens.
void CodeLexer::ReadHeader() {
    if (body_->Kind == BodyKind::Getter || body_->Kind == BodyKind::Setter) {
        body_->StartsWithHeader =
            first_.size() == 1 && (IsWord(first_[0], "get") || IsWord(first_[0], "set"));
        return;
    }
    const std::span<const Token> first(first_);
    declared_ = ParseMethodHeader(first.first(std::min(first.size(), kMaxDeclarationTokens)));
    // Only a first statement longer than any declaration reads differently in full.
    std::optional<MethodHeader> whole;
    if (first.size() > kMaxDeclarationTokens) {
        whole = ParseMethodHeader(first);
    }
    const MethodHeader& header = whole ? *whole : declared_;
    if (header.Name.empty()) {
        return;
    }
    body_->StartsWithHeader = true;
    body_->FirstHeaderParameter = static_cast<std::uint32_t>(code_.HeaderParameters.size());
    for (const ParameterDeclaration& parameter : header.Parameters) {
        HeaderParameter declared;
        declared.Name = names_.Intern(LowerInto(parameter.Name, lower_));
        if (!parameter.Type.Name.empty()) {
            declared.Type = names_.Intern(LowerInto(parameter.Type.Name, lower_));
        }
        declared.ArrayDepth = parameter.Type.ArrayDepth;
        declared.ParamArray = parameter.ParamArray;
        code_.HeaderParameters.push_back(declared);
    }
    body_->HeaderParameterCount =
        static_cast<std::uint32_t>(code_.HeaderParameters.size()) - body_->FirstHeaderParameter;
}

CodeTokenReader::CodeTokenReader(const FileCode& code, const CodeBody& body)
    : bytes_(std::span<const std::uint8_t>(code.Tokens).subspan(body.FirstByte, body.ByteCount)),
      names_(code.Names),
      line_(body.FirstLine) {}

std::uint64_t CodeTokenReader::Number() {
    std::uint64_t value = 0;
    unsigned shift = 0;
    while (at_ < bytes_.size()) {
        const std::uint8_t b = bytes_[at_++];
        value |= static_cast<std::uint64_t>(b & 0x7FU) << shift;
        if ((b & 0x80U) == 0) {
            break;
        }
        shift += 7;
    }
    return value;
}

bool CodeTokenReader::NextStatement(std::vector<Token>& statement, std::vector<NameId>& names) {
    statement.clear();
    names.clear();
    goesOn_ = false;
    while (at_ < bytes_.size()) {
        const std::uint8_t b = bytes_[at_++];
        if ((b & kName) != 0) {
            NameId id = b & 0x3FU;
            if ((b & kMoreName) != 0) {
                id |= static_cast<NameId>(Number() << 6U);
            }
            statement.push_back(Token{TokenKind::Identifier, names_.NameOf(id), line_});
            names.push_back(id);
            continue;
        }
        switch (b) {
            case kEnd:
                position_ += Number();
                if (statement.empty()) {
                    continue;  // the end of a statement whose last piece came before
                }
                return true;
            case kCut:
                position_ += Number();
                goesOn_ = true;
                return true;
            case kLine:
                line_ += static_cast<std::uint32_t>(Number());
                continue;
            case kString:
                statement.push_back(Token{TokenKind::String, "\"\"", line_});
                break;
            case kInteger:
                statement.push_back(Token{TokenKind::Number, "0", line_});
                break;
            case kFloating:
                statement.push_back(Token{TokenKind::Number, "0.0", line_});
                break;
            case kColor:
                statement.push_back(Token{TokenKind::Number, "&c0", line_});
                break;
            default:
                statement.push_back(
                    Token{TokenKind::Symbol, std::string_view(&kSymbols[b], 1), line_});
                break;
        }
        names.push_back(kNoName);
    }
    return !statement.empty();
}

}  // namespace sweepwell::precise
