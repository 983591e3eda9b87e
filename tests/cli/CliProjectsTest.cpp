// The command line on a folder of several projects: which project each row belongs to, what the
// manifests and the scope warn of, and --why and the baseline with projects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

namespace sweepwell::cli::testing {
namespace {

const std::string kProjects = std::string(CLI_TEST_DIR) + "/fixtures/Projects";

constexpr std::string_view kManifestWarnings =
    "sweepwell-cli: warning: Lib/Lib.xojo_project:6: not a Key=Value line, line passed over\n"
    "sweepwell-cli: warning: Lib/Lib.xojo_project:7: Class line without an item name and path, "
    "line passed over\n";

// JSON names each row's projects and the reason of a file in no project; text keeps its form.
TEST(CliProjects, RowsNameTheirProjectsAndTheFileInNoProject) {
    const CliRun json = RunCli({"--format", "json", kProjects});
    EXPECT_EQ(json.Status, 1);
    EXPECT_EQ(json.Err, std::string(kManifestWarnings) +
                            "Analysis complete. Found 5 potential unused items.\n");
    const auto rows = nlohmann::json::parse(json.Out)["results"];
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[2]["name"], "Polish");
    EXPECT_EQ(rows[2]["projects"], nlohmann::json::array({"Desktop", "Web"}));
    EXPECT_EQ(rows[4]["type"], "Window");
    EXPECT_EQ(rows[4]["reason"], "in-no-project");
    EXPECT_FALSE(rows[4].contains("projects"));

    // Desktop alone: Web's use of Draw no longer counts.
    const CliRun text = RunCli({"--format", "text", "--project", "Desktop", kProjects});
    const std::string widget = kProjects + "/Shared/Widget.xojo_code:";
    EXPECT_EQ(text.Out, kProjects +
                            "/Desktop/MainWindow.xojo_window:25: Method NeverCalled is unused "
                            "(Private)\n" +
                            widget + "4: Method Draw is unused (Public)\n" + widget +
                            "9: Method Polish is unused (Public)\n");
    const CliRun unknown = RunCli({"--project", "Mobile", kProjects});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_NE(unknown.Err.find("no project manifest (.xojo_project) below the folder is named "
                               "Mobile"),
              std::string::npos);
}

// A pattern that matches nothing is named; the run goes on.
TEST(CliProjects, PatternsThatMatchNothingAreNamed) {
    const CliRun run = RunCli({"--project", "Web", "--exclude", "XojoUnt/**", "--report-exclude",
                               "Shared", "--ignore", "Zed*", "--format", "json", kProjects});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sweepwell-cli: warning: exclude pattern \"XojoUnt/**\" matches no file\n" +
                           std::string(kManifestWarnings) +
                           "sweepwell-cli: warning: ignore pattern \"Zed*\" matches no unused "
                           "member\n"
                           "Analysis complete. Found 1 potential unused items.\n"
                           "Not listed: 2 by the scope (report-exclude, ignore, kinds).\n");
}

// --why explains a member in each project that holds it, and names a baseline entry that hides
// it; a member hidden so is still unused.
TEST(CliProjects, WhyExplainsPerProjectAndNamesTheBaselineEntry) {
    const CliRun why = RunCli({"--why", "Widget.Polish", kProjects});
    EXPECT_EQ(why.Out,
              "project Desktop:\n"
              "Shared/Widget.xojo_code:9: Widget.Polish (Method, Public) is listed as unused: no "
              "code refers to it\n"
              "project Lib:\n"
              "Lib/Widget.xojo_code:4: Widget.Polish (Method, Public) is used:\n"
              "  Lib/Tools.xojo_code:7: used by Tools.Start\n"
              "project Web:\n"
              "Shared/Widget.xojo_code:9: Widget.Polish (Method, Public) is listed as unused: no "
              "code refers to it\n");
    EXPECT_EQ(why.Status, 1);

    const TempDir dir;
    const std::string baseline = dir / "baseline.json";
    ASSERT_EQ(RunCli({"--write-baseline", baseline, kProjects}).Status, 1);
    const CliRun hidden = RunCli({"--why", "Helper.Spare", "--baseline", baseline, kProjects});
    EXPECT_EQ(hidden.Out,
              "project Web:\n"
              "Web/Code/Helper.xojo_code:9: Helper.Spare (Method, Public) is listed as unused: no "
              "code refers to it\n"
              "Web/Code/Helper.xojo_code:9: not listed: the baseline " +
                  baseline + " holds the entry Web/Code/Helper.xojo_code: Method Helper.Spare\n");
    EXPECT_EQ(hidden.Status, 1);
}

}  // namespace
}  // namespace sweepwell::cli::testing
