/*
 * Checks how a precise run reports to its observer: status text, rising progress, a yield after
 * each update and rows in a fixed order, and how it ends when a yield answers false. ClassText
 * generates classes of known size and RunOver passes them to PreciseAnalysis in memory, so member
 * and row counts can be worked out by hand. ResolvingSteps then splits the recorded updates at 90
 * into resolving and reporting. The last test goes through AnalyzeProject on a fixture folder
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PreciseTestSupport.h"

namespace sweepwell::testing {
namespace {

// A class with `methods` unused private methods, then `properties` unused private properties.
std::string ClassText(const std::string& name, int methods, int properties) {
    std::string text = "#tag Class\nProtected Class ";
    text += name;
    text += "\n";
    // Properties are written before methods, so the methods-first order of the rows comes from the
    // report and not from the text.
    for (int k = 0; k < properties; ++k) {
        text += "\t#tag Property, Flags = &h21\n\t\tPrivate p";
        text += std::to_string(k);
        text += " As Integer\n\t#tag EndProperty\n";
    }
    for (int k = 0; k < methods; ++k) {
        text += "\t#tag Method, Flags = &h21\n\t\tPrivate Sub m";
        text += std::to_string(k);
        // Each method reads and writes p0, which keeps p0 off the list whenever the class declares
        // it, that is, with at least one property.
        text += "()\n\t\t  p0 = p0 + 1\n\t\tEnd Sub\n\t#tag EndMethod\n";
    }
    text += "End Class\n#tag EndClass\n";
    return text;
}

// Members only: each class of these is one nothing names.
RunEnd RunOver(const std::vector<std::string>& texts, CollectingObserver& observer) {
    precise::PreciseAnalysis analysis(0, precise::WalkSharing{}.BatchBytes,
                                      ScopeRules{.Kinds = {RowKind::Method, RowKind::Property}});
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::string name = "C";
        name += std::to_string(k);
        name += ".xojo_code";
        analysis.AddFile(CodeFile{name, name, "src/" + name}, texts[k]);
    }
    return analysis.Finish(observer);
}

// Progress updates (each followed by a yield) up to and including 90: the resolving phase.
std::size_t ResolvingSteps(const CollectingObserver& observer) {
    return static_cast<std::size_t>(std::count_if(observer.Progress.begin(),
                                                  observer.Progress.end(),
                                                  [](double value) { return value <= 90.0; }));
}

TEST(PreciseRun, ResolvesThenReportsMethodsBeforePropertiesWithProgressAndYields) {
    CollectingObserver observer;
    EXPECT_EQ(RunOver({ClassText("A", 100, 25), ClassText("B", 100, 25)}, observer),
              RunEnd::Completed);
    EXPECT_EQ(observer.Statuses, std::vector<std::string>{"Analyzing 250 code items..."});
    ASSERT_EQ(observer.Rows.size(), 248U);  // every method uses its class's p0
    EXPECT_EQ(observer.Rows[0].Name, "m0");
    EXPECT_EQ(observer.Rows[0].Path, "src/C0.xojo_code");
    // Rows 0 to 99 are A's methods and 100 to 199 are B's. Properties start at 200 with A's p1,
    // since its p0 is in use.
    EXPECT_EQ(observer.Rows[100].Container, "B");
    EXPECT_EQ(observer.Rows[199].Name, "m99");
    EXPECT_EQ(observer.Rows[200].Type, "Property");
    EXPECT_EQ(observer.Rows[200].Name, "p1");
    EXPECT_EQ(observer.Rows[200].Container, "A");
    // Indexing yields at 40, resolving at every hundredth of the code (to 90), deciding at 90,
    // reporting at every second member (to 100); one yield per update, no row before reporting.
    EXPECT_EQ(static_cast<std::size_t>(observer.Yields), observer.Progress.size());
    EXPECT_TRUE(std::is_sorted(observer.Progress.begin(), observer.Progress.end()));
    EXPECT_GE(ResolvingSteps(observer), 92U);
    EXPECT_LE(ResolvingSteps(observer), 103U);
    // Reporting steps count members, not rows: 250 members at one update for every two give 125,
    // where 248 rows would give 124.
    EXPECT_EQ(observer.Progress.size() - ResolvingSteps(observer), 125U);
    EXPECT_DOUBLE_EQ(observer.Progress.front(), 40.0);
    EXPECT_DOUBLE_EQ(observer.Progress.back(), 100.0);
    for (std::size_t k = 0; k < ResolvingSteps(observer); ++k) {
        EXPECT_EQ(observer.RowsAtYield[k], 0U);
    }
}

TEST(PreciseRun, StopsAtOnceWhenAYieldSaysSo) {
    struct Case {
        int StopAtYield;
        std::size_t Rows;
    };
    // A stop while resolving reports no row; one while reporting keeps the rows so far.
    CollectingObserver probe;
    ASSERT_EQ(RunOver({ClassText("A", 100, 0)}, probe), RunEnd::Completed);
    // How many yields resolving takes is known only within bounds, so a full run measures it
    // first; the yield of that number is the last before any row.
    const int resolvingYields = static_cast<int>(ResolvingSteps(probe));
    for (const Case c : {Case{1, 0}, Case{resolvingYields, 0}, Case{resolvingYields + 3, 3}}) {
        CollectingObserver observer(c.StopAtYield);
        EXPECT_EQ(RunOver({ClassText("A", 100, 0)}, observer), RunEnd::Cancelled);
        // The observer answers false only at the yield of this number and true again after it, so
        // a run that asked once more would continue and the count would be higher.
        EXPECT_EQ(observer.Yields, c.StopAtYield);
        EXPECT_EQ(observer.Rows.size(), c.Rows) << "stopped at yield " << c.StopAtYield;
    }
}

// All the code is in a single method, so yields tied to the ends of members would come far too
// seldom to reach the 99 checked here.
TEST(PreciseRun, OneHugeBodyStillYieldsEveryHundredthOfItsCode) {
    std::string body;
    for (int k = 0; k < 20000; ++k) {
        body += "\t\t  total = total + " + std::to_string(k) + "\n";
    }
    const std::string text =
        "#tag Module\nProtected Module Big\n\t#tag Method, Flags = &h0\n"
        "\t\tSub Sum()\n\t\t  Var total As Integer\n" +
        body + "\t\tEnd Sub\n\t#tag EndMethod\nEnd Module\n#tag EndModule\n";
    CollectingObserver observer;
    EXPECT_EQ(RunOver({text}, observer), RunEnd::Completed);
    EXPECT_GE(ResolvingSteps(observer), 99U);
}

TEST(PreciseRun, GoesThroughAnalyzeProjectInPreciseMode) {
    const auto fs = MakeDiskFileSystem();
    CollectingObserver observer;
    EXPECT_EQ(AnalyzeProject(*fs, SourcePath("tests/engine/precise/fixtures/window"), observer,
                             RunOptions{AnalysisMode::Precise})
                  .End,
              RunEnd::Completed);
    EXPECT_EQ(observer.Statuses.back(), "Analyzing 11 code items...");
    EXPECT_EQ(observer.Rows.size(), 7U);
}

}  // namespace
}  // namespace sweepwell::testing
