#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "classic/IndexedSearchText.h"
#include "classic/PlainSearchText.h"
#include "classic/UsagePatterns.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

using Affix = std::pair<std::string, std::string>;

// Names that trip a careless index: overlapping themselves, nested in one another (x, xx, ...),
// holding "(", letters whose lower case has another byte length (Kelvin sign, dotted capital I),
// letters that other letters lower-case into, one- and two-character names, names that end or
// begin with names that are not the next shorter ones (xxyxx).
const std::vector<std::string> kNames = {
    "aa",  "a",      "aaa",         "x(x",     "x",      "xx",      "xxx",   "xxxxx",
    "Foo", "FooBar", "barfoo",      "oo",      "abab",   "Items()", "items", "Ä",
    "ä",   "Straße", "strasse",     "ß",       "\u212A", "k",       "İx",    "ix",
    "i",   "Σσ",     "count",       "Count()", "sub",    "Sub Foo", "éé",    "xy",
    "yx",  "(x)",    "\u212Aelvin", "id",      "if",     "yxx",     "xxyxx"};

// Every prefix and suffix the ignore rules and the usage tests put around a name.
std::vector<Affix> AskedAffixes() {
    std::vector<Affix> affixes;
    for (const Affixes& single : kSinglePatterns) {
        affixes.emplace_back(single.Prefix, single.Suffix);
    }
    for (const std::span<const Affixes> table : kPatternTables) {
        for (const Affixes& pattern : table) {
            affixes.emplace_back(pattern.Prefix, pattern.Suffix);
        }
    }
    return affixes;
}

// The asked affixes and some no test uses: upper case, non-ASCII, line ends, ones that repeat
// the name.
std::vector<Affix> AllAffixes() {
    std::vector<Affix> affixes = AskedAffixes();
    const std::vector<Affix> others = {
        {"Private Sub ", "("},
        {"A", ""},
        {"", "A"},
        {"a", "a"},
        {"x", "x"},
        {"x(", ""},
        {"ä", "ß"},
        {"\u212A", ""},
        {"\r\n", "\r\n"},
        {"\n", ""},
        {"", "\r\n"},
    };
    affixes.insert(affixes.end(), others.begin(), others.end());
    return affixes;
}

// Pieces of text: code-like fragments, the names in several letter cases, line ends of all kinds.
std::vector<std::string> TextPieces() {
    std::vector<std::string> pieces = {"sub ",
                                       "function ",
                                       "private ",
                                       "public ",
                                       "protected ",
                                       "call ",
                                       "addressof ",
                                       "weak",
                                       "super.",
                                       " handles ",
                                       "return ",
                                       "if ",
                                       "while ",
                                       "for ",
                                       "= ",
                                       " = ",
                                       ".",
                                       ",",
                                       "(",
                                       ")",
                                       ";",
                                       " ",
                                       "  ",
                                       "\r\n",
                                       "\n",
                                       "\r",
                                       ".count",
                                       ".add(",
                                       "str(",
                                       " +=",
                                       " &=",
                                       "a",
                                       "x",
                                       "ß",
                                       "SS",
                                       "K",
                                       "İ",
                                       "σ",
                                       "#tag Property, Flags = &h0, Name = ",
                                       "&h21",
                                       "xxxxxxx",
                                       "super.x",
                                       "AddressOf xxxx",
                                       "id ",
                                       "if "};
    for (const std::string& name : kNames) {
        pieces.push_back(name);
        pieces.push_back(ToLower(name) == name ? name + name : ToLower(name));
    }
    return pieces;
}

struct Answer {
    std::int64_t Count = 0;
    bool Found = false;
};

Answer Ask(const SearchText& text, const Affix& affix, const std::string& name) {
    return {text.Count(affix.first, name, affix.second),
            text.Contains(affix.first, name, affix.second)};
}

struct Mismatches {
    int Count = 0;

    void Check(const SearchText& index, const Answer& expected, const std::string& text,
               const Affix& affix, const std::string& name) {
        const Answer got = Ask(index, affix, name);
        if ((expected.Count != got.Count || expected.Found != got.Found) && ++Count <= 10) {
            ADD_FAILURE() << "text \"" << text << "\", query \"" << affix.first << "\" + \"" << name
                          << "\" + \"" << affix.second << "\": count " << got.Count << " (scan "
                          << expected.Count << "), contains " << got.Found << " (scan "
                          << expected.Found << ")";
        }
    }
};

