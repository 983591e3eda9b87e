/*
 * Checks how source text is prepared for a report: marking the comments and strings in a line, and
 * cutting out the numbered lines around a declaration. The span test goes through the Spans
 * helper, which turns offsets into readable text. The excerpt tests put small files into a
 * FakeFileSystem, so they touch no disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "report/CodeExcerpt.h"

namespace sweepwell {
namespace {

using testing::FakeFileSystem;

// The spans of a line written out: "C:" comment and "S:" string texts in order.
std::vector<std::string> Spans(std::string_view line) {
    std::vector<std::string> out;
    for (const CodeSpan& span : CommentsAndStrings(line)) {
        // End is one past the span's last character, so End - Begin is its length. A string's span
        // takes in its quotes.
        out.push_back((span.What == CodeSpan::Kind::Comment ? "C:" : "S:") +
                      std::string(line.substr(span.Begin, span.End - span.Begin)));
    }
    return out;
}

TEST(CodeExcerpt, FindsCommentsAndStrings) {
    struct Case {
        std::string_view Line;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"x = 1 // note", {"C:// note"}},
        {"x = 1 ' note", {"C:' note"}},
        {"Rem note", {"C:Rem note"}},
        {"Var remark As Integer", {}},  // rem inside a word is no comment
        {R"(s = "a // b" + "it's")", {R"(S:"a // b")", R"(S:"it's")"}},
        {R"(s = "say ""hi""" ' done)", {R"(S:"say ""hi""")", "C:' done"}},
        {R"(s = "open)", {R"(S:"open)"}},  // an unclosed string runs to the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Spans(c.Line), c.Expected) << c.Line;
    }
}

TEST(CodeExcerpt, ShowsTheLinesAroundTheDeclarationBelowItsTagLine) {
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code",
               "#tag Module\r\nModule A\r\n\t#tag Method, Flags = &h0\r\n\t\tSub Go()\r\n"
               "\t\t  Beep\r\n\t\tEnd Sub\r\n\t#tag EndMethod\r\nEnd Module\r\n");
    const CodeExcerpt excerpt = ReadCodeExcerpt(fs, "/p/A.xojo_code", 3, 2, 2);
    EXPECT_EQ(excerpt.Declaration, 4);
    ASSERT_EQ(excerpt.Lines.size(), 5U);
    EXPECT_EQ(excerpt.Lines.front().Number, 2);
    EXPECT_EQ(excerpt.Lines.front().Text, "Module A");
    EXPECT_EQ(excerpt.Lines.back().Number, 6);
    // Leading tabs stay, while the "\r" of the line end is dropped.
    EXPECT_EQ(excerpt.Lines[2].Text, "\t\tSub Go()");
}

TEST(CodeExcerpt, SaysWhyThereAreNoLines) {
    FakeFileSystem fs;
    fs.AddFile("/p/Short.xojo_code", "one\ntwo\n");
    fs.AddFile("/p/Locked.xojo_code", "x");
    fs.MakeUnreadable("/p/Locked.xojo_code");
    EXPECT_FALSE(ReadCodeExcerpt(fs, "/p/Locked.xojo_code", 1).Error.empty());
    EXPECT_FALSE(ReadCodeExcerpt(fs, "/p/Gone.xojo_code", 1).Error.empty());
    const CodeExcerpt past = ReadCodeExcerpt(fs, "/p/Short.xojo_code", 40);
    EXPECT_TRUE(past.Lines.empty());
    EXPECT_NE(past.Error.find("3 lines"), std::string::npos);
}

}  // namespace
}  // namespace sweepwell
