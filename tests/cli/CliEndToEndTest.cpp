// Runs the built sweepwell-cli as a user or a script would, on the sample project and on small
// fixture projects, and checks its output bytes, its messages and its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliProcess.h"

namespace sweepwell::cli::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSample = std::string(SWEEPWELL_SOURCE_DIR) + "/examples/SampleProject";
const std::string kFixtures = std::string(CLI_TEST_DIR) + "/fixtures/";
const std::string kGolden = std::string(CLI_TEST_DIR) + "/golden/";

constexpr std::string_view kHeader = "File,Type,Name,Status\r\n";
constexpr std::string_view kNoneFound = "Analysis complete. No unused items found.\n";
constexpr std::string_view kSampleSummary = "Analysis complete. Found 8 potential unused items.\n";

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string name = (fs::temp_directory_path() / "sweepwell-cli-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = name;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const fs::path& Path() const { return path_; }

    void Write(const std::string& relative, std::string_view bytes) const {
        const fs::path file = path_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

constexpr std::string_view kOneUnusedMethod =
    "#tag Module\nProtected Module Tools\n\t#tag Method, Flags = &h21\n"
    "\t\tPrivate Sub Tidy()\n\t\tEnd Sub\n\t#tag EndMethod\nEnd Module\n#tag EndModule\n";

TEST(CliEndToEnd, SampleProjectGivesTheExportBytesAndExitStatusOne) {
    const CliRun run = RunCli({kSample});
    EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.csv"));
    EXPECT_EQ(run.Err, kSampleSummary);
    EXPECT_EQ(run.Status, 1);
}

TEST(CliEndToEnd, BothSearchEnginesGiveTheSameBytes) {
    for (const char* engine : {"indexed", "reference"}) {
        const CliRun run = RunCli({"--engine", engine, kSample});
        EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.csv")) << engine;
        EXPECT_EQ(run.Status, 1) << engine;
    }
}

TEST(CliEndToEnd, TextFormatGivesOneEditorLinkPerRow) {
    const CliRun run = RunCli({kSample, "--format", "text"});
    EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.txt"));
    EXPECT_EQ(run.Status, 1);
}

// The JSON rows are the CSV rows, with the path and line of the text format besides.
TEST(CliEndToEnd, JsonFormatHoldsTheSameRowsWithPathAndLine) {
    const CliRun run = RunCli({"--format=json", kSample});
    ASSERT_EQ(run.Status, 1);
    const auto json = nlohmann::json::parse(run.Out);
    std::istringstream csv(ReadBytes(kGolden + "SampleProject.csv"));
    std::istringstream text(ReadBytes(kGolden + "SampleProject.txt"));
    std::string csvLine;
    std::string textLine;
    std::getline(csv, csvLine);  // the header
    std::size_t i = 0;
    for (; std::getline(csv, csvLine) && std::getline(text, textLine); ++i) {
        ASSERT_LT(i, json.size());
        const auto& row = json[i];
        const std::string access = row["access"];
        EXPECT_EQ(csvLine, row["file"].get<std::string>() + "," + row["type"].get<std::string>() +
                               "," + row["name"].get<std::string>() + "," +
                               row["status"].get<std::string>() + "\r");
        EXPECT_EQ(row["status"], "Unused (" + access + ")");
        EXPECT_EQ(textLine, row["path"].get<std::string>() + ":" +
                                std::to_string(row["line"].get<int>()) + ": " +
                                row["type"].get<std::string>() + " " +
                                row["name"].get<std::string>() + " is unused (" + access + ")");
    }
    EXPECT_EQ(i, json.size());
}

TEST(CliEndToEnd, OddNamesAreQuotedInCsvOnlyWhereNeededAndIntactInJson) {
    const std::string folder = kFixtures + "OddNames";
    const CliRun csv = RunCli({folder});
    EXPECT_EQ(csv.Out, ReadBytes(kGolden + "OddNames.csv"));
    EXPECT_EQ(csv.Status, 1);

    const auto json = nlohmann::json::parse(RunCli({"--format", "json", folder}).Out);
    ASSERT_EQ(json.size(), 4U);
    EXPECT_EQ(json[0]["name"], "Grüße");
    EXPECT_EQ(json[1]["name"], "Say\"Hi\"");
    EXPECT_EQ(json[2]["name"], "Back\\slash,Comma");
    EXPECT_EQ(json[3]["name"], "Tab\tInside");
    EXPECT_EQ(json[3]["path"], "Bücher, alt.xojo_code");
    EXPECT_EQ(json[3]["line"], 18);
}

// A header the parser does not know (Shared, Attributes) gives no row of its own, an array
// property is judged by its bare name, quotes are no part of a property's name.
TEST(CliEndToEnd, ClassicDeclarationsGiveOneRowPerUnusedMemberUnderItsDeclaredName) {
    const std::string folder = kFixtures + "Declarations";
    for (const char* engine : {"indexed", "reference"}) {
        const CliRun csv = RunCli({"--mode", "classic", "--engine", engine, folder});
        EXPECT_EQ(csv.Out, ReadBytes(kGolden + "Declarations.csv")) << engine;
        EXPECT_EQ(csv.Status, 1) << engine;
    }
    const CliRun text = RunCli({"--mode", "classic", "--format", "text", folder});
    EXPECT_EQ(text.Out, ReadBytes(kGolden + "Declarations.txt"));
}

TEST(CliEndToEnd, FileNameThatIsNotUtf8StillGivesValidJson) {
    const TempDir dir;
    dir.Write("Sub/Old\xE9.xojo_code", kOneUnusedMethod);
    const CliRun run = RunCli({"--format", "json", dir.Path().string()});
    ASSERT_EQ(run.Status, 1) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    ASSERT_EQ(json.size(), 1U);
    EXPECT_EQ(json[0]["path"], "Sub/Old\xEF\xBF\xBD.xojo_code");
    EXPECT_EQ(json[0]["name"], "Tidy");
}

TEST(CliEndToEnd, ProjectWithNothingUnusedExitsZero) {
    // The fixture's one file has CR LF line ends.
    const CliRun run = RunCli({kFixtures + "AllUsed"});
    EXPECT_EQ(run.Out, kHeader);
    EXPECT_EQ(run.Err, kNoneFound);
    EXPECT_EQ(run.Status, 0);
}

TEST(CliEndToEnd, OutputFileReceivesTheResultInsteadOfStandardOutput) {
    const TempDir dir;
    const std::string file = (dir.Path() / "unused.csv").string();
    dir.Write("unused.csv", "old content that must go away entirely");
    const CliRun run = RunCli({"--output", file, kSample});
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, kSampleSummary);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(ReadBytes(file), ReadBytes(kGolden + "SampleProject.csv"));
}

TEST(CliEndToEnd, UnwritableOutputFileExitsTwoWithTheReason) {
    const TempDir dir;
    const std::string file = (dir.Path() / "missing" / "unused.csv").string();
    const CliRun run = RunCli({"--quiet", "-o", file, kSample});
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "Cannot write the output file " + file + ": No such file or directory\n");
    EXPECT_EQ(run.Status, 2);
}

