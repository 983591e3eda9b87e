/*
 * Reads declaration lines of Xojo source from lexed tokens, and the attributes of tag lines from
 * their raw text. FirstStatement makes the tokens that the readers take; these walk them from left
 * to right with one index, past the modifiers to the name, a group in parentheses and the type
 * after As. Input that does not fit gives an empty name or list instead of an error. Names and
 * parameter lists are views into the lexed text, which must outlive them.
 */
#include "Declarations.h"

#include <algorithm>

#include "FrameworkTypes.h"
#include "text/Text.h"

namespace sweepwell::precise {
namespace {

bool IsAccessWord(const Token& token) {
    return IsWord(token, "private") || IsWord(token, "protected") || IsWord(token, "public") ||
           IsWord(token, "global");
}

// Index just past the parenthesis that closes the one at open (or the statement's end).
std::size_t SkipGroup(std::span<const Token> statement, std::size_t open) {
    // Counts nested pairs: in "(a(1), b)" the first ) takes the depth from 2 to 1 and the last one
    // to 0. When nothing closes the group the result is the statement's size, so a caller that
    // needs a real closing parenthesis checks the token before it.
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
    // Modifiers may come in any order and may repeat; of two access words the later one wins.
    // Attributes counts as a modifier only with a ( after it, otherwise it ends the loop and can
    // be the declared name.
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

// One parameter: [Optional] [ByRef|ByVal] [Extends] [ParamArray] [Assigns] name[()] [As Type]
// [= default], in statement[begin, end).
ParameterDeclaration ParseParameter(std::span<const Token> statement, std::size_t begin,
                                    std::size_t end) {
    ParameterDeclaration parameter;
    std::size_t k = begin;
    // Modifiers and the name are all identifiers, so the first word that is no modifier is taken
    // as the name. In "ByRef count As Integer" the loop passes ByRef and stops at count.
    for (; k < end && statement[k].Kind == TokenKind::Identifier; ++k) {
        const Token& token = statement[k];
        if (IsWord(token, "optional")) {
            parameter.Optional = true;
        } else if (IsWord(token, "paramarray")) {
            parameter.ParamArray = true;
        } else if (IsWord(token, "assigns")) {
            parameter.Assigns = true;
        } else if (IsWord(token, "extends")) {
            parameter.Extends = true;
        } else if (!IsWord(token, "byref") && !IsWord(token, "byval")) {
            break;
        }
    }
    // No name follows the modifiers. The parameter keeps the flags read so far, and
    // ParseMethodHeader still adds it, so the count of parameters holds.
    if (k >= end || statement[k].Kind != TokenKind::Identifier) {
        return parameter;
    }
    parameter.Name = statement[k++].Text;
    std::uint8_t nameDepth = 0;
    if (k < end && IsSymbol(statement[k], '(')) {
        // SkipGroup looks through the whole statement, so a group left open would run past this
        // parameter without the limit.
        const std::size_t close = std::min(SkipGroup(statement, k), end);
        nameDepth = Dimensions(statement, k, close);
        k = close;
    }
    if (k < end && IsWord(statement[k], "as")) {
        ++k;
        // Cut at end so that the type cannot reach into the next parameter, but begun at 0 so that
        // k stays an index into the statement.
        std::span<const Token> part = statement.subspan(0, end);
        parameter.Type = ParseTypeSpelling(part, k);
    }
    // ParamArray values() As T takes values of T, as ParamArray values As T does.
    if (!parameter.ParamArray) {
        // Dimensions may stand on the name, on the type or on both, so they add up: "grid(,) As
        // Integer" gives 2 from the name and 0 from the type.
        parameter.Type.ArrayDepth =
            static_cast<std::uint8_t>(parameter.Type.ArrayDepth + nameDepth);
    }
    // Searches whatever is left after the type, since a default value lets the caller leave the
    // argument out just as Optional does.
    for (; k < end; ++k) {
        if (IsSymbol(statement[k], '=')) {
            parameter.Optional = true;
        }
    }
    return parameter;
}

bool GluesToNext(const Token& token) {
    return IsSymbol(token, '(') || IsSymbol(token, '.');
}

bool GluesToPrevious(const Token& token) {
    // An opening parenthesis is not in this list: JoinTokens glues it after an identifier, while
    // after a symbol such as = it keeps its space.
    return IsSymbol(token, ',') || IsSymbol(token, ')') || IsSymbol(token, '.');
}

// The tokens as one text, spaced as people write them: "(x As Integer, y() As String = "")".
std::string JoinTokens(std::span<const Token> tokens) {
    std::string text;
    bool unaryMinus = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (k > 0) {
            const Token& previous = tokens[k - 1];
            const bool glued = GluesToNext(previous) || GluesToPrevious(token) || unaryMinus ||
                               (IsSymbol(token, '(') && previous.Kind == TokenKind::Identifier);
            if (!glued) {
                text += ' ';
            }
        }
        // A minus at the start or after a symbol is a sign, so the next token follows it without a
        // space: "= -1" keeps -1 together, while "a - 1" has a space on both sides.
        unaryMinus = IsSymbol(token, '-') && (k == 0 || tokens[k - 1].Kind == TokenKind::Symbol);
        text += token.Text;
    }
    return text;
}

}  // namespace

std::uint8_t Dimensions(std::span<const Token> statement, std::size_t open, std::size_t close) {
    std::size_t commas = 0;
    int depth = 0;
    // close is one past the ), so the bound k + 1 < close leaves the ) itself out. "()" has no
    // comma and gives 1, "(,)" gives 2, and "(f(1, 2))" gives 1 because its comma lies deeper.
    for (std::size_t k = open + 1; k + 1 < close; ++k) {
        if (IsSymbol(statement[k], '(')) {
            ++depth;
        } else if (IsSymbol(statement[k], ')')) {
            --depth;
        } else if (depth == 0 && IsSymbol(statement[k], ',')) {
            ++commas;
        }
    }
    return static_cast<std::uint8_t>(std::min<std::size_t>(commas + 1, 8));
}

bool IsSymbol(const Token& token, char symbol) {
    return token.Kind == TokenKind::Symbol && token.Text.size() == 1 && token.Text[0] == symbol;
}

bool IsWord(const Token& token, std::string_view keyword) {
    return token.Kind == TokenKind::Identifier && EqualsNoCase(token.Text, keyword);
}

// Moves k past what was read. Each part of a dotted name overwrites the one before, and a dot is
// taken only when an identifier follows it.
TypeSpelling ParseTypeSpelling(std::span<const Token> statement, std::size_t& k) {
    TypeSpelling type;
    if (k < statement.size() && IsWord(statement[k], "new")) {
        ++k;
    }
    const std::size_t first = k;
    while (k < statement.size() && statement[k].Kind == TokenKind::Identifier) {
        type.Name = statement[k++].Text;
        if (k + 1 < statement.size() && IsSymbol(statement[k], '.') &&
            statement[k + 1].Kind == TokenKind::Identifier) {
            ++k;
        } else {
            break;
        }
    }
    if (k > first + 1 && IsWord(statement[first], "xojo")) {
        // Xojo.Core.MemoryBlock is another class than MemoryBlock: kept whole where known.
        const char* begin = statement[first].Text.data();
        // The tokens are views into one text, so the distance from the start of the first part to
        // the end of the last covers the dots between them without a copy. Tokens from different
        // buffers would break this.
        const std::string_view whole(
            begin, static_cast<std::size_t>(type.Name.data() + type.Name.size() - begin));
        if (IsFrameworkClassName(whole)) {
            type.Name = whole;
        }
    }
    if (!type.Name.empty() && k < statement.size() && IsSymbol(statement[k], '(')) {
        const std::size_t close = SkipGroup(statement, k);
        // The token before close tells a closed group from one that ran to the statement's end. If
        // it is no ), the depth stays 0 and k stays at the (.
        if (IsSymbol(statement[close - 1], ')')) {
            type.ArrayDepth = Dimensions(statement, k, close);
            k = close;
        }
    }
    return type;
}

MethodHeader ParseMethodHeader(std::span<const Token> statement) {
    MethodHeader header;
    std::size_t k = SkipModifiers(statement, header.Access, header.Shared);
    if (k >= statement.size() ||
        !(IsWord(statement[k], "sub") || IsWord(statement[k], "function"))) {
        // A fresh header drops the access and Shared that SkipModifiers may have filled in, so
        // what is no method carries nothing over.
        return MethodHeader{};
    }
    ++k;
    if (k >= statement.size() || statement[k].Kind != TokenKind::Identifier) {
        return MethodHeader{};
    }
    header.Name = statement[k++].Text;
    if (k < statement.size() && IsSymbol(statement[k], '(')) {
        const std::size_t close = SkipGroup(statement, k);
        // end leaves the closing ) out of the last parameter. If the statement stops before one,
        // end is its size and the parameters up to there are still read.
        const std::size_t end =
            IsSymbol(statement[close - 1], ')') && close - 1 > k ? close - 1 : close;
        const std::string_view last = statement[close - 1].Text;
        // Spans the source text from the ( to the end of the last token, so the list keeps its own
        // spacing; SpacedParameterList evens that out.
        header.ParameterList = std::string_view(
            statement[k].Text.data(),
            static_cast<std::size_t>(last.data() + last.size() - statement[k].Text.data()));
        int depth = 0;
        std::size_t begin = k + 1;
        // p goes one step past the last token, so the final parameter ends the same way as one
        // before a comma. In "(a As Integer, b(1, 2) As String)" only the comma at depth 0 splits,
        // which gives two parameters. An empty part adds none, so "()" gives an empty list.
        for (std::size_t p = k + 1; p <= end; ++p) {
            if (p == end || (depth == 0 && IsSymbol(statement[p], ','))) {
                if (p > begin) {
                    header.Parameters.push_back(ParseParameter(statement, begin, p));
                }
                begin = p + 1;
            } else if (IsSymbol(statement[p], '(')) {
                ++depth;
            } else if (IsSymbol(statement[p], ')')) {
                --depth;
            }
        }
        k = close;
    }
    if (k < statement.size() && IsWord(statement[k], "as")) {
        ++k;
        header.ReturnType = ParseTypeSpelling(statement, k);
    }
    // Handles is searched for in all the tokens left, so it is found even if the type reader
    // stopped before some of them.
    for (; k < statement.size(); ++k) {
        if (IsWord(statement[k], "handles")) {
            header.Handles = true;
        }
    }
    return header;
}

// Lexes the list again because only its text was kept, and drops ends of statement, which have no
// place in the joined text.
std::string SpacedParameterList(std::string_view written) {
    XojoLexer lexer(written, 1);
    std::vector<Token> tokens;
    Token token;
    while (lexer.Next(token)) {
        if (token.Kind != TokenKind::EndOfStatement) {
            tokens.push_back(token);
        }
    }
    std::string text = JoinTokens(tokens);
    if (tokens.empty()) {
        return "()";
    }
    // A list cut off before its last ) gets one: "(x As Integer" becomes "(x As Integer)".
    if (!IsSymbol(tokens.back(), ')')) {
        text += ')';
    }
    return text;
}

// The first identifier after the modifiers is taken as the name whatever it is, so the caller must
// already know that the line declares a property.
PropertyDeclaration ParsePropertyDeclaration(std::span<const Token> statement) {
    PropertyDeclaration declaration;
    std::size_t k = SkipModifiers(statement, declaration.Access, declaration.Shared);
    if (k >= statement.size() || statement[k].Kind != TokenKind::Identifier) {
        return PropertyDeclaration{};
    }
    declaration.Name = statement[k++].Text;
    std::uint8_t nameDepth = 0;
    if (k < statement.size() && IsSymbol(statement[k], '(')) {
        // Set by parentheses on the name alone: "list As String()" leaves it false and still gets
        // an ArrayDepth of 1.
        declaration.Array = true;
        const std::size_t close = SkipGroup(statement, k);
        nameDepth = Dimensions(statement, k, close);
        k = close;
    }
    if (k < statement.size() && IsWord(statement[k], "as")) {
        ++k;
        declaration.Type = ParseTypeSpelling(statement, k);
    }
    // Added last, because reading the type replaces Type as a whole: "grid(3, 4) As Integer" ends
    // with 2.
    declaration.Type.ArrayDepth =
        static_cast<std::uint8_t>(declaration.Type.ArrayDepth + nameDepth);
    return declaration;
}

// SkipModifiers needs somewhere to put the access and Shared; both are dropped here.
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
    // Holds the latest identifier of the current entry. In "Implements A.B, C" the dot is passed
    // over, B replaces A, the comma stores B, and C is stored after the loop. Clearing it at each
    // comma keeps an empty entry from repeating the name before it.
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

std::string_view ParseTagAttribute(std::string_view tagLine, std::string_view key) {
    // Attributes are "Key = value" pairs after the first comma; values may hold parentheses
    // and quoted text with commas of their own.
    std::size_t pos = tagLine.find(',');
    // pos is at the comma before an attribute and end stops at the one after it, which becomes the
    // next pos, so every round moves forward. For the key "flags" and ", Flags = &h21" the part is
    // cut at the = and trimmed to &h21.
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
                // The depth is tested with <= 0 because a stray ) makes it negative, and later
                // commas must still separate attributes then.
                break;
            }
        }
        const std::string_view attribute = tagLine.substr(pos + 1, end - pos - 1);
        const std::size_t equals = attribute.find('=');
        if (equals != std::string_view::npos &&
            EqualsNoCase(Trim(attribute.substr(0, equals)), key)) {
            return Trim(attribute.substr(equals + 1));
        }
        pos = end < tagLine.size() ? end : std::string_view::npos;
    }
    return {};
}

