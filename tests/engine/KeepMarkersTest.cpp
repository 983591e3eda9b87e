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

TEST(KeepMarkers, FindTheTagLinesOfKeptMembersOnly) {
    std::vector<std::int64_t> expected;
    std::int64_t line = 0;
    std::int64_t tagLine = 0;
    std::size_t start = 0;
    while (start < kClass.size()) {
        const std::size_t end = kClass.find('\n', start);
        const std::string_view text = kClass.substr(start, end - start);
        ++line;
        if (text.find("#tag Method") != std::string_view::npos ||
            text.find("#tag Property") != std::string_view::npos ||
            text.find("#tag ComputedProperty") != std::string_view::npos) {
            tagLine = line;
        }
        if (text.find(" Kept") != std::string_view::npos ||
            text.find(" mKept") != std::string_view::npos) {
            expected.push_back(tagLine);
        }
        start = end + 1;
    }
    ASSERT_EQ(expected.size(), 6U);
    EXPECT_EQ(FindKeptMembers(kClass), expected);
}

TEST(KeepMarkers, CarriageReturnLineEndsAndDamagedBlocks) {
    EXPECT_EQ(FindKeptMembers("#tag Method, Flags = &h0\r\n\tSub A()\r\n\t' sweepwell: keep\r\n"),
              std::vector<std::int64_t>{1});
    // A member left open by a damaged file ends at the next tag that is none of its own.
    EXPECT_EQ(FindKeptMembers("#tag Method, Flags = &h0\n\tSub A()\n#tag Event\n\tSub Open()\n"
                              "\t// sweepwell: keep\n"),
              std::vector<std::int64_t>{});
    EXPECT_EQ(FindKeptMembers(""), std::vector<std::int64_t>{});
}

}  // namespace
}  // namespace sweepwell
