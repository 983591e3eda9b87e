#include <gtest/gtest.h>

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
    for (int k = 0; k < properties; ++k) {
        text += "\t#tag Property, Flags = &h21\n\t\tPrivate p";
        text += std::to_string(k);
        text += " As Integer\n\t#tag EndProperty\n";
    }
    for (int k = 0; k < methods; ++k) {
        text += "\t#tag Method, Flags = &h21\n\t\tPrivate Sub m";
        text += std::to_string(k);
        text += "()\n\t\tEnd Sub\n\t#tag EndMethod\n";
    }
    text += "End Class\n#tag EndClass\n";
    return text;
}

RunEnd RunOver(const std::vector<std::string>& texts, CollectingObserver& observer) {
    precise::PreciseAnalysis analysis;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::string name = "C";
        name += std::to_string(k);
        name += ".xojo_code";
        analysis.AddFile(CodeFile{name, name, "src/" + name}, texts[k]);
    }
    return analysis.Finish(observer);
}

TEST(PreciseRun, ReportsMethodsBeforePropertiesWithProgressAndYields) {
    CollectingObserver observer;
    EXPECT_EQ(RunOver({ClassText("A", 100, 25), ClassText("B", 100, 25)}, observer),
              RunEnd::Completed);
    EXPECT_EQ(observer.statuses, std::vector<std::string>{"Analyzing 250 code items..."});
    ASSERT_EQ(observer.rows.size(), 250U);
    EXPECT_EQ(observer.rows[0].Name, "m0");
    EXPECT_EQ(observer.rows[0].Path, "src/C0.xojo_code");
    EXPECT_EQ(observer.rows[100].Container, "B");
    EXPECT_EQ(observer.rows[199].Name, "m99");
    EXPECT_EQ(observer.rows[200].Type, "Property");
    EXPECT_EQ(observer.rows[200].Container, "A");
    // A step of 2: 125 updates, each followed by a yield, the last at 100.
    ASSERT_EQ(observer.progress.size(), 125U);
    EXPECT_EQ(observer.yields, 125);
    EXPECT_DOUBLE_EQ(observer.progress.front(), 40.0 + 2.0 / 250.0 * 60.0);
    EXPECT_DOUBLE_EQ(observer.progress.back(), 100.0);
}

TEST(PreciseRun, StopsAtOnceWhenAYieldSaysSo) {
    CollectingObserver observer(3);
    EXPECT_EQ(RunOver({ClassText("A", 5, 0)}, observer), RunEnd::Cancelled);
    EXPECT_EQ(observer.yields, 3);
    EXPECT_EQ(observer.rows.size(), 3U);
}

TEST(PreciseRun, GoesThroughAnalyzeProjectInPreciseMode) {
    const auto fs = MakeDiskFileSystem();
    CollectingObserver observer;
    EXPECT_EQ(AnalyzeProject(*fs, SourcePath("tests/engine/precise/fixtures/window"), observer,
                             RunOptions{AnalysisMode::Precise})
                  .End,
              RunEnd::Completed);
    EXPECT_EQ(observer.statuses.back(), "Analyzing 11 code items...");
    EXPECT_EQ(observer.rows.size(), 6U);
}

}  // namespace
}  // namespace sweepwell::testing