// However the output names a project file, nothing is written, created or changed.
TEST(CliEndToEnd, OutputThatWouldTouchAProjectFileIsRefusedBeforeTheRun) {
    const TempDir dir;
    dir.Write("p/Tools.xojo_code", kOneUnusedMethod);
    const fs::path project = dir.Path() / "p";
    const fs::path tools = project / "Tools.xojo_code";
    fs::create_symlink(tools, dir.Path() / "link.csv");
    fs::create_symlink(project / "Missing.xojo_window", dir.Path() / "dangling.csv");
    fs::create_hard_link(tools, dir.Path() / "hard.csv");
    const std::vector<fs::path> refused = {
        tools,  // the project file itself
        project / "Sub" / ".." / "Tools.xojo_code",
        dir.Path() / "link.csv",      // a link to it
        dir.Path() / "dangling.csv",  // a link that would create one
        dir.Path() / "hard.csv",      // the same file under another name
        project / "New.xojo_code",    // a new project file the next run would read
        dir.Path() / "Elsewhere.XOJO_WINDOW",
    };
    for (const fs::path& output : refused) {
        const CliRun run = RunCli({"--output", output.string(), project.string()});
        EXPECT_EQ(run.Status, 2) << output;
        EXPECT_EQ(run.Out, "") << output;
        EXPECT_EQ(
            run.Err.rfind(
                "sweepwell-cli: refusing to write the results to " + output.string() + ": ", 0),
            0U)
            << run.Err;
        EXPECT_EQ(ReadBytes(tools.string()), kOneUnusedMethod) << output;
    }
    EXPECT_FALSE(fs::exists(project / "New.xojo_code"));
    EXPECT_FALSE(fs::exists(project / "Missing.xojo_window"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Elsewhere.XOJO_WINDOW"));
    EXPECT_EQ(std::distance(fs::directory_iterator(project), fs::directory_iterator()), 1);
}

TEST(CliEndToEnd, QuietKeepsStandardErrorEmptyOnSuccess) {
    const CliRun run = RunCli({"--quiet", kSample});
    EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.csv"));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 1);
}

struct FailureCase {
    std::vector<std::string> Args;
    std::string Err;
    std::string Out;
};

TEST(CliEndToEnd, RunsThatCannotCompleteExitTwoAndSayWhy) {
    const std::string notAFolder = "The specified folder does not exist or is not a folder.\n";
    const std::string noFiles = "No XOJO code files found in the selected folder.\n";
    const std::vector<FailureCase> cases = {
        {{""}, "Please select a XOJO project folder first.\n", ""},
        {{"  \t"}, "Please select a XOJO project folder first.\n", ""},
        {{"--quiet", ""}, "Please select a XOJO project folder first.\n", ""},
        {{kSample + "/does-not-exist"}, notAFolder, ""},
        {{kSample + "/App.xojo_code"}, notAFolder, ""},
        // Blanks around a real folder's path are part of the path.
        {{" " + kSample}, notAFolder, ""},
        // The run began, so it leaves an (empty) result; messages survive --quiet.
        {{kFixtures + "NoCode"}, noFiles + std::string(kNoneFound), std::string(kHeader)},
        {{"--quiet", "--format", "json", kFixtures + "NoCode"}, noFiles, "[]\n"},
    };
    for (const FailureCase& c : cases) {
        const CliRun run = RunCli(c.Args);
        const std::string label = ::testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err, c.Err) << label;
        EXPECT_EQ(run.Out, c.Out) << label;
        EXPECT_EQ(run.Status, 2) << label;
    }
}

TEST(CliEndToEnd, BadArgumentsExitTwoWithTheReasonAndTheUsageLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--format", "xml", kSample}, {"--bogus", kSample}, {kSample, kSample}}) {
        const CliRun run = RunCli(args);
        const std::string label = ::testing::PrintToString(args);
        EXPECT_EQ(run.Err.rfind("sweepwell-cli: ", 0), 0U) << label << run.Err;
        EXPECT_NE(run.Err.find("\nUsage: sweepwell-cli "), std::string::npos) << label;
        EXPECT_EQ(run.Out, "") << label;
        EXPECT_EQ(run.Status, 2) << label;
    }
}

