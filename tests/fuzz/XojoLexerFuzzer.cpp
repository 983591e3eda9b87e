// The precise analysis's lexer on any bytes, token by token and statement by statement; and the
// tokens a body is kept as, read back against lexing the bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "precise/CodeTokens.h"
#include "precise/XojoLexer.h"
#include "text/Text.h"

namespace {

using namespace sweepwell;
using namespace sweepwell::precise;

// What the resolver relies on of a token read back: its kind, line, lower-cased name or symbol.
bool Same(const Token& lexed, const Token& read, std::string& lower) {
    if (lexed.Kind != read.Kind || lexed.Line != read.Line) {
        return false;
    }
    switch (lexed.Kind) {
        case TokenKind::Identifier:
            return LowerInto(lexed.Text, lower) == read.Text;
        case TokenKind::Symbol:
            return lexed.Text == read.Text;
        default:
            return true;
    }
}

void CheckCodeTokens(std::string_view source) {
    FileCode code;
    NameTable names;
    CodeBody body;
    body.FirstLine = 3;
    static_cast<void>(CodeLexer(names, code).Lex(source, body));
    code.Names = names.TakeNames();

    XojoLexer lexer(source, body.FirstLine);
    CodeTokenReader reader(code, body);
    std::vector<Token> lexed;
    std::vector<Token> read;
    std::vector<NameId> ids;
    std::string lower;
    while (lexer.NextStatement(lexed, kMaxStatementTokens)) {
        if (!reader.NextStatement(read, ids) || read.size() != lexed.size() ||
            reader.StatementGoesOn() != lexer.StatementGoesOn() ||
            reader.Position() != lexer.Position()) {
            std::abort();
        }
        for (std::size_t k = 0; k < lexed.size(); ++k) {
            if (!Same(lexed[k], read[k], lower)) {
                std::abort();
            }
        }
    }
    if (reader.NextStatement(read, ids)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    XojoLexer tokens(source, 1);
    Token token;
    std::size_t count = 0;
    while (tokens.Next(token)) {
        // Every token is a view into the source, and a lexer that goes on giving tokens without
        // taking bytes would never end.
        const bool outside = !token.Text.empty() && (token.Text.data() < source.data() ||
                                                     token.Text.data() + token.Text.size() >
                                                         source.data() + source.size());
        if (outside || ++count > 2 * size + 1) {
            std::abort();
        }
    }
    XojoLexer statements(source, 1);
    std::vector<Token> statement;
    while (statements.NextStatement(statement)) {
    }
    CheckCodeTokens(source);
    return 0;
}
