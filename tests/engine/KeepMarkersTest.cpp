/*
 * Checks which declarations FindKeptMembers reports as marked to be kept, by a Keep attribute or a
 * "sweepwell: keep" comment. The result is a flat list of line numbers counted from 1, in file
 * order: the tag line, then the declaration's own line where it has a separate one. The first test
 * works out its expected numbers from the names in kClass, the others write them out. Near misses,
 * such as a marker in a string, a note or a later body line, must add nothing.
 */
#include <gtest/gtest.h>

#include "scope/KeepMarkers.h"

namespace sweepwell {
namespace {

// Each member is named after whether it is kept; the test finds their tag lines.
constexpr std::string_view kClass = R"(#tag Class
Protected Class Cache
	#tag Method, Flags = &h21
		Attributes( Keep ) Private Sub KeptByAttribute()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		attributes(Hidden, keep = True) Private Sub KeptInAList()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Attributes( Deprecated = "Keep, or not", Hidden ) Private Sub NotKeptByAQuotedValue()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Attributes( Keeper ) Private Sub NotKeptByALongerName()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub KeptByComment()

		  // sweepwell: keep, called from the plugin
		  Flush
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Function KeptByQuoteComment() As Integer
		  'SweepWell:KEEP
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub NotKeptByALaterComment()
		  Flush
		  // sweepwell: keep
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub NotKeptByAnotherWord()
		  // sweepwell: keeps the cache warm
		End Sub
	#tag EndMethod

	#tag Property, Flags = &h21
		Attributes( Keep ) Private mKeptProperty As Dictionary
	#tag EndProperty

	#tag Property, Flags = &h21
		#tag Note
			Attributes( Keep ) in a note is prose.
		#tag EndNote
		Private mNotKeptByANote As Integer
	#tag EndProperty

	#tag ComputedProperty, Flags = &h0
		#tag Getter
			Get
			  Attributes( Keep )
			End Get
		#tag EndGetter
		Attributes( Keep ) KeptComputed As Integer
	#tag EndComputedProperty

