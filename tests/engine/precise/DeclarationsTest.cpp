/*
 * Checks how single lines of Xojo code are taken apart: method headers, property declarations and
 * #tag lines. For the first two, FirstStatement turns the line into the statement that the parser
 * takes; the tag functions read the raw line. Method headers run as a table of parameterized
 * cases, with each parameter flattened by Describe into a short string so that whole lists can be
 * compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "precise/Declarations.h"

namespace sweepwell::precise {
namespace {

// A parameter as "name:type[depth] flags".
std::string Describe(const ParameterDeclaration& parameter) {
    // A missing type leaves nothing after the colon, as in "b:", and the depth appears only above
    // zero. ByRef is not part of the text, so only the signature shows it.
    std::string text = std::string(parameter.Name) + ":" + std::string(parameter.Type.Name);
    if (parameter.Type.ArrayDepth > 0) {
        text += '[';
        text += std::to_string(parameter.Type.ArrayDepth);
        text += ']';
    }
    // The flags come in this fixed order, which an expected string with several of them must
    // follow.
    text += parameter.Optional ? " optional" : "";
    text += parameter.ParamArray ? " paramarray" : "";
    text += parameter.Assigns ? " assigns" : "";
    text += parameter.Extends ? " extends" : "";
    return text;
}

// Empty strings stand for a name or return type the line does not give.
struct HeaderCase {
    const char* Line;
    const char* Name;
    std::vector<std::string> Parameters;
    const char* ReturnType;
    const char* Signature;
};

// GoogleTest finds this by argument-dependent lookup and shows the header line for a failing case
// instead of the bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.Line;
}

class MethodHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MethodHeaders, GiveNameParametersReturnTypeAndSignature) {
    const HeaderCase& c = GetParam();
    const MethodHeader header = ParseMethodHeader(FirstStatement(c.Line));
    EXPECT_EQ(header.Name, c.Name);
    std::vector<std::string> parameters;
    for (const ParameterDeclaration& parameter : header.Parameters) {
        parameters.push_back(Describe(parameter));
    }
    EXPECT_EQ(parameters, c.Parameters);
    // Compares the name alone, so a function returning String() is expected as "String" and its
    // array depth goes unchecked here.
    EXPECT_EQ(header.ReturnType.Name, c.ReturnType);
    // The signature is evenly spaced whatever the source has: "first   As Integer,last As
    // Integer=-1" becomes "first As Integer, last As Integer = -1". A header without parentheses
    // still gives "()".
    EXPECT_EQ(SpacedParameterList(header.ParameterList), c.Signature);
}

// A default value makes a parameter optional without the keyword, as "last" shows. The final case
// is no method header: its empty name tells so, while its signature is still "()".
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodHeaders,
    ::testing::Values(
        HeaderCase{"Sub Reset", "Reset", {}, "", "()"},
        HeaderCase{"Private Shared Function Total() As Currency", "Total", {}, "Currency", "()"},
        HeaderCase{"Function Lines(  first   As Integer,last As Integer=-1 ) As String()",
                   "Lines",
                   {"first:Integer", "last:Integer optional"},
                   "String",
                   "(first As Integer, last As Integer = -1)"},
        HeaderCase{"Sub Add(ParamArray values As Double, Optional note As String)",
                   "Add",
                   {"values:Double paramarray", "note:String optional"},
                   "",
                   "(ParamArray values As Double, Optional note As String)"},
        HeaderCase{"Sub Value(key As String, Assigns v As Variant)",
                   "Value",
                   {"key:String", "v:Variant assigns"},
                   "",
                   "(key As String, Assigns v As Variant)"},
        HeaderCase{"Function Shout(Extends s As String, ByRef grid(,) As Xojo.Core.Dictionary) "
                   "As String",
                   "Shout",
                   {"s:String extends", "grid:Xojo.Core.Dictionary[2]"},
                   "String",
                   "(Extends s As String, ByRef grid(,) As Xojo.Core.Dictionary)"},
        HeaderCase{"Attributes( Hidden ) Function Snapshot() As String Handles Menu.Action",
                   "Snapshot",
                   {},
                   "String",
                   "()"},
        // A list cut short still gives what it has, closed.
        HeaderCase{
            "Sub Broken(a As Integer, b", "Broken", {"a:Integer", "b:"}, "", "(a As Integer, b)"},
        HeaderCase{"Dim x As Integer", "", {}, "", "()"}));

TEST(PropertyDeclarations, GiveTypeWithTheArrayDimensionsOfNameAndType) {
    struct Case {
        const char* Line;
        const char* Name;
        const char* Type;
        int Depth;
        bool Shared;
    };
    // The bounds only count as dimensions: Grid(3, 3) has depth 2, whatever the numbers. New
    // before a type is skipped.
    for (const Case c :
         {Case{"Private mLines() As InvoiceLine", "mLines", "InvoiceLine", 1, false},
          Case{"Shared Grid(3, 3) As Integer = 0", "Grid", "Integer", 2, true},
          // A framework namespace is part of the class; a module of the project is not.
          Case{"Current As New Xojo.Core.Dictionary", "Current", "Xojo.Core.Dictionary", 0, false},
          Case{"Owner As Billing.Customer", "Owner", "Customer", 0, false},
          Case{"Untyped", "Untyped", "", 0, false}}) {
        const PropertyDeclaration declaration = ParsePropertyDeclaration(FirstStatement(c.Line));
        EXPECT_EQ(declaration.Name, c.Name) << c.Line;
        EXPECT_EQ(declaration.Type.Name, c.Type) << c.Line;
        EXPECT_EQ(declaration.Type.ArrayDepth, c.Depth) << c.Line;
        EXPECT_EQ(declaration.Shared, c.Shared) << c.Line;
    }
}

TEST(TagLines, GiveFlagsAndAttributesWhateverTheQuotesAndParenthesesHold) {
    // The comma inside the quoted description must not end that attribute, nor the nested
    // parentheses hide the Name after them.
    const std::string_view line =
        "#tag Method, Flags = &h21, CompatibilityFlags = (TargetDesktop and (Target32Bit or "
        "Target64Bit)), Description = \"a, b\", Name = kLimit";
    EXPECT_EQ(ParseTagFlags(line), 0x21U);
    EXPECT_EQ(ParseTagAttribute(line, "name"), "kLimit");
    // The value keeps its quotes; a caller that wants the bare text has to strip them.
    EXPECT_EQ(ParseTagAttribute(line, "description"), "\"a, b\"");
    // Missing flags are nullopt rather than 0, which lets AccessLevelOf fall back on the word.
    EXPECT_EQ(ParseTagFlags("#tag Method"), std::nullopt);
    // Flags win over the word: &h21 is Private although the word says Public. Only without flags
    // does "global" decide, giving Public.
    EXPECT_EQ(AccessLevelOf(0x21U, "Public"), AccessLevel::Private);
    EXPECT_EQ(AccessLevelOf(0x1U, ""), AccessLevel::Protected);
    EXPECT_EQ(AccessLevelOf(std::nullopt, "global"), AccessLevel::Public);
}

}  // namespace
}  // namespace sweepwell::precise
