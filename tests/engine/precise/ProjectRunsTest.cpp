#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "PreciseTestSupport.h"

namespace sweepwell::testing {
namespace {

constexpr std::string_view kFixture = "tests/cli/fixtures/Projects";

// "Path|Type|Name|projects" per row.
std::vector<std::string> RowsWithProjects(const std::vector<ResultRow>& rows) {
    std::vector<std::string> out;
    for (const ResultRow& row : rows) {
        std::string text = row.Path + "|" + row.Type + "|" + row.Name + "|" + row.ReasonId;
        for (const std::string& project : row.Projects) {
            text += " " + project;
        }
        out.push_back(text);
    }
    return out;
}

RunResult RunPrecise(const FileSystem& fs, const std::string& folder, CollectingObserver& observer,
                     ScopeRules scope = {}) {
    return AnalyzeProject(fs, folder, observer,
                          RunOptions{.Mode = AnalysisMode::Precise, .Scope = std::move(scope)});
}

// Three manifests share a folder of code through "../" paths; one file no manifest names. Each
// project's names resolve in its own files: Shared/Widget.Polish is called only by the stale
// OldWindow and by Lib's own Widget class of the same name, so both projects that hold it list it.
TEST(ProjectRuns, EachProjectResolvesWithinItsOwnFiles) {
    const auto fs = MakeDiskFileSystem();
    CollectingObserver observer;
    const RunResult run = RunPrecise(*fs, SourcePath(kFixture), observer);
    EXPECT_EQ(run.End, RunEnd::Completed);
    const std::vector<std::string> expected{
        "Desktop/MainWindow.xojo_window|Method|NeverCalled|unreferenced Desktop",
        "Lib/Widget.xojo_code|Method|Trim|unreferenced Lib",
        "Shared/Widget.xojo_code|Method|Polish|unreferenced Desktop Web",
        "Web/Code/Helper.xojo_code|Method|Spare|unreferenced Web",
        "Desktop/OldWindow.xojo_window|Window|OldWindow|in-no-project",
    };
    EXPECT_EQ(RowsWithProjects(observer.Rows), expected);
    const std::vector<std::string> warnings{
        "Lib/Lib.xojo_project:6: not a Key=Value line, line passed over",
        "Lib/Lib.xojo_project:7: Class line without an item name and path, line passed over"};
    EXPECT_EQ(run.Warnings, warnings);
}

// --project limits the run to the projects chosen; a name no manifest has stops the run.
TEST(ProjectRuns, ChosenProjectsLimitTheRun) {
    const auto fs = MakeDiskFileSystem();
    CollectingObserver web;
    RunPrecise(*fs, SourcePath(kFixture), web, {.Projects = {"Web/Web.xojo_project"}});
    const std::vector<std::string> expected{
        "Shared/Widget.xojo_code|Method|Polish|unreferenced Web",
        "Shared/Widget.xojo_code|Method|Save|unreferenced Web",
        "Web/Code/Helper.xojo_code|Method|Spare|unreferenced Web"};
    EXPECT_EQ(RowsWithProjects(web.Rows), expected);

    CollectingObserver none;
    EXPECT_THROW(RunPrecise(*fs, SourcePath(kFixture), none, {.Projects = {"Mobile"}}),
                 std::runtime_error);
}

constexpr std::string_view kUsesHelper =
    "#tag Module\nProtected Module Main\n\t#tag Method, Flags = &h0\n\t\tSub Go()\n"
    "\t\t  Helper.Work\n\t\tEnd Sub\n\t#tag EndMethod\nEnd Module\n#tag EndModule\n";
constexpr std::string_view kHelper =
    "#tag Module\nProtected Module Helper\n\t#tag Method, Flags = &h0\n\t\tSub Work()\n"
    "\t\tEnd Sub\n\t#tag EndMethod\nEnd Module\n#tag EndModule\n";

// Without manifests the folder is one pool, as it always was; a manifest that names two files
// declaring one name gets a warning naming both.
TEST(ProjectRuns, NoManifestIsOnePoolAndTwinsInAProjectAreNamed) {
    FakeFileSystem fs;
    fs.AddFile("/p/Main.xojo_code", std::string(kUsesHelper));
    fs.AddFile("/p/Helper.xojo_code", std::string(kHelper));
    fs.AddFile("/p/Old/Helper.xojo_code", std::string(kHelper));
    CollectingObserver pooled;
    const RunResult plain = RunPrecise(fs, "/p", pooled);
    ASSERT_EQ(pooled.Rows.size(), 3U);  // Go, and both Helper.Work, which only Go calls
    for (const ResultRow& row : pooled.Rows) {
        EXPECT_TRUE(row.Projects.empty());
    }
    EXPECT_EQ(pooled.Rows[1].ReasonId, "only-used-by-unused-code");
    EXPECT_TRUE(plain.Warnings.empty());

    fs.AddFile("/p/P.xojo_project",
               "Module=Main;Main.xojo_code;&h1;&h0;false\nModule=Helper;Helper.xojo_code;&h2;&h0;"
               "false\nModule=Helper;Old/Helper.xojo_code;&h3;&h0;false\n");
    CollectingObserver project;
    const RunResult twins = RunPrecise(fs, "/p", project);
    EXPECT_EQ(twins.Warnings,
              std::vector<std::string>{"project P declares Helper twice: in Helper.xojo_code "
                                       "and in Old/Helper.xojo_code"});
}

}  // namespace
}  // namespace sweepwell::testing
