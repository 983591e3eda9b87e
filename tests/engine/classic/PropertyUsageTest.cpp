/*
 * Tests whether a property counts as used, and how many searches that verdict costs. The first
 * test compares the summed hits of the usage and declaration tables with the result of
 * AnalyzePropertyUsage for the same text. The second puts CountingSearchText between the analysis
 * and the plain search to see where the counting stops. That early stop is part of the behavior:
 * it decides some verdicts, not just the running time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "classic/DeclarationParser.h"
#include "classic/IgnoreRules.h"
#include "classic/MemberUsage.h"
#include "classic/PlainSearchText.h"
#include "classic/UsagePatterns.h"

namespace sweepwell::classic {
namespace {

// With the name on the tag line, this declaration counts once as a use and once as a declaration,
// so it cancels itself out.
constexpr std::string_view kAttributeDeclaration =
    "#tag Property, Flags = &h0, Name = Foo\r\n\t\tFoo As Integer\r\n\t#tag EndProperty\r\n";
// Without a Name attribute the declaration adds nothing to either total, so a single use elsewhere
// is enough.
constexpr std::string_view kPlainDeclaration =
    "#tag Property, Flags = &h21\r\n\t\tFoo As Integer\r\n\t#tag EndProperty\r\n";
constexpr std::string_view kArrayDeclaration =
    "#tag Property, Flags = &h21\r\n\t\tItems() As String\r\n\t#tag EndProperty\r\n";

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

// The total of the tables' counts for a property, searched by its search name.
std::int64_t Total(std::string_view text, std::string_view declared,
                   std::initializer_list<std::span<const Affixes>> tables) {
    // Array bounds must go before the search: "tiles(-1,-1)" is looked up as "tiles", otherwise
    // "tiles.LastIndex(1)" would not be found.
    const std::string_view name = PropertySearchName(declared);
    const PlainSearchText search(text);
    std::int64_t total = 0;
    for (const std::span<const Affixes> table : tables) {
        for (const Affixes& pattern : table) {
            total += search.Count(pattern.Prefix, name, pattern.Suffix);
        }
    }
    return total;
}

TEST(PropertyUsage, UsedWhenUsesOutnumberTheDeclaration) {
    // Negative, so it can never equal a real count.
    constexpr std::int64_t kNotChecked = -1;  // the early return makes the full total moot
    struct Case {
        std::string_view Label;
        std::string_view Name;
        std::string Text;
        std::int64_t Usage;
        std::int64_t Declarations;
        bool Used;
    };
    // Used holds when Usage exceeds Declarations, and also as soon as Usage reaches 2. Two
    // attribute declarations weigh 2 against 2 and are still used, while one alone weighs 1
    // against 1 and is not. What follows the name matters too: "Return Foo" counts before a CR or
    // LF but not at the very end of the text.
    const Case cases[] = {
        {"name nowhere", "Foo", "x = 1\r\n", 0, 0, false},
        {"only inside a longer word", "Foo", "mFooBar As Integer\r\n", 0, 0, false},
        {"attribute declaration alone", "Foo", std::string(kAttributeDeclaration), 1, 1, false},
        {"attribute declaration and a read", "Foo",
         Join({kAttributeDeclaration, "x = Foo + 1\r\n"}), kNotChecked, 1, true},
        {"attribute declaration and a write", "Foo", Join({kAttributeDeclaration, "Foo = 5\r\n"}),
         kNotChecked, 1, true},
        {"write in other letter case", "foo", Join({kAttributeDeclaration, "FOO = 5\r\n"}),
         kNotChecked, 1, true},
        {"unknown flags in the attribute declaration", "Foo",
         "#tag Property, Flags = &h2, Name = Foo\r\nFoo As Integer\r\n#tag EndProperty\r\n", 1, 0,
         true},
        {"plain declaration alone", "Foo", std::string(kPlainDeclaration), 0, 0, false},
        {"plain declaration and a return", "Foo", Join({kPlainDeclaration, "Return Foo\r\n"}), 1, 0,
         true},
        {"return before a bare LF", "Foo",
         "#tag Property, Flags = &h21\nFoo As Integer\n#tag EndProperty\nReturn Foo\n", 1, 0, true},
        {"return at the very end", "Foo", Join({kPlainDeclaration, "Return Foo"}), 0, 0, false},
        {"two attribute declarations", "Foo",
         Join({kAttributeDeclaration, "#tag Property, Flags = &h0, Name = Foo\r\n"}), 2, 2, true},
        {"declaration of a longer name", "Foo",
         "#tag Property, Flags = &h0, Name = FooBar\r\nFooBar As Integer\r\n", 0, 1, false},
        {"name as the tail of another", "count", "mycount = 5\r\n", 1, 0, true},
        {"collection member", "count", "counter.add(1)\r\n", 0, 0, false},
        {"collection member of a longer name", "count", "mycount.add(1)\r\n", 1, 0, true},
        // An array property is searched by its bare name.
        {"array used through Add", "Items()", Join({kArrayDeclaration, "Items.Add(\"a\")\r\n"}), 1,
         0, true},
        {"array used through Count", "Items()", Join({kArrayDeclaration, "n = Items.Count\r\n"}), 1,
         0, true},
        {"array element written", "Items()", Join({kArrayDeclaration, "Items(0) = 1\r\n"}), 0, 0,
         false},
        {"array declared alone", "Items()", std::string(kArrayDeclaration), 0, 0, false},
        {"array in attribute form alone", "Items()",
         "#tag Property, Flags = &h0, Name = Items()\r\nItems() As String\r\n", 0, 1, false},
        {"bounded array as an argument", "Spare(2)",
         "#tag Property, Flags = &h21\r\nSpare(2) As Integer\r\nUse(Spare)\r\n", 1, 0, true},
        {"array of two dimensions", "tiles(-1,-1)",
         "#tag Property, Flags = &h0\r\ntiles(-1,-1) As Tile\r\nn = tiles.LastIndex(1)\r\n", 1, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        if (c.Usage != kNotChecked) {
            EXPECT_EQ(Total(c.Text, c.Name,
                            {kPropertyUsageGroupA, kPropertyUsageGroupB, kPropertyUsageGroupC}),
                      c.Usage);
        }
        // Checked in every row, even where the usage total is skipped.
        EXPECT_EQ(Total(c.Text, c.Name, {kPropertyDeclarationPatterns}), c.Declarations);
        EXPECT_EQ(AnalyzePropertyUsage(c.Name, c.Text), c.Used);
    }
}

// Answers like the plain text and records how many queries were made.
class CountingSearchText final : public SearchText {
public:
    explicit CountingSearchText(std::string_view text) : plain_(text) {}

    std::int64_t Count(std::string_view prefix, std::string_view name,
                       std::string_view suffix) const override {
        ++Counts;
        return plain_.Count(prefix, name, suffix);
    }
    // Forwards to the Contains of the plain text and not to Count above, so a containment query
    // never shows up in Counts.
    bool Contains(std::string_view prefix, std::string_view name,
                  std::string_view suffix) const override {
        ++Containments;
        return plain_.Contains(prefix, name, suffix);
    }
    // The result belongs to the plain text, so queries made through it are not recorded here.
    std::unique_ptr<SearchText> ForAnotherThread() const override {
        return plain_.ForAnotherThread();
    }

    // Mutable because the overrides that raise them are const. They are plain integers without
    // locking, so one object must stay on one thread.
    mutable int Counts = 0;
    mutable int Containments = 0;

private:
    PlainSearchText plain_;
};

TEST(PropertyUsage, StopsCountingAtTheSecondUse) {
    struct Case {
        std::string_view Label;
        std::string_view Text;
        int Counts;
    };
    // The numbers depend on the size and order of the pattern tables, so adding or moving a
    // pattern changes them. A second hit ends the counting at once: hits of the first and third
    // pattern cost 3 counts, and one at the start of the last group costs 5 + 35 + 1 = 41. With a
    // single hit nothing stops early, and all 54 counts are made.
    const Case cases[] = {
        {"absent name costs one search", "x = 1\r\n", 0},
        {"two hits of the first pattern", "a = foo \r\nb = foo \r\n", 1},
        {"hits of the first and the third pattern", "a = foo \r\nb.foo \r\n", 3},
        {"second hit in the last group", "a = foo \r\nn = foo.count\r\n", 5 + 35 + 1},
        {"at most one hit costs every count", "x = foo \r\n", 5 + 35 + 11 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // A new object for each row starts both counters at zero. The verdict is dropped because
        // only the cost is tested here.
        const CountingSearchText text(c.Text);
        (void)AnalyzePropertyUsage("Foo", text);
        // One containment query comes first in every row; when it finds nothing, no count follows,
        // as the row with 0 shows.
        EXPECT_EQ(text.Containments, 1);
        EXPECT_EQ(text.Counts, c.Counts);
    }
}

}  // namespace
}  // namespace sweepwell::classic