	#tag Property, Flags = &h0
		NotKeptPlain As Integer
	#tag EndProperty
End Class
#tag EndClass
)";

// Each kept member gives its tag line and its own declaration line, the one naming it.
TEST(KeepMarkers, FindTheTagAndDeclarationLinesOfKeptMembersOnly) {
    // Built by scanning kClass instead of being written out, so members can be added to the text
    // without counting lines again.
    std::vector<std::int64_t> expected;
    std::int64_t line = 0;
    // The latest tag line seen, which belongs to the declaration that follows it.
    std::int64_t tagLine = 0;
    std::size_t start = 0;
    while (start < kClass.size()) {
        // kClass has to end in a line feed. Without one the last search would give npos, and end +
        // 1 would wrap to 0 and start the scan over.
        const std::size_t end = kClass.find('\n', start);
        const std::string_view text = kClass.substr(start, end - start);
        ++line;
        // The words right after "#tag " tell an opening tag from a closing one: "#tag EndMethod"
        // does not contain "#tag Method". Getter and Note tags are not looked for, so a property's
        // tag line survives the blocks nested in it.
        if (text.find("#tag Method") != std::string_view::npos ||
            text.find("#tag Property") != std::string_view::npos ||
            text.find("#tag ComputedProperty") != std::string_view::npos) {
            tagLine = line;
        }
        // The blank in front matters: " Kept" is not found in " NotKeptPlain", nor " mKept" in "
        // mNotKeptByANote". A new kept member must have a name starting with Kept or mKept, and no
        // other line may hold such a word.
        if (text.find(" Kept") != std::string_view::npos ||
            text.find(" mKept") != std::string_view::npos) {
            expected.push_back(tagLine);
            expected.push_back(line);
        }
        start = end + 1;
    }
    // Six kept members with two lines each. This guards the scan itself: if it found no names, an
    // empty list could agree with a finder that finds nothing. Adding a kept member means raising
    // the number by two.
    ASSERT_EQ(expected.size(), 12U);
    EXPECT_EQ(FindKeptMembers(kClass), expected);
}

TEST(KeepMarkers, CarriageReturnLineEndsAndDamagedBlocks) {
    EXPECT_EQ(FindKeptMembers("#tag Method, Flags = &h0\r\n\tSub A()\r\n\t' sweepwell: keep\r\n"),
              (std::vector<std::int64_t>{1, 2}));
    // A member left open by a damaged file ends at the next tag that is none of its own.
    EXPECT_EQ(FindKeptMembers("#tag Method, Flags = &h0\n\tSub A()\n#tag Event\n\tSub Open()\n"
                              "\t// sweepwell: keep\n"),
              std::vector<std::int64_t>{});
    // Empty text gives an empty list, not an error.
    EXPECT_EQ(FindKeptMembers(""), std::vector<std::int64_t>{});
}

struct MarkerCase {
    const char* Label;
    std::string_view Text;
    // Pairs of tag line and declaration line, but a single number for a constant or an enum, which
    // is named on its tag line.
    std::vector<std::int64_t> Kept;
};

// Every kind of declaration, by every form of marker: the tag line and the declaration's own
// line when it is marked, nothing when the marker belongs elsewhere.
TEST(KeepMarkers, EveryKindByEveryForm) {
    const std::vector<MarkerCase> cases = {
        {"class by attribute",
         "#tag Class\nAttributes( Keep ) Protected Class Old\nInherits Base\nEnd Class\n"
         "#tag EndClass\n",
         {1, 2}},
        {"module by a comment at the end of its line",
         "#tag Module\nProtected Module Tools // sweepwell: keep, for the plugins\n",
         {1, 2}},
        {"interface by a comment above its line",
         "#tag Interface\n' sweepwell: keep\nProtected Interface Shape\n",
         {1, 3}},
        {"window by its Begin line",
         "#tag DesktopWindow\nImplements Printable\nBegin DesktopWindow Old ' sweepwell: keep\n"
         "   Title = \"Old\"\nEnd\n#tag EndDesktopWindow\n",
         {1, 3}},
        {"window not kept by a control's line",
         "#tag Window\nBegin Window W\n   Begin PushButton B // sweepwell: keep\n   End\nEnd\n",
         {}},
        {"constant by a comment above its tag, across a blank line",
         "\t#tag EndMethod\n\t// sweepwell: keep\n\n\t#tag Constant, Name = kTitle, Type = String, "
         "Dynamic = False, Default = \\\"Orders\", Scope = Public\n\t#tag EndConstant\n",
         {4}},
        {"constant by a comment at the end of its tag line, past quoted slashes and quotes",
         "#tag Constant, Name = kUrl, Default = \\\"http://x/it's\", Scope = Public "
         "// sweepwell: keep\n#tag EndConstant\n",
         {1}},
        {"constant not kept by a quoted comment",
         "#tag Constant, Name = kNote, Default = \\\"// sweepwell: keep\", Scope = Public\n",
         {}},
        {"enum by a comment above its tag",
         "' sweepwell: keep\n#tag Enum, Name = Speed\nSlow\n",
         {2}},
        {"structure not kept by a comment above a note before it",
         "// sweepwell: keep\n#tag Note, Name = Why\n#tag EndNote\n#tag Structure, Name = E\n",
         {}},
        {"delegate by a comment at the end of its line",
         "#tag DelegateDeclaration, Flags = &h0\n\tDelegate Sub Done(s As Object) // sweepwell: "
         "keep\n"
         "#tag EndDelegateDeclaration\n",
         {1, 2}},
        {"event definition by a comment above its tag",
         "// sweepwell: keep\n#tag Hook, Flags = &h0\n\tEvent Changed()\n#tag EndHook\n",
         {2, 3}},
        {"method by a comment at the end of its header, not one in a default value",
         "#tag Method, Flags = &h21\n\tPrivate Sub Log(s As String = \"a//b\") ' sweepwell: keep\n"
         "\tEnd Sub\n#tag EndMethod\n#tag Method, Flags = &h21\n"
         "\tPrivate Sub Say(s As String = \"' sweepwell: keep\")\n\tEnd Sub\n#tag EndMethod\n",
         {1, 2}},
        {"method by a comment above its tag",
         "' sweepwell: keep\n#tag Method, Flags = &h21\n"
         "\tPrivate Sub Flush()\n\tEnd Sub\n",
         {2, 3}},
        {"stored property by a comment at the end of its line",
         "#tag Property, Flags = &h21\n\tPrivate mName As String = \"it's\" ' sweepwell: keep\n",
         {1, 2}},
        {"computed property by a comment above its tag, not by one in its getter",
         "// sweepwell: keep\n#tag ComputedProperty, Flags = &h0\n#tag Getter\nGet\nEnd Get\n"
         "#tag EndGetter\nTotal As Currency\n#tag EndComputedProperty\n#tag ComputedProperty\n"
         "#tag Getter\nGet\n// sweepwell: keep\nEnd Get\n#tag EndGetter\nCount As Integer\n",
         {2, 7}},
        {"nothing marked by a handler's first body line",
         "#tag Event\n\tSub Opening()\n\t// sweepwell: keep\n\tEnd Sub\n#tag EndEvent\n"
         "#tag Method, Flags = &h0\n\tSub Later()\n",
         {}},
    };
    for (const MarkerCase& c : cases) {
        // The label names the case in a failure, since the numbers alone would not tell which text
        // went wrong.
        EXPECT_EQ(FindKeptMembers(c.Text), c.Kept) << c.Label;
    }
}

}  // namespace
}  // namespace sweepwell
