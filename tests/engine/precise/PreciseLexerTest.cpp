#include <gtest/gtest.h>

#include <string>

#include "precise/XojoLexer.h"

namespace sweepwell::precise {
namespace {

// Tokens as "kind:text", statements ended by "|".
std::string Lex(std::string_view source) {
    XojoLexer lexer(source, 1);
    std::string out;
    Token token;
    while (lexer.Next(token)) {
        if (!out.empty()) {
            out += ' ';
        }
        switch (token.Kind) {
            case TokenKind::Identifier:
                out += "I:";
                break;
            case TokenKind::Number:
                out += "N:";
                break;
            case TokenKind::String:
                out += "S:";
                break;
            case TokenKind::Symbol:
                out += "P:";
                break;
            case TokenKind::EndOfStatement:
                out += "|";
                continue;
        }
        out += token.Text;
    }
    return out;
}

struct LexCase {
    const char* Source;
    const char* Tokens;
};

class XojoLexing : public ::testing::TestWithParam<LexCase> {};

TEST_P(XojoLexing, GivesTheTokensOfTheCode) {
    EXPECT_EQ(Lex(GetParam().Source), GetParam().Tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XojoLexing,
    ::testing::Values(
        // Strings keep "" escapes inside; comments of all three kinds vanish.
        LexCase{"x = \"say \"\"Foo\"\" now\" // Foo", "I:x P:= S:\"say \"\"Foo\"\" now\" |"},
        LexCase{"' Foo\nFoo", "I:Foo |"},
        LexCase{"REM Foo bar\nRemove(1)", "I:Remove P:( N:1 P:) |"},
        LexCase{"x.Rem = 1", "I:x P:. I:Rem P:= N:1 |"},
        // A lone _ at the line end joins the next line, also before a comment.
        LexCase{"a = 1 + _\n  b\nc", "I:a P:= N:1 P:+ I:b | I:c |"},
        LexCase{"a = _ // more\n b", "I:a P:= I:b |"},
        LexCase{"my_name = _x", "I:my_name P:= I:_x |"},
        // Directive lines are no code; the code under them is.
        LexCase{"#pragma DisableBackgroundTasks\n#If TargetWindows Then\nFoo\n#Else\nBar\n#EndIf",
                "I:Foo | I:Bar |"},
        LexCase{"x = &hFF + &b1010 + &cFF00FF00 + &o17 + 1.5e-3 + .5",
                "I:x P:= N:&hFF P:+ N:&b1010 P:+ N:&cFF00FF00 P:+ N:&o17 P:+ N:1.5e-3 P:+ N:.5 |"},
        // An unterminated string ends at its line end.
        LexCase{"s = \"open\nNext", "I:s P:= S:\"open | I:Next |"},
        // Every line end counts: CR LF, LF and a bare CR; blank lines give no statement.
        LexCase{"a\r\n\r\nb\rc\n", "I:a | I:b | I:c |"},
        LexCase{"Über.Größe = 2", "I:Über P:. I:Größe P:= N:2 |"}));

TEST(XojoLexing, NumbersTheLinesOfTokens) {
    XojoLexer lexer("a _\n  b\r\nc", 10);
    Token token;
    std::vector<std::uint32_t> lines;
    while (lexer.Next(token)) {
        if (token.Kind == TokenKind::Identifier) {
            lines.push_back(token.Line);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::uint32_t>{10, 11, 12}));
}

}  // namespace
}  // namespace sweepwell::precise
