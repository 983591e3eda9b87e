/*
 * Tests how often a name is found in source text and whether a method counts as used. Each row is
 * measured in two ways: Total adds up the hits of a whole pattern table, and AnalyzeMethodUsage
 * gives the verdict on the same text. Checking both shows whether a wrong verdict comes from the
 * counts or from the decision made on them.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "classic/DeclarationParser.h"
#include "classic/IgnoreRules.h"
#include "classic/MemberUsage.h"
#include "classic/PlainSearchText.h"
#include "classic/UsagePatterns.h"

namespace sweepwell::classic {
namespace {

TEST(CountOccurrences, CountsNonOverlappingMatchesWithoutLetterCase) {
    struct Case {
        std::string_view Text;
        std::string_view Find;
        std::int64_t Expected;
    };
    // After a match the search goes on behind it, so "aaaa" holds "aa" twice, not three times. An
    // empty search text gives 0 rather than a match at each position.
    const Case cases[] = {
        {"aaaa", "aa", 2},
        {"Banana", "AN", 2},
        {"", "x", 0},
        {"abc", "abcd", 0},
        {"abc", "", 0},
        {"Sub Foo()\r\nfoo()\r\nFOO()", "foo(", 3},
        {"\xC3\x84rger \xC3\xA4rger", "\xC3\xA4r", 2},  // Ärger ärger / är
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.Text << "\" / \"" << c.Find << '"');
        EXPECT_EQ(CountOccurrences(c.Text, c.Find), c.Expected);
    }
}

// One occurrence is counted once for each pattern it fits, so totals are weights, not numbers of
// places: "Private Sub Foo()" alone weighs 2 in both tables.
std::int64_t Total(std::string_view text, std::string_view name,
                   std::span<const Affixes> patterns) {
    const PlainSearchText search(text);
    std::int64_t total = 0;
    for (const Affixes& pattern : patterns) {
        total += search.Count(pattern.Prefix, name, pattern.Suffix);
    }
    return total;
}

TEST(MethodUsage, WeighsUsesAgainstDeclarations) {
    struct Case {
        std::string_view Name;
        std::string_view Text;
        std::int64_t Usage;
        std::int64_t Declarations;
        bool Used;
    };
    // Used is true exactly in the rows where Usage exceeds Declarations. The tail of BarFoo adds 1
    // to Foo's 2, which is enough to make Foo used.
    const Case cases[] = {
        {"Foo", "", 0, 0, false},
        {"Foo", "Sub Foo()", 2, 1, true},
        {"Foo", "Function Foo() As Integer", 2, 1, true},
        {"Foo", "Private Sub Foo()", 2, 2, false},
        {"Foo", "Protected Function Foo() As Integer", 2, 2, false},
        {"Foo", "Public Sub Foo()", 2, 2, false},
        {"Foo", "Sub Foo ()", 1, 1, false},
        {"Foo", "Private Sub Foo()\r\n  Foo()", 4, 2, true},
        {"Foo", "Private Sub Foo()\r\nAddHandler b.Pressed, AddressOf Foo", 3, 2, true},
        {"Foo", "Private Sub Foo()\r\nPrivate Sub BarFoo()", 3, 2, true},
        {"BarFoo", "Private Sub Foo()\r\nPrivate Sub BarFoo()", 2, 2, false},
        {"foo", "PRIVATE SUB FOO()", 2, 2, false},
        {"Foo", "call foo(", 3, 0, true},
        {"Foo", "x.foo(", 2, 0, true},
        {"Foo", "weakaddressof foo", 2, 0, true},
        {"Foo", "private sub foo(\r\ncall foo (", 4, 2, true},
        {"Foo", "private sub foo(\r\naddressof foobar", 3, 2, true},
        {"Foo", "private sub foo(\r\n// Foo() in a comment counts too", 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " in \"" << c.Text << '"');
        EXPECT_EQ(Total(c.Text, c.Name, kMethodUsagePatterns), c.Usage);
        EXPECT_EQ(Total(c.Text, c.Name, kMethodDeclarationPatterns), c.Declarations);
        EXPECT_EQ(AnalyzeMethodUsage(c.Name, c.Text), c.Used);
    }
}

}  // namespace
}  // namespace sweepwell::classic
