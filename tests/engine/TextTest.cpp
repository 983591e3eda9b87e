#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Text.h"

namespace sweepwell {
namespace {

TEST(Text, LowerCasesAsciiAndOtherLettersOneForOne) {
    EXPECT_EQ(ToLower("Sub FOO()"), "sub foo()");
    EXPECT_EQ(ToLower("ÄÖÜ Éclair ΣΑΣ"), "äöü éclair σασ");
    EXPECT_EQ(ToLower("\xFF"
                      "A"),
              "\xFF"
              "a");  // an invalid byte passes unchanged
}

TEST(Text, ComparesWithoutLetterCase) {
    EXPECT_TRUE(StartsWithNoCase("#TAG method, Flags = &h0", "#tag Method"));
    EXPECT_FALSE(StartsWithNoCase("#ta", "#tag"));
    EXPECT_TRUE(StartsWithNoCase("ÉCLAIR au chocolat", "éclair"));
    EXPECT_TRUE(EndsWithNoCase("Main.XOJO_CODE", ".xojo_code"));
    EXPECT_TRUE(ContainsNoCase("x = Super.Paint(g)", "super.paint"));
    EXPECT_TRUE(EqualsNoCase("Untitled", "UNTITLED"));
    EXPECT_FALSE(EqualsNoCase("Untitled", "Untitled1"));
}

TEST(Text, TrimsAsciiWhiteSpaceOnly) {
    EXPECT_EQ(Trim(" \t\v\f\r\nSub Run\r\n "), "Sub Run");
    EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x");  // no-break space is not trimmed
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, SplitsLinesAtEveryLineEnd) {
    const std::vector<std::string_view> expected{"a", "b", "", "c", "d", ""};
    EXPECT_EQ(SplitLines("a\r\nb\n\nc\rd\n"), expected);
    EXPECT_EQ(SplitLines(""), std::vector<std::string_view>{""});
}

TEST(Text, DecodesBytesIntoValidUtf8) {
    EXPECT_EQ(DecodeUtf8("\xEF\xBB\xBFSub"), "Sub");
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(DecodeUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(CountCodePoints("caf\xC3\xA9"), 4u);
}

}  // namespace
}  // namespace sweepwell
