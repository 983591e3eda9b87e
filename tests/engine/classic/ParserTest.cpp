/*
 * Tests how declarations are read from project source text: ParseDeclarations on whole files
 * first, then the helpers that find a method name, a property name and an access level. The
 * whole-file tests flatten each CodeItem with Describe or collect its name, so one vector
 * comparison checks number, order and content together. The helper tests pass split lines and the
 * index of a tag line, which lets them probe search distances and odd spellings one at a time.
 * Expected line numbers are tied to the sample texts, so a line added to kClassFile shifts every
 * number after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/DeclarationParser.h"
#include "classic/IgnoreRules.h"
#include "classic/MemberUsage.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// "Method Refresh 11 Private": the fields a test compares, in one line.
std::string Describe(const CodeItem& item) {
    // FileName is left out of the line, so tests that care about it compare it separately.
    return std::string(item.ItemType) + ' ' + item.Name + ' ' + std::to_string(item.LineNumber) +
           ' ' + std::string(item.AccessLevel);
}

std::vector<std::string> Describe(const std::vector<CodeItem>& items) {
    std::vector<std::string> lines;
    for (const CodeItem& item : items) {
        lines.push_back(Describe(item));
    }
    return lines;
}

// Expects text whose line ends are bare LF. A CR already standing before an LF would be kept, so
// asking for CR LF would then give CR CR LF.
std::string ReplaceLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

constexpr std::string_view kClassFile = R"(#tag Class
Protected Class InvoiceBook
Inherits LedgerBase
	#tag Event
		Sub Opening()
		  LoadTotals
		End Sub
	#tag EndEvent


	#tag Method, Flags = &h21
		Private Sub Refresh(force As Boolean)
		  If force Then LoadTotals
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0, CompatibilityFlags = (TargetDesktop and (Target64Bit))
		PUBLIC FUNCTION Total() As Integer
		  Return mCount
		End Function
	#tag EndMethod

	#tag Method, Flags = &h1
		Sub Run
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0
		Attributes( Hidden )  Sub RunNextTest()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h10
		Shared Function All() As InvoiceBook()
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub LoadTotals()
		End Sub
	#tag EndMethod


	#tag ComputedProperty, Flags = &h0
		#tag Getter
			Get
			  Return mCount
			End Get
		#tag EndGetter
		Balance As Currency
	#tag EndComputedProperty

	#tag Property, Flags = &h0
		Count As Integer = 0
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mCount As Integer
	#tag EndProperty

	#tag Property, Flags = &h0, Description = 546865206F776E6572
		// Who keeps the book.

		Owner As String
	#tag EndProperty

	#tag Property, Flags = &h21, Name = Lines
		Private mLines() As Currency
	#tag EndProperty

	#tag Property, Flags = &h2
		Items() As String
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mTotal As Currency
	#tag EndProperty


	#tag ViewBehavior
		#tag ViewProperty
			Name="Owner"
			Visible=false
			Group="Behavior"
			InitialValue=""
			Type="String"
			EditorType="MultiLineEditor"
		#tag EndViewProperty
	#tag EndViewBehavior
End Class
#tag EndClass
)";

TEST(Parser, ReadsEveryDeclarationOfAClassFile) {
    // Access comes from the flags on the tag line and not from a keyword in the header: "Sub Run"
    // has no keyword, yet &h1 makes it Protected.
    const std::vector<std::string> expectedMethods{
        "Method Earlier 7 Public",  // from a file parsed before
        "Method Refresh 11 Private",
        "Method Total 17 Public",   // header in capitals, extra attributes on the tag line
        "Method Run 23 Protected",  // header without parentheses
        // 28: "Attributes( Hidden )  Sub" is no header; 33: nor is "Shared Function". Neither
        // takes the name of the header that follows their block.
        "Method LoadTotals 38 Private",
    };
    // Flags = &h2 matches no known level, so Items() is listed as Unknown instead of being
    // dropped. Its parentheses stay part of the name here.
    const std::vector<std::string> expectedProperties{
        "Property Count 53 Public",  // a default value after the type
        // 57: "Private mCount As Integer" puts a keyword before the name.
        "Property Owner 61 Public",   // after a comment and an empty line
        "Property Lines 67 Private",  // the "Name = " attribute wins
        "Property Items() 71 Unknown",
        // 75: no name before the block ends; the view behavior that follows adds nothing.
    };
    struct Case {
        std::string_view Label;
        std::string_view LineEnd;
    };
    // All three forms must give the same line numbers. If CR LF counted as two line ends, the ten
    // lines before Refresh would count as twenty and move it from 11 to 21.
    const Case cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // One item is already in the list before the call, which proves that ParseDeclarations
        // appends to its output and does not clear it.
        std::vector<CodeItem> methods(1);
        methods[0].Name = "Earlier";
        methods[0].ItemType = "Method";
        methods[0].LineNumber = 7;
        methods[0].AccessLevel = "Public";
        std::vector<CodeItem> properties;
        // The converted text is a temporary that is gone after this statement, so the names read
        // below must not be views into it.
        ParseDeclarations("InvoiceBook.xojo_code", ReplaceLineEnds(kClassFile, c.LineEnd), methods,
                          properties);
        EXPECT_EQ(Describe(methods), expectedMethods);
        EXPECT_EQ(Describe(properties), expectedProperties);
        // Starts at 1 because item 0 is the one filled in by hand, which never got a file name.
        for (std::size_t i = 1; i < methods.size(); ++i) {
            EXPECT_EQ(methods[i].FileName, "InvoiceBook.xojo_code");
        }
        for (const CodeItem& property : properties) {
            EXPECT_EQ(property.FileName, "InvoiceBook.xojo_code");
        }
    }
}

// Walks through the edges of the window code region. "#tag WindowCode extra" does not open it,
// while the lower-case "#tag windowcode" does. The second "#tag WindowCode" inside does not nest,
// so the first "#tag EndWindowCode" closes the region and After is already outside. The second
// closing tag changes nothing for StillOutside.
constexpr std::string_view kWindowFile = R"(#tag Window
Begin Window OrderWindow
   Height          =   400
   Title           =   "Orders"
   Begin PushButton SaveButton
      Caption         =   "Save"
   End
End
#tag EndWindow

	#tag Property, Flags = &h0
		Before As Boolean
	#tag EndProperty

#tag WindowCode extra
	#tag Property, Flags = &h0
		NotYet As Integer
	#tag EndProperty
#tag windowcode
	#tag Event
		Sub Opening()
		  RefreshList
		End Sub
	#tag EndEvent

	#tag Method, Flags = &h21
		Private Sub RefreshList()
		End Sub
	#tag EndMethod

	#tag Property, Flags = &h21
		Dirty As Boolean
	#tag EndProperty
#tag WindowCode
	#tag Property, Flags = &h0
		StillInside As Integer
	#tag EndProperty
#tag EndWindowCode

#tag Events SaveButton
	#tag Event
		Sub Pressed()
		  SaveOrder
		End Sub
	#tag EndEvent
#tag EndEvents

	#tag Method, Flags = &h21
		Private Sub SaveOrder()
		End Sub
	#tag EndMethod

	#tag Property, Flags = &h0
		After As Integer
	#tag EndProperty
#tag EndWindowCode
	#tag Property, Flags = &h0
		StillOutside As Integer
	#tag EndProperty
#tag ViewBehavior
	#tag ViewProperty
		Name="Title"
		Type="String"
	#tag EndViewProperty
#tag EndViewBehavior
)";

TEST(Parser, WindowFilesDeclarePropertiesOnlyInTheirWindowCode) {
    struct Case {
        std::string_view FileName;
        std::vector<std::string_view> Properties;
    };
    // The same text is parsed under different file names. The window extension, in either letter
    // case, limits properties to the region and leaves two; as .xojo_code the text yields all six.
    const Case cases[] = {
        {"OrderWindow.xojo_window", {"Dirty", "StillInside"}},
        {"ORDERWINDOW.XOJO_WINDOW", {"Dirty", "StillInside"}},
        {"OrderWindow.xojo_code",
         {"Before", "NotYet", "Dirty", "StillInside", "After", "StillOutside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FileName);
        std::vector<CodeItem> methods;
        std::vector<CodeItem> properties;
        ParseDeclarations(c.FileName, kWindowFile, methods, properties);
        // ASSERT leaves the test on a wrong size, so the two index accesses below cannot run past
        // the end.
        ASSERT_EQ(methods.size(), 2u);  // methods count inside and outside the region
        EXPECT_EQ(methods[0].Name, "RefreshList");
        EXPECT_EQ(methods[1].Name, "SaveOrder");
        // These views may point into the items of properties, which stays alive and unchanged
        // until the comparison.
        std::vector<std::string_view> names;
        for (const CodeItem& property : properties) {
            names.push_back(property.Name);
        }
        EXPECT_EQ(names, c.Properties);
    }
}

TEST(Parser, MarkerNamesYieldOneItemPerFileAtLineOne) {
    struct Case {
        std::string_view Label;
        std::string_view FileName;
        std::string_view Content;
        std::vector<std::string> Methods;
        std::vector<std::string> Properties;
    };
    const Case cases[] = {
        {"empty file", "Tests.xojo_code", "", {}, {}},
        {"mentioned in a comment",
         "Tests.xojo_code",
         "// calls methtest later\n",
         {"Method MethTest 1 Private"},
         {}},
        {"declared method",
         "Tests.xojo_code",
         "#tag Module\n\t#tag Method, Flags = &h0\n\t\tSub MethTest()\n\t\tEnd Sub\n"
         "\t#tag EndMethod\n#tag EndModule\n",
         {"Method MethTest 1 Private"},
         {}},
        {"longer name",
         "Tests.xojo_code",
         "#tag Module\n\t#tag Method, Flags = &h0\n\t\tSub MethTestAll()\n\t\tEnd Sub\n"
         "\t#tag EndMethod\n#tag EndModule\n",
         {"Method MethTest 1 Private", "Method MethTestAll 2 Public"},
         {}},
        {"declared property",
         "Tests.xojo_code",
         "#tag Module\n\t#tag Property, Flags = &h21\n\t\tPropTest As Integer\n"
         "\t#tag EndProperty\n#tag EndModule\n",
         {},
         {"Property PropTest 1 Public"}},
        {"both, and outside any window code",
         "Tests.xojo_window",
         "#tag Property, Flags = &h21\n\tPropTest As Integer\n#tag EndProperty\n' MethTest\n",
         {"Method MethTest 1 Private"},
         {"Property PropTest 1 Public"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        std::vector<CodeItem> methods;
        std::vector<CodeItem> properties;
        ParseDeclarations(c.FileName, c.Content, methods, properties);
        EXPECT_EQ(Describe(methods), c.Methods);
        EXPECT_EQ(Describe(properties), c.Properties);
        for (const CodeItem& item : methods) {
            EXPECT_EQ(item.FileName, c.FileName);
        }
    }
}

// The lines are comments, neither header nor tag line, so they only use up search distance. Each
// ends with LF, so text appended after them starts on a line of its own.
std::string Filler(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "\t\t' note\n";
    }
    return lines;
}

TEST(Parser, MethodNameComesFromTheFirstHeaderWithinTenLines) {
    struct Case {
        std::string_view Label;
        // An owning string, because the rows with Filler build their text at run time.
        std::string Text;
        // Zero-based position of the tag line among the split lines. It is signed so that a
        // negative index can be tried, which gives an empty name just like one past the end.
        std::int64_t Index;
        std::string_view Name;
    };
    // Filler(9) puts the header at index 10, the last line still searched; Filler(10) puts it at
    // 11, where it is no longer found. A line that is no proper header is passed over, so "Sub
    // Twice()" with two blanks leads on to Once. A tag line ends the search, which keeps a method
    // without a readable header from taking the name of the next one. The search only looks
    // forward: "Sub Before()" above the tag line gives nothing.
    const Case cases[] = {
        {"private sub", "#tag Method, Flags = &h21\n\t\tPrivate Sub Refresh(force As Boolean)", 0,
         "Refresh"},
        {"function in capitals", "#tag Method\nPUBLIC FUNCTION Total() As Integer", 0, "Total"},
        {"protected function", "#tag Method\nProtected Function Parse(s As String) As Boolean", 0,
         "Parse"},
        {"no parentheses", "#tag Method\nSub Run", 0, "Run"},
        {"parenthesis first", "#tag Method\nSub (x)", 0, "(x)"},
        {"two blanks, then the next header", "#tag Method\nSub  Twice()\nSub Once()", 0, "Once"},
        {"two blanks after the keyword", "#tag Method\nPublic Function  Twice()", 0, ""},
        {"tab is no blank", "#tag Method\nSub\tTabbed()", 0, ""},
        {"shared", "#tag Method\nShared Function Make() As Thing\nEnd Function", 0, ""},
        {"attributes, then a following method",
         "#tag Method\nAttributes( Hidden )  Sub RunNextTest()\nEnd Sub\n#tag EndMethod\n"
         "#tag Method\nSub Next()",
         0, ""},
        {"shared, then a following method",
         "#tag Method\nShared Function All() As Integer\nEnd Function\n  #TAG ENDMETHOD\n"
         "#tag Method\nSub Next()",
         0, ""},
        {"any tag line ends the search", "#tag Method\n#tag Note\nSub Next()", 0, ""},
        {"header ten lines after", "#tag Method\n" + Filler(9) + "Sub Far()", 0, "Far"},
        {"header eleven lines after", "#tag Method\n" + Filler(10) + "Sub TooFar()", 0, ""},
        {"tag line is the last line", "Sub Before()\n#tag Method", 1, ""},
        {"index from the middle", "#tag Method\nSub A()\n#tag Method\nSub B()", 2, "B"},
        {"index out of range", "#tag Method\nSub A()", 5, ""},
        {"negative index", "#tag Method\nSub A()", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // The lines are views, so the text they were cut from must outlive them; c.Text lives in
        // cases until the test ends.
        const std::vector<std::string_view> lines = SplitLines(c.Text);
        EXPECT_EQ(ExtractMethodName(lines, c.Index), c.Name);
    }
}

TEST(Parser, PropertyNameComesFromTheAttributeOrTheDeclarationLine) {
    struct Case {
        std::string_view Label;
        std::string Text;  // the tag line, then the lines after it
        std::string_view Name;
    };
    // The name must stand within five lines of the tag line, and empty lines and comments count
    // toward that: Fifth is at index 5 and is found, Sixth at index 6 is not. A usable Name
    // attribute wins over the declaration, as Lines does over "Private mLines()". An attribute
    // that holds a blank or nothing is ignored, and the declaration line decides. A declaration
    // with a keyword before the name gives no name, and the closing tag line then stops the search
    // before it reaches Next. A name made up of quotes alone becomes empty, and the search moves
    // on.
    const Case cases[] = {
        {"default value", "#tag Property, Flags = &h0\n\t\tCount As Integer = 0", "Count"},
        {"keyword before the name",
         "#tag Property, Flags = &h21\n\t\tPrivate mCount As Integer\n\t#tag EndProperty\n"
         "\t#tag Property, Flags = &h0\n\t\tNext As Integer",
         ""},
        {"shared", "#tag Property, Flags = &h0\n\t\tShared Books As Integer = 0", ""},
        {"array", "#tag Property, Flags = &h0\n\t\tItems() As String", "Items()"},
        {"bounded array", "#tag Property, Flags = &h0\n\t\tSpare(2) As Integer", "Spare(2)"},
        {"array of two dimensions", "#tag Property, Flags = &h0\n\t\ttiles(-1,-1) As Tile",
         "tiles(-1,-1)"},
        {"lower-case as", "#tag Property, Flags = &h0\n\t\tCount as Integer", "Count"},
        {"capital AS", "#tag Property, Flags = &h0\n\t\tCount AS Integer", "Count"},
        {"tab before As", "#tag Property, Flags = &h0\n\t\tCount\tAs Integer\n#tag EndProperty",
         ""},
        {"quotes removed", "#tag Property, Flags = &h0\n\t\t\"Quoted\" As String", "Quoted"},
        {"single quotes removed", "#tag Property, Flags = &h0\n\t\tIt's' As String", "Its"},
        {"only quotes", "#tag Property, Flags = &h0\n\t\t\"\" As String\n\t\tNext As Integer",
         "Next"},
        {"comments and empty lines skipped",
         "#tag Property, Flags = &h0\n\t\t// one\n\n\t\t' two\n\n\t\tFifth As Integer", "Fifth"},
        {"six lines away",
         "#tag Property, Flags = &h0\n\t\t// one\n\n\t\t' two\n\n\n\t\tSixth As Integer", ""},
        {"closing tag line first", "#tag Property, Flags = &h0\n#tag EndProperty\nLater As Integer",
         ""},
        {"view behavior first",
         "#tag Property, Flags = &h0\n#tag ViewBehavior\n#tag ViewProperty\nName=\"Later\"", ""},
        {"other line does not stop the search",
         "#tag Property, Flags = &h0\n\t\tx = 1\n\t\tLater As Integer", "Later"},
        {"directive line gives no name",
         "#tag Property, Flags = &h0\n#If Foo As Bar\nNext As Integer", "Next"},
        {"attribute", "#tag Property, Flags = &h21, Name = Lines\n\t\tPrivate mLines() As Currency",
         "Lines"},
        {"attribute before others", "#tag Property, Name = Speed , Flags = &h0", "Speed"},
        {"attribute in other case", "#tag Property, Flags = &h0, NAME = Speed", "Speed"},
        {"attribute with quote and semicolon", "#tag Property, Flags = &h0, Name = 'Speed;",
         "Speed"},
        {"attribute with every quote removed", "#tag Property, Flags = &h0, Name = \"Speed\"",
         "Speed"},
        {"attribute with quotes of both kinds", "#tag Property, Flags = &h0, Name = '\"Sp'eed\"';",
         "Speed"},
        {"attribute with a blank falls back",
         "#tag Property, Flags = &h0, Name = Top Speed\n\t\tSpeed As Double", "Speed"},
        {"empty attribute falls back", "#tag Property, Flags = &h0, Name = ,\n\t\tSpeed As Double",
         "Speed"},
        {"letters beyond ASCII", "#tag Property, Flags = &h0\n\t\tÄnderung As Boolean", "Änderung"},
        {"attribute after letters beyond ASCII",
         "#tag Property, Description = Über, NAME = Größe, Flags = &h0", "Größe"},
        {"tag line alone", "#tag Property, Flags = &h0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::vector<std::string_view> lines = SplitLines(c.Text);
        // The tag line is passed twice: trimmed, as the source of the attribute, and as index 0 of
        // the lines, from where the search for a declaration starts.
        EXPECT_EQ(ExtractPropertyName(Trim(lines[0]), lines, 0), c.Name);
    }
}

TEST(Parser, AccessLevelFollowsTheFlagsText) {
    struct Case {
        std::string_view Line;
        std::string_view Access;
    };
    // The flags are compared as text and not as a number: &h10 gives Protected just as &h1 does,
    // while &h2 and &h20 are Unknown although &h21 is Private. The last row makes sure that a
    // second attribute ending in "Flags" does not disturb the result.
    const Case cases[] = {
        {"#tag Method, Flags = &h0", "Public"},
        {"#tag Method, Flags = &h1", "Protected"},
        {"#tag Method, Flags = &h21", "Private"},
        {"#tag Method, Flags = &h10", "Protected"},
        {"#tag Method, Flags = &h2", "Unknown"},
        {"#tag Method, Flags = &h20", "Unknown"},
        {"#tag Method, Flags = &h8", "Unknown"},
        {"#tag Method", "Unknown"},
        {"#TAG METHOD, FLAGS = &H21", "Private"},
        {"#tag Method, Flags = &h0, CompatibilityFlags = (TargetDesktop and (Target64Bit))",
         "Public"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(ExtractAccessLevel(c.Line), c.Access);
    }
}

}  // namespace
}  // namespace sweepwell::classic