TEST(CliEndToEnd, FolderThatCannotBeListedEndsWithAnErrorDuringAnalysis) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root can list any folder";
    }
    const TempDir dir;
    dir.Write("A.xojo_code", kOneUnusedMethod);
    dir.Write("Locked/B.xojo_code", kOneUnusedMethod);
    fs::permissions(dir.Path() / "Locked", fs::perms::none);
    const CliRun run = RunCli({dir.Path().string()});
    fs::permissions(dir.Path() / "Locked", fs::perms::owner_all);
    EXPECT_EQ(run.Err.rfind("Error during analysis: ", 0), 0U) << run.Err;
    EXPECT_NE(run.Err.find("\nAnalysis complete. No unused items found.\n"), std::string::npos);
    EXPECT_EQ(run.Out, kHeader);
    EXPECT_EQ(run.Status, 2);
}

TEST(CliEndToEnd, HelpAndVersionGoToStandardOutput) {
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.Out.rfind("Usage: sweepwell-cli [--format csv|json|text]", 0), 0U);
    EXPECT_EQ(help.Err, "");
    EXPECT_EQ(help.Status, 0);

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.Out, "sweepwell-cli 1.0.0.0\n");
    EXPECT_EQ(version.Status, 0);
}

TEST(CliEndToEnd, ProgressLineOnlyOnATerminalAndNotWhenQuiet) {
    const CliRun shown = RunCli({kSample}, /*errorOnTerminal=*/true);
    EXPECT_NE(shown.Err.find("Reading 5 code files..."), std::string::npos) << shown.Err;
    EXPECT_NE(shown.Err.find("\rAnalysis complete. Found 8 potential unused items."),
              std::string::npos)
        << shown.Err;
    EXPECT_EQ(shown.Out, ReadBytes(kGolden + "SampleProject.csv"));

    const CliRun quiet = RunCli({"--quiet", kSample}, /*errorOnTerminal=*/true);
    EXPECT_EQ(quiet.Err, "");
    EXPECT_EQ(quiet.Out, ReadBytes(kGolden + "SampleProject.csv"));
}

}  // namespace
}  // namespace sweepwell::cli::testing
