#pragma once

#include <string>
#include <utility>
#include <vector>

// Projects whose one method holds an expression nested as deep as asked, of each construct that
// nests: for the crafted-input tests and the fuzz seeds. Inner, Helper and Box's constructor
// are used only inside the expression; Run, which holds it, is called by nothing.
namespace sweepwell::testing {

struct NestedExpression {
    std::string Name;
    std::string Open;        // per level, before the innermost expression
    std::string Close;       // per level, after it
    bool Statement = false;  // the levels make a statement around "Inner()", not a value
};

inline const std::vector<NestedExpression>& NestedExpressions() {
    static const std::vector<NestedExpression> kAll = {
        {"brackets", "(", ")"},
        {"calls", "Helper(", ")"},
        {"New", "New Box(", ")"},
        {"casts", "CType(", ", Integer)"},
        {"If", "If(True, ", ", 0)"},
        {"signs", "-", ""},
        {"Not", "Not ", ""},
        {"powers", "2 ^ -", ""},
        {"AddressOf", "AddressOf ", ""},
        {"If Then", "If True Then ", "", true},
    };
    return kAll;
}

// The files (own name, text) of a project with the expression nested depth levels deep.
inline std::vector<std::pair<std::string, std::string>> NestedProject(
    const NestedExpression& nested, int depth) {
    std::string inner = nested.Name == "AddressOf" ? "Inner" : "Inner()";
    std::string line = nested.Statement ? "" : "Var x As Variant = ";
    line.reserve(line.size() +
                 (nested.Open.size() + nested.Close.size()) * static_cast<std::size_t>(depth) + 16);
    for (int k = 0; k < depth; ++k) {
        line += nested.Open;
    }
    line += nested.Statement ? "Call " + inner : inner;
    for (int k = 0; k < depth; ++k) {
        line += nested.Close;
    }
    return {
        {"Deep.xojo_code",
         "#tag Class\nProtected Class Deep\n\t#tag Method, Flags = &h0\n\t\tSub Run()\n\t\t  " +
             line +
             "\n\t\tEnd Sub\n\t#tag EndMethod\n\n"
             "\t#tag Method, Flags = &h21\n\t\tPrivate Function Inner() As Integer\n"
             "\t\t  Return Helper(1)\n\t\tEnd Function\n\t#tag EndMethod\n\n"
             "\t#tag Method, Flags = &h21\n\t\tPrivate Function Helper(v As Variant) As Integer\n"
             "\t\t  Var b As New Box(v)\n\t\tEnd Function\n\t#tag EndMethod\n"
             "End Class\n#tag EndClass\n"},
        {"Box.xojo_code",
         "#tag Class\nProtected Class Box\n\t#tag Method, Flags = &h0\n"
         "\t\tSub Constructor(v As Variant)\n\t\tEnd Sub\n\t#tag EndMethod\n"
         "End Class\n#tag EndClass\n"},
    };
}

}  // namespace sweepwell::testing
