/*
 * Checks that searching code through an index gives the same answers as scanning the plain text.
 * The first test builds random lower-cased texts and puts the same questions, whether to ignore an
 * item and whether a name is used, to a plain search and to three differently built indexes. The
 * second generates whole projects in a fake file system, runs the analysis once per engine and
 * compares the CSV output. CodeLine supplies lines to both, directly or as method bodies inside
 * Member. The random generators have fixed seeds, so a failure repeats, but adding a name,
 * template or random draw changes the texts that follow.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "classic/DeclarationParser.h"
#include "classic/IgnoreRules.h"
#include "classic/IndexedSearchText.h"
#include "classic/MemberUsage.h"
#include "classic/PlainSearchText.h"
#include "report/CsvWriter.h"
#include "run/AnalysisRun.h"
#include "session/AnalyzeProject.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// Names that the rules and tests treat specially, and names that trip an index: nested in one
// another, one and two letters long.
const std::vector<std::string> kNames = {
    "Foo",         "FooBar",  "BarFoo",   "aa",    "x(x",   "Items()",  "Ä",      "Straße",
    "\u212Aelvin", "Paint",   "Refresh",  "Count", "Width", "HasItems", "_Cache", "MakePublic",
    "X",           "Opening", "Untitled", "İx",    "Σum",   "Count()",  "ab",     "abab",
    "xx",          "xxx",     "xxxxx",    "id",    "y"};

// Lines of Xojo code around a name: declarations, calls, references, reads and writes.
const std::vector<std::string> kTemplates = {"Sub @(",
                                             "Private Sub @()",
                                             "Function @() As Integer",
                                             "Sub @ ()",
                                             "  @()",
                                             "x.@(1)",
                                             "Call @(2)",
                                             "Call @ (2)",
                                             "AddressOf @",
                                             "WeakAddressOf @",
                                             "Super.@(g)",
                                             "@ Handles Pressed",
                                             "x = @ + 1",
                                             "@ = 5",
                                             "Return @",
                                             "If @ Then",
                                             "@.Add(1)",
                                             "Str(@)",
                                             "obj.@ = 1",
                                             "f(@, 2)",
                                             "#tag Property, Flags = &h0, Name = @",
                                             "#tag Property, Flags = &h21",
                                             "@ As Integer",
                                             "#tag Property, Flags = &h2, Name = @",
                                             "// @ in a comment",
                                             "s = \"@\""};

// The order counts: CodeLine draws from all three, while the whole-run test takes only the first
// two with % 2. Moving the lone CR forward would bring it into the project files.
const std::vector<std::string> kLineEnds = {"\r\n", "\n", "\r"};

std::string CodeLine(std::mt19937& random) {
    std::string line = kTemplates[random() % kTemplates.size()];
    std::string name = kNames[random() % kNames.size()];
    // The verdict test lowers its whole text afterwards, so this changes the spelling only in the
    // method bodies that Member builds.
    if (random() % 3 == 0) {
        name = ToLower(name);
    }
    // One template has no @ and stays as it is; calling replace with npos would throw
    // std::out_of_range.
    if (const std::size_t at = line.find('@'); at != std::string::npos) {
        line.replace(at, 1, name);
    }
    return line + kLineEnds[random() % kLineEnds.size()];
}

TEST(SearchIndexVerdicts, EveryRuleAndUsageTestAnswersAsWithTheScan) {
    std::mt19937 random(4242);
    int mismatches = 0;
    int used = 0;
    int verdicts = 0;
    for (int round = 0; round < 80; ++round) {
        std::string raw;
        // 0 to 39 lines, so the empty text is among the inputs.
        const int lines = static_cast<int>(random() % 40);
        for (int k = 0; k < lines; ++k) {
            raw += CodeLine(random);
        }
        // Takes off one character, not a whole line end: a text ending in CR LF then ends in a
        // lone CR. The empty check is needed because pop_back on an empty string is undefined.
        if (random() % 2 == 0 && !raw.empty()) {
            raw.pop_back();  // the text may end without a line end
        }
        const std::string text = ToLower(raw);
        const PlainSearchText plain(text);
        const IndexedSearchText index(text, kNames);
        // Built without names, so every name asked about below is one this index was not told of.
        const IndexedSearchText unknowing(text, std::vector<std::string>{});
        // Limits may change how an answer is found, never the answer itself, so the same names
        // must give the same verdicts here.
        const IndexedSearchText tight(text, kNames,
                                      SearchIndexLimits{.MaxHeld = 1, .RememberAbove = 0});
        for (const std::string& name : kNames) {
            for (const char* type : {"Method", "Property"}) {
                for (const char* file : {"Main.xojo_window", "App.xojo_code", "Util.xojo_code"}) {
                    const CodeItem item{"Private", file, type, 1, name};
                    // The plain search gives the reference answers; the three indexes are measured
                    // against them.
                    const bool ignored = ShouldIgnoreItem(item, plain);
                    const bool method = AnalyzeMethodUsage(name, plain);
                    const bool property = AnalyzePropertyUsage(name, plain);
                    // Adds 0, 1 or 2. The ignore verdict is left out of this tally, which serves
                    // only the balance check at the end.
                    used += method + property;
                    verdicts += 2;
                    for (const SearchText* other : {static_cast<const SearchText*>(&index),
                                                    static_cast<const SearchText*>(&unknowing),
                                                    static_cast<const SearchText*>(&tight)}) {
                        const bool same = ShouldIgnoreItem(item, *other) == ignored &&
                                          AnalyzeMethodUsage(name, *other) == method &&
                                          AnalyzePropertyUsage(name, *other) == property;
                        // The count rises for each index that disagrees on an item, but only the
                        // first five are reported with their text. ADD_FAILURE does not stop the
                        // test, so the total below is complete.
                        if (!same && ++mismatches <= 5) {
                            ADD_FAILURE() << type << " \"" << name << "\" of " << file << " in \""
                                          << text << "\"";
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Both verdicts must be common, or the comparison proves little.
    EXPECT_GT(used, verdicts / 10);
    // 80 rounds, 29 names, 2 types, 3 files and 2 verdicts make 27840, so the used ones must
    // number more than 2784 and fewer than 25056.
    EXPECT_LT(used, verdicts * 9 / 10);
}

// Collects the rows of a run.
class RowCollector final : public RunObserver {
public:
    std::vector<ResultRow> Rows;

    void SetStatus(std::string_view) override {}
    void SetProgress(double) override {}
    bool Yield() override { return true; }
    // Keeps the rows in the order they arrive, so a difference in order between the engines shows
    // in the CSV too.
    void AddResultRow(const ResultRow& row) override { Rows.push_back(row); }
    void ShowMessage(std::string_view) override {}
};

// One member's declaration block: methods with headers the parser knows and ones it does not,
// properties in both forms, arrays among them, names now and then in quotes.
std::string Member(std::mt19937& random, const std::string& name, const std::string& lineEnd) {
    // The empty entry stands twice so that two in five draws declare no array. Only the property
    // forms use the result.
    static const std::vector<std::string> kArrayBounds = {"", "", "()", "(2)", "(-1,-1)"};
    const std::string declared = name + kArrayBounds[random() % kArrayBounds.size()];
    std::string text;
    if (random() % 2 == 0) {
        static const std::vector<std::string> kHeaders = {"Sub ",
                                                          "Sub ",
                                                          "Private Sub ",
                                                          "Private Sub ",
                                                          "Shared Function ",
                                                          "Attributes( Hidden ) Sub "};
        const std::string& header = kHeaders[random() % kHeaders.size()];
        // The flags have to agree with the header: only the Private headers get &h21, the others
        // &h0.
        const bool isPrivate = header.starts_with("Private");
        text += std::string("\t#tag Method, Flags = ") + (isPrivate ? "&h21" : "&h0") + lineEnd;
        // The parentheses are added even to names that carry their own, so Items() gives the
        // header "Sub Items()()".
        text += "\t\t" + header + name + "()" + lineEnd;
        for (int k = static_cast<int>(random() % 4); k > 0; --k) {
            std::string line = CodeLine(random);
            // Cuts the random line end CodeLine added, so that the file keeps to its one lineEnd.
            // For "x = Foo + 1" with CR LF the last other character is at 10, and the line shrinks
            // from 13 to 11.
            line.resize(line.find_last_not_of("\r\n") + 1);
            text += "\t\t  " + line + lineEnd;
        }
        text += "\t\tEnd Sub" + lineEnd + "\t#tag EndMethod" + lineEnd;
    } else if (random() % 2 == 0) {
        // In this form the name stands in the tag and again in the declaration; only the one in
        // the tag may be quoted.
        const std::string quote = random() % 4 == 0 ? "\"" : "";
        text += "\t#tag Property, Flags = &h0, Name = " + quote + declared + quote + lineEnd;
        text += "\t\t" + declared + " As Integer" + lineEnd + "\t#tag EndProperty" + lineEnd;
    } else {
        // Here the tag has no name, so it can come only from the declaration line, where the
        // quotes now stand.
        const std::string quote = random() % 4 == 0 ? "'" : "";
        const std::string keyword = random() % 3 == 0 ? "Private " : "";  // gives no item
        text += "\t#tag Property, Flags = &h21" + lineEnd;
        text += "\t\t" + keyword + quote + declared + quote + " As String" + lineEnd +
                "\t#tag EndProperty" + lineEnd;
    }
    return text;
}

// Returns the CSV text and sets rows to the number of rows behind it, so that the caller can tell
// whether the compared outputs held anything.
std::string RunToCsv(const FileSystem& fs, SearchEngine engine, std::size_t& rows) {
    RowCollector collector;
    AnalyzeProject(fs, "/p", collector, RunOptions{AnalysisMode::Classic, engine});
    rows = collector.Rows.size();
    std::ostringstream csv;
    WriteCsv(csv, collector.Rows);
    return csv.str();
}

TEST(SearchIndexVerdicts, WholeRunsGiveByteIdenticalCsvWithBothEngines) {
    std::mt19937 random(77);
    std::size_t totalRows = 0;
    for (int project = 0; project < 20; ++project) {
        testing::FakeFileSystem fs;
        const int files = 1 + static_cast<int>(random() % 6);
        for (int f = 0; f < files; ++f) {
            const std::string& lineEnd = kLineEnds[random() % 2];  // LF or CR LF per file
            const bool window = random() % 3 == 0;
            std::string text =
                window ? "#tag WindowCode" + lineEnd
                       : "#tag Class" + lineEnd + "Protected Class C" + std::to_string(f) + lineEnd;
            // One to six members, drawn with repetition, so a name may be declared twice in a file
            // or in several files of a project.
            for (int m = 1 + static_cast<int>(random() % 6); m > 0; --m) {
                text += Member(random, kNames[random() % kNames.size()], lineEnd);
            }
            // A class file ends right after its last tag, without a line end; a window file ends
            // with one.
            text +=
                window ? "#tag EndWindowCode" + lineEnd : "End Class" + lineEnd + "#tag EndClass";
            fs.AddFile("/p/F" + std::to_string(f) + (window ? ".xojo_window" : ".xojo_code"), text);
        }
        std::size_t indexedRows = 0;
        std::size_t referenceRows = 0;
        const std::string indexed = RunToCsv(fs, SearchEngine::Indexed, indexedRows);
        const std::string reference = RunToCsv(fs, SearchEngine::Reference, referenceRows);
        EXPECT_EQ(indexed, reference) << "project " << project;
        // Counting one engine is enough, since the comparison above already demands equal output.
        // Without this total, two empty results would pass for agreement.
        totalRows += referenceRows;
    }
    EXPECT_GT(totalRows, 10u);  // the projects leave something unused
}

}  // namespace
}  // namespace sweepwell::classic
