#include "Declarations.h"

#include "IdentifierText.h"
#include "Text.h"

namespace sweepwell::precise {
namespace {

bool IsSymbol(const Token& token, char symbol) {
    return token.Kind == TokenKind::Symbol && token.Text.size() == 1 && token.Text[0] == symbol;
}

bool IsWord(const Token& token, std::string_view lowerKeyword) {
    return token.Kind == TokenKind::Identifier && IsKeyword(token.Text, lowerKeyword);
}

bool IsAccessWord(const Token& token) {
    return IsWord(token, "private") || IsWord(token, "protected") || IsWord(token, "public") ||
           IsWord(token, "global");
}

// Index just past the parenthesis that closes the one at open (or the statement's end).
std::size_t SkipGroup(std::span<const Token> statement, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < statement.size(); ++k) {
        if (IsSymbol(statement[k], '(')) {
            ++depth;
        } else if (IsSymbol(statement[k], ')') && --depth == 0) {
            return k + 1;
        }
    }
    return statement.size();
}

// Skips Attributes( ... ) and the access and Shared keywords; fills access and shared.
std::size_t SkipModifiers(std::span<const Token> statement, std::string_view& access,
                          bool& shared) {
    std::size_t k = 0;
    while (k < statement.size()) {
        const Token& token = statement[k];
        if (IsWord(token, "attributes") && k + 1 < statement.size() &&
            IsSymbol(statement[k + 1], '(')) {
            k = SkipGroup(statement, k + 1);
        } else if (IsAccessWord(token)) {
            access = token.Text;
            ++k;
        } else if (IsWord(token, "shared")) {
            shared = true;
            ++k;
        } else {
            break;
        }
    }
    return k;
}

bool IsParameterModifier(const Token& token) {
    return IsWord(token, "optional") || IsWord(token, "byref") || IsWord(token, "byval") ||
           IsWord(token, "extends") || IsWord(token, "paramarray") || IsWord(token, "assigns");
}

}  // namespace

MethodHeader ParseMethodHeader(std::span<const Token> statement) {
    MethodHeader header;
    std::size_t k = SkipModifiers(statement, header.Access, header.Shared);
    if (k >= statement.size() ||
        !(IsWord(statement[k], "sub") || IsWord(statement[k], "function"))) {
        return MethodHeader{};
    }
    ++k;
    if (k >= statement.size() || statement[k].Kind != TokenKind::Identifier) {
        return MethodHeader{};
    }
    header.Name = statement[k++].Text;
    if (k < statement.size() && IsSymbol(statement[k], '(')) {
        const std::size_t close = SkipGroup(statement, k);
        bool expectName = true;
        int depth = 0;
        const std::size_t end =
            IsSymbol(statement[close - 1], ')') && close - 1 > k ? close - 1 : close;
        for (std::size_t p = k + 1; p < end; ++p) {
            const Token& token = statement[p];
            if (IsSymbol(token, '(')) {
                ++depth;
            } else if (IsSymbol(token, ')')) {
                --depth;
            } else if (depth == 0 && IsSymbol(token, ',')) {
                expectName = true;
            } else if (expectName && token.Kind == TokenKind::Identifier &&
                       !IsParameterModifier(token)) {
                header.Parameters.push_back(token.Text);
                expectName = false;
            }
        }
        k = close;
    }
    for (; k < statement.size(); ++k) {
        if (IsWord(statement[k], "handles")) {
            header.Handles = true;
        }
    }
    return header;
}

PropertyDeclaration ParsePropertyDeclaration(std::span<const Token> statement) {
    PropertyDeclaration declaration;
    const std::size_t k = SkipModifiers(statement, declaration.Access, declaration.Shared);
    if (k >= statement.size() || statement[k].Kind != TokenKind::Identifier) {
        return PropertyDeclaration{};
    }
    declaration.Name = statement[k].Text;
    declaration.Array = k + 1 < statement.size() && IsSymbol(statement[k + 1], '(');
    return declaration;
}

std::string_view ParseContainerHeader(std::span<const Token> statement) {
    std::string_view access;
    bool shared = false;
    const std::size_t k = SkipModifiers(statement, access, shared);
    if (k + 1 < statement.size() &&
        (IsWord(statement[k], "class") || IsWord(statement[k], "module") ||
         IsWord(statement[k], "interface")) &&
        statement[k + 1].Kind == TokenKind::Identifier) {
        return statement[k + 1].Text;
    }
    return {};
}

std::vector<std::string_view> ParseTypeList(std::span<const Token> statement,
                                            std::string_view keyword) {
    std::vector<std::string_view> names;
    if (statement.empty() || !IsWord(statement[0], keyword)) {
        return names;
    }
    std::string_view last;
    for (std::size_t k = 1; k < statement.size(); ++k) {
        if (statement[k].Kind == TokenKind::Identifier) {
            last = statement[k].Text;
        } else if (IsSymbol(statement[k], ',')) {
            if (!last.empty()) {
                names.push_back(last);
            }
            last = {};
        }
    }
    if (!last.empty()) {
        names.push_back(last);
    }
    return names;
}

std::optional<unsigned> ParseTagFlags(std::string_view tagLine) {
    // Attributes are "Key = value" pairs after the first comma; values may hold parentheses
    // and quoted text with commas of their own.
    std::size_t pos = tagLine.find(',');
    while (pos != std::string_view::npos && pos < tagLine.size()) {
        std::size_t end = pos + 1;
        int depth = 0;
        bool quoted = false;
        for (; end < tagLine.size(); ++end) {
            const char c = tagLine[end];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == '(') {
                ++depth;
            } else if (!quoted && c == ')') {
                --depth;
            } else if (!quoted && depth <= 0 && c == ',') {
                break;
            }
        }
        const std::string_view attribute = tagLine.substr(pos + 1, end - pos - 1);
        const std::size_t equals = attribute.find('=');
        if (equals != std::string_view::npos &&
            EqualsNoCase(Trim(attribute.substr(0, equals)), "flags")) {
            const std::string_view value = Trim(attribute.substr(equals + 1));
            if (value.size() < 3 || value[0] != '&' || (value[1] != 'h' && value[1] != 'H')) {
                return std::nullopt;
            }
            unsigned flags = 0;
            for (const char c : value.substr(2)) {
                unsigned digit = 0;
                if (c >= '0' && c <= '9') {
                    digit = static_cast<unsigned>(c - '0');
                } else if (c >= 'a' && c <= 'f') {
                    digit = static_cast<unsigned>(c - 'a' + 10);
                } else if (c >= 'A' && c <= 'F') {
                    digit = static_cast<unsigned>(c - 'A' + 10);
                } else {
                    break;
                }
                flags = (flags << 4U) | digit;
            }
            return flags;
        }
        pos = end < tagLine.size() ? end : std::string_view::npos;
    }
    return std::nullopt;
}

std::string_view AccessLevelOf(std::optional<unsigned> flags, std::string_view keyword) {
    if (flags) {
        if ((*flags & 0x20U) != 0) {
            return "Private";
        }
        return (*flags & 0x1U) != 0 ? "Protected" : "Public";
    }
    if (IsKeyword(keyword, "private")) {
        return "Private";
    }
    if (IsKeyword(keyword, "protected")) {
        return "Protected";
    }
    return "Public";
}

std::vector<Token> FirstStatement(std::string_view text) {
    XojoLexer lexer(text, 1);
    std::vector<Token> statement;
    if (!lexer.NextStatement(statement)) {
        statement.clear();
    }
    return statement;
}

}  // namespace sweepwell::precise
