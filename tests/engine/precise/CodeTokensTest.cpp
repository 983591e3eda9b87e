#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "precise/CodeTokens.h"
#include "precise/XojoLexer.h"
#include "text/Text.h"

namespace sweepwell::precise {
namespace {

// What the resolver may rely on of a token: its kind, line and, by kind, the lower-cased name,
// the symbol or the literal's type.
std::string Describe(const Token& token) {
    std::string out = std::to_string(token.Line) + ":";
    switch (token.Kind) {
        case TokenKind::Identifier:
            return out + "I:" + ToLower(token.Text);
        case TokenKind::Symbol:
            return out + "P:" + std::string(token.Text);
        case TokenKind::String:
            return out + "S";
        case TokenKind::EndOfStatement:
            return out + "|";
        case TokenKind::Number:
            break;
    }
    const bool color = token.Text.size() > 1 && token.Text[0] == '&' &&
                       (token.Text[1] == 'c' || token.Text[1] == 'C');
    const bool floating =
        token.Text[0] != '&' && token.Text.find_first_of(".eE") != std::string_view::npos;
    return out + (color ? "N:color" : floating ? "N:floating" : "N:integer");
}

// Each statement piece with whether it goes on and how far the code was read after it.
std::vector<std::string> FromLexer(std::string_view code, std::uint32_t firstLine) {
    XojoLexer lexer(code, firstLine);
    std::vector<Token> statement;
    std::vector<std::string> pieces;
    while (lexer.NextStatement(statement, kMaxStatementTokens)) {
        std::string piece;
        for (const Token& token : statement) {
            piece += Describe(token) + " ";
        }
        pieces.push_back(piece + (lexer.StatementGoesOn() ? "..." : "") + "@" +
                         std::to_string(lexer.Position()));
    }
    return pieces;
}

struct Lexed {
    FileCode Code;
    CodeBody Body;
    MethodHeader Declared;
};

Lexed LexOnce(std::string_view code, BodyKind kind, std::uint32_t firstLine) {
    Lexed lexed;
    NameTable names;
    lexed.Body.Kind = kind;
    lexed.Body.FirstLine = firstLine;
    lexed.Declared = CodeLexer(names, lexed.Code).Lex(code, lexed.Body);
    lexed.Code.Names = names.TakeNames();
    return lexed;
}

std::vector<std::string> FromTokens(const Lexed& lexed) {
    CodeTokenReader reader(lexed.Code, lexed.Body);
    std::vector<Token> statement;
    std::vector<NameId> names;
    std::vector<std::string> pieces;
    while (reader.NextStatement(statement, names)) {
        std::string piece;
        for (std::size_t k = 0; k < statement.size(); ++k) {
            const Token& token = statement[k];
            piece += Describe(token) + " ";
            const bool identifier = token.Kind == TokenKind::Identifier;
            EXPECT_EQ(names[k] != kNoName, identifier);
            if (identifier) {
                EXPECT_EQ(lexed.Code.Names.NameOf(names[k]), token.Text);
            }
        }
        pieces.push_back(piece + (reader.StatementGoesOn() ? "..." : "") + "@" +
                         std::to_string(reader.Position()));
    }
    return pieces;
}

std::string Names(std::size_t count, std::string_view separator) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        text += (k == 0 ? "" : std::string(separator)) + "Name" + std::to_string(k);
    }
    return text;
}

// A statement of this many tokens: a = x + x + ...
std::string LongStatement(std::size_t tokens) {
    std::string text = "a = x";
    for (std::size_t k = 3; k + 2 <= tokens; k += 2) {
        text += " + x";
    }
    return tokens % 2 == 0 ? text + " +" : text;
}

class CodeTokenReading : public ::testing::TestWithParam<std::string> {};

