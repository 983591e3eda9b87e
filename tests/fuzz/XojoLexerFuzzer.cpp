// The precise analysis's lexer on any bytes, token by token and statement by statement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "precise/XojoLexer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sweepwell::precise;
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
    return 0;
}
