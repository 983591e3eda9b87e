#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Text.h"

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

TEST(Text, LowersLongAsciiRunsAroundOtherCharacters) {
    // Every ASCII byte, at every offset against the eight-byte blocks, runs longer than any
    // internal buffer, and non-ASCII characters in between.
    std::string ascii;
    for (int c = 0; c < 128; ++c) {
        ascii.push_back(static_cast<char>(c));
    }
    std::string lowAscii = ascii;
    for (char& c : lowAscii) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    for (std::size_t offset = 0; offset < 9; ++offset) {
        std::string text(offset, 'Q');
        std::string expected(offset, 'q');
        for (int k = 0; k < 6; ++k) {
            text += ascii + "\xC3\x84" + ascii + ascii + ascii + ascii + ascii + "\xFF";
            expected += lowAscii + "\xC3\xA4" + lowAscii + lowAscii + lowAscii + lowAscii +
                        lowAscii + "\xFF";
        }
        EXPECT_EQ(ToLower(text), expected) << offset;
        std::string appended = "KEEP";
        AppendLower(appended, text);
        EXPECT_EQ(appended, "KEEP" + expected);
        std::string inPlace = text;
        LowerInPlace(inPlace);
        EXPECT_EQ(inPlace, expected) << offset;
    }
}

// Lowering in place gives ToLower's text, also where a character's lower case has another byte
// length (the Kelvin sign lowers to "k", U+023A to a three-byte letter) or a byte is invalid.
TEST(Text, LowersInPlaceAsToLowerDoes) {
    for (const std::string text :
         {"", "Sub Ä()", "ÄÖÜ Éclair ΣΑΣ and a longer ASCII TAIL", "\u212Aelvin \u212A ABCDEFGHIJ",
          "Ab\u023A cdefghIJKLMNOP \u023A",
          "\xFF"
          "A\xC3",
          "İstanbul ISTANBUL"}) {
        std::string lowered = text;
        LowerInPlace(lowered);
        EXPECT_EQ(lowered, ToLower(text)) << text;
    }
}

TEST(Text, FindsWithoutLetterCaseInOriginalPositions) {
    constexpr std::size_t kNone = std::string_view::npos;
    struct Case {
        std::string_view Text;
        std::string_view Find;
        std::size_t Position;
        std::size_t Length;
    };
    const Case cases[] = {
        {"x MethTest y", "methtest", 2, 8},
        {"#tag Property, Flags = &H21", "Flags = &h21", 15, 12},
        {"mmETHTEST", "MethTest", 1, 8},  // a first candidate that fails
        {"Mx  mETHtest", "methtest", 4, 8},
        {"no match here", "methtest", kNone, 0},
        {"x Meth", "methtest", kNone, 0},  // cut off by the end
        {"\xC4\xB0"
         "f x",
         "IF", 0, 3},  // capital I with dot lowers to "i"
        {"p\xC4\xB0x", "pix", 0, 4},
        {"\xE2\x84\xAA"
         "ey",
         "key", 0, 5},  // Kelvin sign lowers to "k"
        {"\xE2\x84"
         "ey key",
         "key", 5, 3},  // a cut Kelvin sign is no "k"
        {"\xC4\xB1"
         "f",
         "if", kNone, 0},  // dotless i lowers to itself
        {"\xFF"
         "a",
         "A", 1, 1},
        {"abc", "", 0, 0},
    };
    for (const Case& c : cases) {
        const TextMatch match = FindNoCase(c.Text, c.Find);
        EXPECT_EQ(match.Position, c.Position) << c.Text << " / " << c.Find;
        if (c.Position != kNone) {
            EXPECT_EQ(match.Length, c.Length) << c.Text << " / " << c.Find;
        }
    }
}

// The quick look for a word of letters finds what FindNoCase finds: at the start and the very
// end, across the blocks it looks at, in any letter case, and not a word cut short by the end.
TEST(Text, LooksForLettersAsFindNoCaseDoes) {
    const std::string filler(4090, '.');
    const std::vector<std::string> texts = {"",
                                            "Meth",
                                            "xMethTest",
                                            "METHTEST",
                                            "methtes",
                                            "a MethTesT b",
                                            filler + "MethTest",
                                            filler + "..MethTest..",
                                            filler + filler + "mETHtEST",
                                            filler + "MethTes",
                                            "Attr(",
                                            "\xC3\x84ttr ATTR",
                                            "sweepwell: keep"};
    for (const std::string& text : texts) {
        for (const std::string_view word : {"MethTest", "attr", "sweepwel", "ETHT"}) {
            EXPECT_EQ(ContainsLettersNoCase(text, word), FindNoCase(text, word).Found())
                << word << " in " << text.substr(text.size() > 20 ? text.size() - 20 : 0);
        }
    }
}

TEST(Text, ComparesWithoutLetterCase) {
    EXPECT_TRUE(StartsWithNoCase("#TAG method, Flags = &h0", "#tag Method"));
    EXPECT_FALSE(StartsWithNoCase("#ta", "#tag"));
    EXPECT_TRUE(StartsWithNoCase("ÉCLAIR au chocolat", "éclair"));
    EXPECT_TRUE(EndsWithNoCase("Main.XOJO_CODE", ".xojo_code"));
    EXPECT_TRUE(ContainsNoCase("x = Super.Paint(g)", "super.paint"));
    EXPECT_TRUE(EqualsNoCase("Untitled", "UNTITLED"));
    EXPECT_FALSE(EqualsNoCase("Untitled", "Untitled1"));
    // Non-ASCII letters lower in full, also after an ASCII start and to a shorter text.
    EXPECT_TRUE(EqualsNoCase("ÉCLAIR", "éclair"));
    EXPECT_TRUE(EqualsNoCase("Mark\u212A", "markk"));  // the Kelvin sign lowers to k
    EXPECT_FALSE(EqualsNoCase("Mark\u212A", "markkx"));
    EXPECT_FALSE(EqualsNoCase("ÉCLAIRS", "éclair"));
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
    for (const std::string bytes : {"\xEF\xBB\xBFSub",
                                    "a\xFF"
                                    "b",
                                    "caf\xC3\xA9", "\xEF\xBB\xBF", "", "x\xC3", "ASCII only"}) {
        std::string decoded = bytes;
        DecodeUtf8InPlace(decoded);
        EXPECT_EQ(decoded, DecodeUtf8(bytes));
    }
}

}  // namespace
}  // namespace sweepwell