// The tokens read back are the statements the lexer gives, piece for piece, with the lines and
// the progress through the text.
TEST_P(CodeTokenReading, GivesWhatLexingTheTextGives) {
    const std::string& code = GetParam();
    EXPECT_EQ(FromTokens(LexOnce(code, BodyKind::Method, 7)), FromLexer(code, 7));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeTokenReading,
    ::testing::Values("Sub Total(x As Integer) As Integer\n  Return x * 2 // double\nEnd Sub",
                      "x = \"say \"\"Foo\"\" now\" ' Foo\nREM gone\nx.Rem = 1",
                      "a = 1 + _\n  b\r\n\r\n#If TargetWindows\nc\n#EndIf\rd",
                      "x = &hFF + &b1010 + &cFF00FF00 + &C00 + &o17 + 1.5e-3 + .5 + 2 + 3.0",
                      "Über.Größe = FOO + foo + Foo\nlast", "a(b.c, {d}; e) <> ~f @ `g`",
                      "no line end at the end", "\n\n\n' only comments\n",
                      // Names numbered past one byte and past two; lines far apart.
                      Names(10000, " + ") + std::string(300, '\n') +
                          "x = Name9999 + Name63 + Name64",
                      Names(500, "\n"),
                      // Statements too long to keep whole: exactly one piece, and more than two.
                      LongStatement(kMaxStatementTokens) + "\nnext = 1",
                      LongStatement(2 * kMaxStatementTokens + 5) + "\nnext = 1\n"));

TEST(CodeTokenReading, NotesTheHeaderAndTheParametersItDeclares) {
    const Lexed method = LexOnce(
        "Private Function Sum(ParamArray Values() As Integer, ByRef Total As lib.Counter) As "
        "Integer\n  Return 0",
        BodyKind::Method, 1);
    EXPECT_TRUE(method.Body.StartsWithHeader);
    EXPECT_EQ(method.Declared.Name, "Sum");
    ASSERT_EQ(method.Body.HeaderParameterCount, 2U);
    const std::vector<HeaderParameter>& parameters = method.Code.HeaderParameters;
    const NameList& names = method.Code.Names;
    EXPECT_EQ(names.NameOf(parameters[0].Name), "values");
    EXPECT_EQ(names.NameOf(parameters[0].Type), "integer");
    // The type of each value: Values() names the array they arrive in, no dimension of each.
    EXPECT_EQ(parameters[0].ArrayDepth, 0);
    EXPECT_TRUE(parameters[0].ParamArray);
    EXPECT_EQ(names.NameOf(parameters[1].Name), "total");
    EXPECT_EQ(names.NameOf(parameters[1].Type), "counter");
    EXPECT_FALSE(parameters[1].ParamArray);

    EXPECT_FALSE(LexOnce("x = 1\nReturn", BodyKind::Method, 1).Body.StartsWithHeader);
    EXPECT_TRUE(LexOnce("Get\n  Return 1", BodyKind::Getter, 1).Body.StartsWithHeader);
    EXPECT_FALSE(LexOnce("Return 1", BodyKind::Getter, 1).Body.StartsWithHeader);
    EXPECT_EQ(LexOnce("Sub Opening()\nEnd Sub", BodyKind::Event, 1).Declared.Name, "Opening");
}

// Bodies share their file's tokens and names: each reads back its own.
TEST(CodeTokenReading, BodiesOfOneFileReadTheirOwnTokens) {
    FileCode code;
    NameTable names;
    std::vector<CodeBody> bodies(2);
    bodies[1].FirstLine = 5;
    CodeLexer lexer(names, code);
    lexer.Lex("Sub A()\n  Helper", bodies[0]);
    lexer.Lex("Sub B()\n  helper = 2", bodies[1]);
    code.Names = names.TakeNames();
    const Lexed second{code, bodies[1], {}};
    EXPECT_EQ(FromTokens(second), FromLexer("Sub B()\n  helper = 2", 5));
    EXPECT_EQ(bodies[0].CodeSize, 16U);
    EXPECT_EQ(code.Names.Size(), 4U);  // sub, a, helper, b
}

}  // namespace
}  // namespace sweepwell::precise