TEST(SearchIndexDifferential, AnswersEveryQueryAsTheScanDoes) {
    std::mt19937 random(20261214);
    const std::vector<std::string> pieces = TextPieces();
    const std::vector<Affix> affixes = AllAffixes();
    std::vector<std::string> queried;  // every name as declared and lower-cased
    for (const std::string& name : kNames) {
        queried.push_back(name);
        queried.push_back(ToLower(name));
    }
    Mismatches mismatches;
    std::size_t counted = 0;
    for (int round = 0; round < 120; ++round) {
        std::string raw;
        const int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) {
            raw += pieces[random() % pieces.size()];
        }
        const std::string text = ToLower(raw);

        // The index knows a random half of the names; the others must be scanned.
        std::vector<std::string> known;
        for (const std::string& name : kNames) {
            if (random() % 2 == 0) {
                known.push_back(name);
            }
        }
        const IndexedSearchText index(text, known);
        // Tiny limits force the counted and the remembered answers on the same cases: names
        // holding one occurrence give it up, or those holding two while others keep theirs.
        const IndexedSearchText tight(text, known,
                                      SearchIndexLimits{.MaxHeld = 2, .RememberAbove = 1});
        const IndexedSearchText tighter(text, known,
                                        SearchIndexLimits{.MaxHeld = 8, .RememberAbove = 0});
        counted += tight.CountedNames() + tighter.CountedNames();
        EXPECT_EQ(index.CountedNames(), 0U);
        std::vector<Answer> expected;
        const PlainSearchText plain(text);
        for (const std::string& name : queried) {
            for (const Affix& affix : affixes) {
                expected.push_back(Ask(plain, affix, name));
                for (const SearchText* other : {&index, &tight, &tighter}) {
                    mismatches.Check(*other, expected.back(), text, affix, name);
                }
            }
        }
        // Again, now that the answers of frequent names are remembered.
        std::size_t k = 0;
        for (const std::string& name : queried) {
            for (const Affix& affix : affixes) {
                mismatches.Check(tight, expected[k++], text, affix, name);
            }
        }
    }
    EXPECT_EQ(mismatches.Count, 0);
    EXPECT_GT(counted, 100U);  // the counted answers were put to the test
}

// Names x, xx, ... each declared, called and referenced: the names occur inside one another far
// more often than the text has bytes. With a small limit the index holds few occurrences, counts
// the questions of the names that occur often, and still answers every question of the run as
// the scan does.
TEST(SearchIndexDifferential, NestedAndShortNamesAreCountedNotHeld) {
    std::vector<std::string> names = {"y", "id", "if", "xy"};
    std::string raw = "If id = y Then xy = y, id\r\nSuper.X(1)\r\n";
    for (std::size_t length = 1; length <= 60; ++length) {
        const std::string name(length, 'x');
        names.push_back(name);
        raw += "#tag Method, Flags = &h0\r\nSub " + name + "()\r\nCall " + name +
               "(y)\r\nAddHandler t.Run, AddressOf " + name + "\r\nEnd Sub\r\n";
    }
    const std::string text = ToLower(raw);
    const PlainSearchText plain(text);
    const IndexedSearchText index(text, names, SearchIndexLimits{.MaxHeld = 64});
    // Of some 5,500 occurrences followed by a byte that begins a suffix, the same index without
    // the small limit holds every one; with it, a small share.
    const IndexedSearchText unlimited(text, names, SearchIndexLimits{.MaxHeld = 1U << 20U});
    EXPECT_LT(index.HeldCount() * 5, unlimited.HeldCount());
    EXPECT_GT(index.CountedNames(), 30U);
    const std::vector<Affix> asked = AskedAffixes();
    Mismatches mismatches;
    for (const std::string& name : names) {
        for (const Affix& affix : asked) {
            mismatches.Check(index, Ask(plain, affix, name), text, affix, name);
        }
    }
    EXPECT_EQ(mismatches.Count, 0);
}

