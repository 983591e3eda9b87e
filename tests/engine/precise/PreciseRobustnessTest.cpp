/*
 * Feeds the precise analysis damaged, random, oversized and deeply nested Xojo texts held in
 * memory and checks that the run still ends and gives the right rows. All tests but the random one
 * go through PreciseRowsOfTexts and compare the Describe lines in full, so a row too many fails as
 * surely as a missing one. The random test drives PreciseAnalysis itself, since it also needs the
 * value Finish returns.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PreciseTestSupport.h"
#include "precise/ExpressionReader.h"

namespace sweepwell::testing {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Damaged blocks end at the next tag that opens something else; what can be read still is.
TEST(PreciseBadInput, ReadsWhatDamagedBlocksStillDeclare) {
    const std::string text =
        "#tag Class\n"
        "Protected Class Broken\n"
        "\t#tag Event\n"
        "\t\tSub Opening()\n"
        "\t\t  Log \"never closed\n"
        "\t\t  Helper\n"  // the string above ended at its line end
        "\t#tag Method, Flags = &h21\n"
        "\t\tPrivate Sub Helper()\n"
        "\t\t  x = 1\n"  // no End Sub, no #tag EndMethod
        "\t#tag Property, Flags = &h21\n"
        "\t\tPrivate mLost As Integer\n"  // no #tag EndProperty
        "\t#tag Method, Flags = &h21\n"
        "\t\tPrivate Sub Lonely()\n";  // the file just ends
    EXPECT_EQ(
        Describe(PreciseRowsOfTexts({{"Broken.xojo_code", text}})),
        (std::vector<std::string>{"Broken.xojo_code|Method|Lonely|Unused (Private)|Broken:13",
                                  "Broken.xojo_code|Property|mLost|Unused (Private)|Broken:11"}));
}

TEST(PreciseBadInput, SurvivesEmptyGarbageAndCyclicFiles) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failure comes back
    // with the same bytes on the next run.
    std::mt19937 random(20261214);
    std::string garbage;
    for (int k = 0; k < 200000; ++k) {
        garbage.push_back(static_cast<char>(random() % 256));
    }
    // Structure words in random order: tags without ends, Begin without End, open groups.
    const char* const pieces[] = {"#tag Method, Flags = &h0\n",
                                  "#tag EndMethod\n",
                                  "Sub A(\n",
                                  "End Sub\n",
                                  "#tag Window\n",
                                  "Begin Window W\n",
                                  "\"",
                                  "If x Then\n",
                                  "Next\n",
                                  "Var a As New B(((\n",
                                  "#tag ComputedProperty\n",
                                  "#tag Getter\n",
                                  "Super.A\n",
                                  "Inherits W\n",
                                  "_\n",
                                  "#tag Events\n",
                                  "#tag Event\n",
                                  "Catch\n",
                                  "For Each\n",
                                  "Declare\n",
                                  "RaiseEvent\n",
                                  "x.\n"};
    std::string shuffled;
    for (int k = 0; k < 20000; ++k) {
        // The lone quote is the one piece without a line end, so it opens a string that runs into
        // whichever piece follows.
        shuffled += pieces[random() % std::size(pieces)];
    }
    // A inherits B and B inherits A, so a walk up the superclasses, or along the Super.Run calls,
    // never reaches a top by itself and has to be stopped by the analysis.
    const Files files = {
        {"Empty.xojo_code", ""},
        {"Blank.xojo_code", "\n\r\n  \t\n"},
        {"Garbage.xojo_code", garbage},
        {"Shuffled.xojo_window", shuffled},
        {"A.xojo_code",
         "#tag Class\nClass A\nInherits B\n#tag Method, Flags = &h0\nSub Run()\n"
         "Super.Run\nEnd Sub\n#tag EndMethod\nEnd Class\n#tag EndClass\n"},
        {"B.xojo_code",
         "#tag Class\nClass B\nInherits A\n#tag Method, Flags = &h0\nSub Run()\n"
         "Super.Run\nEnd Sub\n#tag EndMethod\nEnd Class\n#tag EndClass\n"},
    };
    CollectingObserver observer;
    precise::PreciseAnalysis analysis;
    for (const auto& [name, text] : files) {
        analysis.AddFile(CodeFile{name, name, name}, text);
    }
    EXPECT_EQ(analysis.Finish(observer), RunEnd::Completed);
    // The two Run methods only reach each other through Super: neither is used.
    const std::vector<std::string> rows = Describe(observer.Rows);
    // The random files may add rows of their own, so the two expected rows are searched for
    // instead of comparing the whole list.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "A.xojo_code|Method|Run|Unused (Public)|A:5"),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "B.xojo_code|Method|Run|Unused (Public)|B:5"),
              rows.end());
}

// A statement longer than the walker holds at once is read in pieces; the names past the first
// piece still count, by name.
TEST(PreciseBadInput, AStatementOfMillionsOfTokensStillCountsItsLastNames) {
    std::string line = "\t\t  total = 0";
    // Each turn adds an operator and a name, which makes one statement of about 200,000 tokens on
    // a single line.
    for (int k = 0; k < 100000; ++k) {
        line += " + total";
    }
    // No other statement names Helper or mLast, so they count as used only if the very end of this
    // one is read.
    line += " + Helper(1) + mLast\n";
    const std::string text =
        "#tag Module\nProtected Module Big\n\t#tag Method, Flags = &h0\n\t\tSub Sum()\n"
        "\t\t  Var total As Integer\n" +
        line +
        "\t\tEnd Sub\n\t#tag EndMethod\n\t#tag Method, Flags = &h21\n"
        "\t\tPrivate Function Helper(x As Integer) As Integer\n\t\t  Return x\n"
        "\t\tEnd Function\n\t#tag EndMethod\n\t#tag Property, Flags = &h21\n"
        "\t\tPrivate mLast As Integer\n\t#tag EndProperty\n\t#tag Property, Flags = &h21\n"
        "\t\tPrivate mNever As Integer\n\t#tag EndProperty\nEnd Module\n#tag EndModule\n";
    // Sum is itself unused, and a method reached only from there by a bound call would be listed
    // as used only by unused code. Helper is absent because a use by name alone counts outright.
    // mNever, which nothing names, shows that unused private properties are still reported.
    EXPECT_EQ(Describe(PreciseRowsOfTexts({{"Big.xojo_code", text}})),
              (std::vector<std::string>{"Big.xojo_code|Method|Sum|Unused (Public)|Big:4",
                                        "Big.xojo_code|Property|mNever|Unused (Private)|Big:18"}));
}

// Up to the nesting limit a call is bound by its receiver's type; past it, by name alone, so
// every member of that name counts as used and none is listed wrongly.
TEST(PreciseBadInput, CodeNestedPastTheLimitCountsEveryMemberOfItsNames) {
    // Two classes declare the same Tidy, so the rows show how the call was bound: by type it
    // reaches A.Tidy alone, by name it reaches both.
    const auto tidyClass = [](const std::string& name) {
        return "#tag Class\nProtected Class " + name +
               "\n\t#tag Method, Flags = &h0\n\t\tSub Tidy()\n\t\tEnd Sub\n\t#tag EndMethod\n"
               "End Class\n#tag EndClass\n";
    };
    const auto rowsAt = [&](int depth) {
        const std::string value = std::string(static_cast<std::size_t>(depth), '(') + "a.Tidy" +
                                  std::string(static_cast<std::size_t>(depth), ')');
        const std::string user =
            "#tag Module\nProtected Module User\n\t#tag Method, Flags = &h0\n\t\tSub Run()\n"
            "\t\t  Var a As New A\n\t\t  Var x As Variant = " +
            value + "\n\t\tEnd Sub\n\t#tag EndMethod\nEnd Module\n#tag EndModule\n";
        return Describe(PreciseRowsOfTexts({{"A.xojo_code", tidyClass("A")},
                                            {"B.xojo_code", tidyClass("B")},
                                            {"User.xojo_code", user}}));
    };
    // The outermost expression is one level, each bracket one more.
    EXPECT_EQ(
        rowsAt(precise::kMaxNesting - 1),
        (std::vector<std::string>{"A.xojo_code|Method|Tidy|Used only by unused code (Public)|A:4",
                                  "B.xojo_code|Method|Tidy|Unused (Public)|B:4",
                                  "User.xojo_code|Method|Run|Unused (Public)|User:4"}));
    // One bracket more takes the call past the limit. Neither Tidy is listed now, not even as used
    // only by unused code, although Run is still unused.
    EXPECT_EQ(rowsAt(precise::kMaxNesting),
              (std::vector<std::string>{"User.xojo_code|Method|Run|Unused (Public)|User:4"}));
}

TEST(PreciseBadInput, ReadsEveryLineEndAlike) {
    const std::string lf =
        "#tag Class\nProtected Class Tally\n\t#tag Event\n\t\tSub Opening()\n\t\t  Bump\n"
        "\t\tEnd Sub\n\t#tag EndEvent\n\t#tag Method, Flags = &h21\n\t\tPrivate Sub Bump()\n"
        "\t\t  mCount = mCount + _\n\t\t    1\n\t\tEnd Sub\n\t#tag EndMethod\n"
        "\t#tag Method, Flags = &h21\n\t\tPrivate Sub Idle()\n\t\tEnd Sub\n\t#tag EndMethod\n"
        "\t#tag Property, Flags = &h21\n\t\tPrivate mCount As Integer\n\t#tag EndProperty\n"
        "End Class\n#tag EndClass\n";
    std::string crlf;
    std::string cr;
    std::string mixed;
    bool flip = false;
    for (const char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
        // The flag turns over at each line end, so the first becomes CR LF, the second LF, the
        // third CR LF again.
        mixed += c == '\n' ? ((flip = !flip) ? std::string("\r\n") : std::string("\n"))
                           : std::string(1, c);
    }
    const std::vector<std::string> expected = {
        "Tally.xojo_code|Method|Idle|Unused (Private)|Tally:15"};
    for (const std::string& text : {lf, crlf, cr, mixed}) {
        EXPECT_EQ(Describe(PreciseRowsOfTexts({{"Tally.xojo_code", text}})), expected);
    }
}

}  // namespace
}  // namespace sweepwell::testing