// Needs &h and at least one more character. Each digit moves the earlier ones up by four bits:
// &h21 gives 2, then 2 * 16 + 1 = 33. Reading stops at the first character that is no hexadecimal
// digit and keeps the value so far.
std::optional<unsigned> ParseTagFlags(std::string_view tagLine) {
    const std::string_view value = ParseTagAttribute(tagLine, "flags");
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

// Flags win over the keyword whenever there are any, even if their bits mean Public. 0x20 is
// tested before 0x1, so 0x21, which holds both bits, gives Private.
AccessLevel AccessLevelOf(std::optional<unsigned> flags, std::string_view keyword) {
    if (flags) {
        if ((*flags & 0x20U) != 0) {
            return AccessLevel::Private;
        }
        return (*flags & 0x1U) != 0 ? AccessLevel::Protected : AccessLevel::Public;
    }
    if (EqualsNoCase(keyword, "private")) {
        return AccessLevel::Private;
    }
    if (EqualsNoCase(keyword, "protected")) {
        return AccessLevel::Protected;
    }
    return AccessLevel::Public;
}

std::vector<Token> FirstStatement(std::string_view text) {
    XojoLexer lexer(text, 1);
    std::vector<Token> statement;
    if (!lexer.NextStatement(statement, kMaxDeclarationTokens)) {
        // Cleared on failure so that no partial statement gets out; the readers above take an
        // empty one as no declaration.
        statement.clear();
    }
    return statement;
}

}  // namespace sweepwell::precise