// A run's search text is its files' texts joined by CR LF, and the index takes it file by file,
// on several threads, without joining them (a big file cut at its line feeds): what the joins
// and cuts make must count as in the joined text. A name that ends one file is followed by the
// join's CR; the last file has no join.
TEST(SearchIndexDifferential, CountsAcrossTheJoinsOfFilesAsTheJoinedText) {
    const auto pieces = [](const std::vector<std::string>& files) {
        std::vector<std::string> joined;
        for (std::size_t k = 0; k < files.size(); ++k) {
            joined.push_back(ToLower(files[k]) + (k + 1 < files.size() ? "\r\n" : ""));
        }
        return joined;
    };
    const auto views = [](const std::vector<std::string>& texts) {
        return std::vector<std::string_view>(texts.begin(), texts.end());
    };
    const std::vector<std::string> names = {"Foo", "x"};
    const std::vector<std::string> endsAFile = pieces({"Return Foo", "x = 1", "Return Foo"});
    for (const std::size_t workers : {1U, 2U, 3U}) {
        const IndexedSearchText index(views(endsAFile), names, {}, workers);
        EXPECT_EQ(index.Count("return ", "foo", "\r"), 1) << workers << " workers";
        EXPECT_EQ(index.Count("return ", "foo", "\n"), 0);
        EXPECT_EQ(index.Count("", "x", " = "), 1);
    }
    // Pieces that do not end with a line feed are taken as one text.
    const std::vector<std::string> cutMidLine = {"return fo", "o\r\n", "x = 1"};
    const IndexedSearchText midLine(views(cutMidLine), names, {}, 2);
    EXPECT_EQ(midLine.Count("return ", "foo", "\r"), 1);
    EXPECT_EQ(midLine.Count("", "x", " = "), 1);

    std::mt19937 random(20261215);
    const std::vector<std::string> textPieces = TextPieces();
    const std::vector<Affix> affixes = AllAffixes();
    Mismatches mismatches;
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> files(1 + random() % 6);
        for (std::string& file : files) {
            for (int k = static_cast<int>(random() % 12); k > 0; --k) {
                file += textPieces[random() % textPieces.size()];
            }
        }
        const std::vector<std::string> texts = pieces(files);
        std::string joined;
        for (const std::string& text : texts) {
            joined += text;
        }
        const PlainSearchText plain(joined);
        const std::size_t workers = 1 + random() % 3;
        const IndexedSearchText index(views(texts), kNames, {}, workers);
        const IndexedSearchText tight(views(texts), kNames,
                                      SearchIndexLimits{.MaxHeld = 2, .RememberAbove = 1}, workers);
        const IndexedSearchText cut(views(texts), kNames, SearchIndexLimits{.PieceBytes = 8},
                                    workers);
        for (const std::string& name : kNames) {
            for (const Affix& affix : affixes) {
                const Answer expected = Ask(plain, affix, name);
                for (const SearchText* index : {&index, &tight, &cut}) {
                    mismatches.Check(*index, expected, joined, affix, name);
                }
            }
        }
    }
    EXPECT_EQ(mismatches.Count, 0);
}

TEST(SearchIndexDifferential, AnswersQueriesThatCutACharacterInTwo) {
    // "\xC3" and "\x84" are the two bytes of "Ä": lower-casing the pieces apart leaves them, while
    // lower-casing the whole query makes "ä" of them.
    const std::string text = ToLower("Ä x\xC3\x84 \xC3\x84");
    const std::vector<std::string> names = {"\x84", "\xC3", "x"};
    const PlainSearchText plain(text);
    const IndexedSearchText index(text, names);
    Mismatches mismatches;
    for (const Affix& affix : std::vector<Affix>{{"\xC3", ""}, {"", "\x84"}, {"x\xC3", ""}}) {
        for (const std::string& name : names) {
            mismatches.Check(index, Ask(plain, affix, name), text, affix, name);
        }
    }
    EXPECT_EQ(mismatches.Count, 0);
}

TEST(SearchIndex, CountsOccurrencesAtTheEdgesOfTheText) {
    struct Case {
        std::string Text;
        std::string Prefix;
        std::string Name;
        std::string Suffix;
        std::int64_t Count;
    };
    const std::vector<Case> cases = {
        {"", "", "foo", "", 0},
        {"aaaa", "", "aa", "", 2},  // non-overlapping, leftmost first
        {"aaaaa", "a", "a", "", 2},
        {"x(x(x(x", "", "x(x", "", 2},
        {"foo(", "", "foo", "(", 1},                    // at the very start and end
        {"return foo", "return ", "foo", "\n", 0},      // no line end after the last line
        {"return foo\r\n", "return ", "foo", "\r", 1},  // CR LF: the CR pattern counts
        {"return foo\r\n", "return ", "foo", "\n", 0},
        {"return foo\n", "return ", "foo", "\n", 1},
        {ToLower("\u212Aey = 1"), "", "KEY", " = ", 1},  // Kelvin sign lower-cases to "k"
    };
    for (const Case& c : cases) {
        const IndexedSearchText index(c.Text, std::vector<std::string>{c.Name, "a", "oo"});
        EXPECT_EQ(index.Count(c.Prefix, c.Name, c.Suffix), c.Count)
            << "\"" << c.Prefix << "\" + \"" << c.Name << "\" + \"" << c.Suffix << "\" in \""
            << c.Text << "\"";
        EXPECT_EQ(index.Contains(c.Prefix, c.Name, c.Suffix), c.Count > 0) << c.Text;
    }
}

}  // namespace
}  // namespace sweepwell::classic
