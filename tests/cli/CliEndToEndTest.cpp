// Runs the built sweepwell-cli as a user or a script would, on the sample project and on small
// fixture projects, and checks its output bytes, its messages and its exit status.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

namespace sweepwell::cli::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = SWEEPWELL_SOURCE_DIR;
const std::string kSample = kSourceDir + "/examples/SampleProject";
// These two end in a slash because names are appended to them directly; kSample has none, since it
// is also passed as the folder itself.
const std::string kFixtures = std::string(CLI_TEST_DIR) + "/fixtures/";
const std::string kGolden = std::string(CLI_TEST_DIR) + "/golden/";

// A result without rows consists of this line alone. CSV lines end in CR LF.
constexpr std::string_view kHeader = "File,Type,Name,Status\r\n";
constexpr std::string_view kNoneFound = "Analysis complete. No unused items found.\n";
// The two analyses find different numbers of items in the sample, so each has its own summary and
// its own expected file.
constexpr std::string_view kClassicSummary = "Analysis complete. Found 8 potential unused items.\n";
constexpr std::string_view kPreciseSummary =
    "Analysis complete. Found 11 potential unused items.\n";

// The smallest project with a finding. The classic analysis lists the method Tidy; the precise one
// lists the module Tools, which nothing names, and leaves Tidy out as part of it.
constexpr std::string_view kOneUnusedMethod =
    "#tag Module\nProtected Module Tools\n\t#tag Method, Flags = &h21\n"
    "\t\tPrivate Sub Tidy()\n\t\tEnd Sub\n\t#tag EndMethod\nEnd Module\n#tag EndModule\n";

// The precise analysis is the command line's default; the classic one gives the export's bytes.
TEST(CliEndToEnd, SampleProjectGivesTheExportBytesAndExitStatusOne) {
    // Output is compared byte for byte, so a change in row order, quoting or line ends fails here.
    // Status 1 means that the run completed and listed something.
    const CliRun precise = RunCli({kSample});
    EXPECT_EQ(precise.Out, ReadBytes(kGolden + "SampleProject.precise.csv"));
    EXPECT_EQ(precise.Err, kPreciseSummary);
    EXPECT_EQ(precise.Status, 1);

    const CliRun classic = RunCli({"--mode", "classic", kSample});
    EXPECT_EQ(classic.Out, ReadBytes(kGolden + "SampleProject.csv"));
    EXPECT_EQ(classic.Err, kClassicSummary);
    EXPECT_EQ(classic.Status, 1);
}

// --why lists nothing but explains the verdict on each member of a name; its status says
// whether one is listed.
TEST(CliEndToEnd, WhyExplainsAMembersVerdictOnStandardOutput) {
    // The name is matched without regard to case, and the answer shows it as declared. Its paths
    // are relative to the project folder, unlike those of the text format.
    const CliRun used = RunCli({"--why", "invoice.TOTAL", kSample});
    EXPECT_EQ(used.Out,
              "Classes/Invoice.xojo_code:76: Invoice.Total (Property, Public) is used:\n"
              "  MainWindow.xojo_window:167: used by MainWindow.UpdateTotal\n");
    EXPECT_EQ(used.Err, "");
    EXPECT_EQ(used.Status, 0);

    // Covers the other ways to ask: the option after the folder, its value after an equals sign,
    // and a member without its class.
    const CliRun listed = RunCli({kSample, "--why=ResetSettings"});
    EXPECT_EQ(listed.Out,
              "App.xojo_code:24: App.ResetSettings (Method, Private) is listed as unused: no "
              "code refers to it\n");
    EXPECT_EQ(listed.Status, 1);

    // A name that does not exist must not look like a used member, so it gets status 2 rather than
    // 0.
    const CliRun unknown = RunCli({"--why", "NoSuchMember", kSample});
    EXPECT_EQ(unknown.Out, "");
    EXPECT_EQ(unknown.Err, "sweepwell-cli: no member of the project is named NoSuchMember\n");
    EXPECT_EQ(unknown.Status, 2);

    // The question goes with neither the classic analysis nor an output format, and it needs a
    // name. The wording is left open here as long as it mentions the option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--why", "Total", "--mode", "classic", kSample},
          std::vector<std::string>{"--why", "Total", "--format", "json", kSample},
          std::vector<std::string>{"--why", "", kSample}}) {
        const CliRun refused = RunCli(args);
        EXPECT_EQ(refused.Out, "");
        EXPECT_EQ(refused.Status, 2);
        EXPECT_NE(refused.Err.find("--why"), std::string::npos) << refused.Err;
    }
}

TEST(CliEndToEnd, BothSearchEnginesGiveTheSameBytes) {
    for (const char* engine : {"indexed", "reference"}) {
        // The engine may change how the classic analysis searches but not what it finds, so both
        // are held to the one expected file.
        const CliRun run = RunCli({"--mode=classic", "--engine", engine, kSample});
        EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.csv")) << engine;
        EXPECT_EQ(run.Status, 1) << engine;
    }
}

// Paths start with FOLDER as given, so they resolve from where the command ran.
TEST(CliEndToEnd, TextFormatGivesOneEditorLinkPerRowFromTheCurrentFolder) {
    // A relative folder keeps the expected file independent of where the source tree lies.
    const CliRun run =
        RunCli({"examples/SampleProject", "--format", "text"}, {.WorkingDirectory = kSourceDir});
    EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.txt"));
    EXPECT_EQ(run.Status, 1);

    const std::string elsewhere = kSourceDir + "/tests/cli";
    const CliRun relative =
        RunCli({"--format=text", "../../examples/SampleProject/"}, {.WorkingDirectory = elsewhere});
    std::istringstream lines(relative.Out);
    std::string line;
    int count = 0;
    for (; std::getline(lines, line); ++count) {
        // Stops at the first line with another prefix, since the path taken from it below would
        // mean nothing.
        ASSERT_EQ(line.rfind("../../examples/SampleProject/", 0), 0U) << line;
        // The path ends at the first colon, where the line number follows. It is resolved from the
        // folder the command ran in, as an editor opening the link would do.
        EXPECT_TRUE(fs::is_regular_file(elsewhere + "/" + line.substr(0, line.find(':')))) << line;
    }
    // Without this count an empty output would pass, because the loop would check nothing.
    EXPECT_EQ(count, 11);
}

// The JSON rows are the CSV rows, with the path and line of the text format besides.
TEST(CliEndToEnd, JsonFormatHoldsTheSameRowsWithPathAndLine) {
    // Runs each analysis in three formats and compares them row by row. They must agree on order
    // as well as content.
    for (const char* mode : {"precise", "classic"}) {
        const CliRun run = RunCli({"--format=json", "--mode", mode, kSample});
        ASSERT_EQ(run.Status, 1);
        const auto json = nlohmann::json::parse(run.Out);
        // The list is present even when every file could be read, so a consumer need not test for
        // the key.
        EXPECT_EQ(json["unreadFiles"], nlohmann::json::array());
        const auto& rows = json["results"];
        std::istringstream csv(RunCli({"--mode", mode, kSample}).Out);
        // Run from the parent folder, which makes the prefix of each line exactly SampleProject/.
        std::istringstream text(RunCli({"--mode", mode, "--format", "text", "SampleProject"},
                                       {.WorkingDirectory = kSourceDir + "/examples"})
                                    .Out);
        std::string csvLine;
        std::string textLine;
        std::getline(csv, csvLine);  // the header
        std::size_t i = 0;
        // Both streams move on together and the loop ends with the shorter one.
        for (; std::getline(csv, csvLine) && std::getline(text, textLine); ++i) {
            // An assertion, because indexing past the end of a constant JSON array is undefined.
            ASSERT_LT(i, rows.size());
            const auto& row = rows[i];
            const std::string access = row["access"];
            // getline removes the line feed but leaves the carriage return, hence the one added
            // here. Joining with commas works as long as no field of the sample needs quotes.
            EXPECT_EQ(csvLine, row["file"].get<std::string>() + "," +
                                   row["type"].get<std::string>() + "," +
                                   row["name"].get<std::string>() + "," +
                                   row["status"].get<std::string>() + "\r");
            // The status text must carry the same access that the JSON gives as a field of its
            // own.
            EXPECT_EQ(row["status"], "Unused (" + access + ")");
            EXPECT_EQ(textLine, "SampleProject/" + row["path"].get<std::string>() + ":" +
                                    std::to_string(row["line"].get<int>()) + ": " +
                                    row["type"].get<std::string>() + " " +
                                    row["name"].get<std::string>() + " is unused (" + access + ")");
        }
        // Catches JSON rows beyond the last line of the other formats, which the loop would not
        // reach.
        EXPECT_EQ(i, rows.size()) << mode;
    }
}

TEST(CliEndToEnd, OddNamesAreQuotedInCsvOnlyWhereNeededAndIntactInJson) {
    const std::string folder = kFixtures + "OddNames";
    const CliRun csv = RunCli({"--mode", "classic", folder});
    EXPECT_EQ(csv.Out, ReadBytes(kGolden + "OddNames.csv"));
    EXPECT_EQ(csv.Status, 1);

    const auto json = nlohmann::json::parse(
        RunCli({"--mode", "classic", "--format", "json", folder}).Out)["results"];
    // An assertion, so that the indexes below stay in range.
    ASSERT_EQ(json.size(), 4U);
    EXPECT_EQ(json[0]["name"], "Grüße");
    // The names are compared after JSON decoding. The quotes, and below them the backslash, comma
    // and tab, must come back as single characters without the quoting CSV adds.
    EXPECT_EQ(json[1]["name"], "Say\"Hi\"");
    EXPECT_EQ(json[2]["name"], "Back\\slash,Comma");
    EXPECT_EQ(json[3]["name"], "Tab\tInside");
    // The file name has a comma, a space and a letter outside ASCII, so paths are covered as well
    // as names.
    EXPECT_EQ(json[3]["path"], "Bücher, alt.xojo_code");
    EXPECT_EQ(json[3]["line"], 18);
}

// A header the parser does not know (Shared, Attributes) gives no row of its own, an array
// property is judged by its bare name, quotes are no part of a property's name.
TEST(CliEndToEnd, ClassicDeclarationsGiveOneRowPerUnusedMemberUnderItsDeclaredName) {
    const std::string folder = kFixtures + "Declarations";
    for (const char* engine : {"indexed", "reference"}) {
        // Both engines are checked, as they could differ in how they count an array's bare name or
        // a quoted one.
        const CliRun csv = RunCli({"--mode", "classic", "--engine", engine, folder});
        EXPECT_EQ(csv.Out, ReadBytes(kGolden + "Declarations.csv")) << engine;
        EXPECT_EQ(csv.Status, 1) << engine;
    }
    // Run from the fixtures folder, so the expected lines begin with Declarations/ on any machine.
    const CliRun text = RunCli({"--mode", "classic", "--format", "text", "Declarations"},
                               {.WorkingDirectory = kFixtures});
    EXPECT_EQ(text.Out, ReadBytes(kGolden + "Declarations.txt"));
}

TEST(CliEndToEnd, FileNameThatIsNotUtf8StillGivesValidJson) {
    const TempDir dir;
    // The byte E9 followed by a dot is not valid UTF-8, though Linux accepts it in a file name.
    dir.Write("Sub/Old\xE9.xojo_code", kOneUnusedMethod);
    const CliRun run = RunCli({"--format", "json", dir.Path().string()});
    ASSERT_EQ(run.Status, 1) << run.Err;
    const auto json = nlohmann::json::parse(run.Out)["results"];
    ASSERT_EQ(json.size(), 1U);
    // The one bad byte becomes U+FFFD, the replacement character, written here as its three UTF-8
    // bytes. JSON must be valid Unicode, so the original byte cannot be kept.
    EXPECT_EQ(json[0]["path"], "Sub/Old\xEF\xBF\xBD.xojo_code");
    EXPECT_EQ(json[0]["name"], "Tools");  // the module nothing names, Tidy with it
}

TEST(CliEndToEnd, ProjectWithNothingUnusedExitsZero) {
    // The fixture's one file has CR LF line ends.
    const CliRun run = RunCli({"--mode", "classic", kFixtures + "AllUsed"});
    EXPECT_EQ(run.Out, kHeader);
    EXPECT_EQ(run.Err, kNoneFound);
    EXPECT_EQ(run.Status, 0);
}

TEST(CliEndToEnd, OutputFileReceivesTheResultInsteadOfStandardOutput) {
    const TempDir dir;
    const std::string file = dir / "unused.csv";
    // The file exists beforehand, so appending to it would show in the comparison below.
    dir.Write("unused.csv", "old content that must go away entirely");
    const CliRun run = RunCli({"--output", file, "--mode", "classic", kSample});
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, kClassicSummary);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(ReadBytes(file), ReadBytes(kGolden + "SampleProject.csv"));

    // A single dash stands for standard output, and no file of that name may appear.
    const CliRun dash = RunCli({"-o", "-", "--mode", "classic", kSample});
    EXPECT_EQ(dash.Out, ReadBytes(kGolden + "SampleProject.csv"));
    EXPECT_FALSE(fs::exists("-"));
}

// Refused before the analysis starts: no summary, and nothing created or truncated.
TEST(CliEndToEnd, UnwritableOutputFileExitsTwoWithTheReason) {
    const TempDir dir;
    dir.Write("kept.csv", "kept");
    // Each path fails for a different reason, and the message must give the system's own words for
    // it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir / "missing/unused.csv", "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
        {dir / "kept.csv/unused.csv", "Not a directory"},
    };
    for (const auto& [file, reason] : cases) {
        // The results and the baseline are checked alike, and only the name of the output in the
        // message differs.
        for (const char* option : {"--output", "--write-baseline"}) {
            const CliRun run = RunCli({option, file, kSample});
            const std::string what =
                std::string(option) == "--output" ? "the results" : "the baseline";
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err,
                      "sweepwell-cli: cannot write " + what + " to " + file + ": " + reason + "\n");
            EXPECT_EQ(run.Status, 2);
        }
    }
    EXPECT_EQ(ReadBytes(dir / "kept.csv"), "kept");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // Root may write to a read-only file, so this case makes sense for other users alone.
    if (geteuid() != 0) {
        fs::permissions(dir / "kept.csv", fs::perms::owner_read);
        const CliRun run = RunCli({"-o", dir / "kept.csv", kSample});
        EXPECT_EQ(run.Err, "sweepwell-cli: cannot write the results to " + dir / "kept.csv" +
                               ": Permission denied\n");
        EXPECT_EQ(ReadBytes(dir / "kept.csv"), "kept");
    }
}

// However the output names a project file, nothing is written, created or changed.
TEST(CliEndToEnd, OutputThatWouldTouchAProjectFileIsRefusedBeforeTheRun) {
    const TempDir dir;
    dir.Write("p/Tools.xojo_code", kOneUnusedMethod);
    dir.Write("p/App.xojo_project", "Type=Desktop\n");
    const fs::path project = dir.Path() / "p";
    const fs::path tools = project / "Tools.xojo_code";
    // The links cover the ways a harmless name can lead to a project file. Writing through the
    // dangling one would create its target, and the hard link is the same file under a path that
    // gives no hint of it.
    fs::create_symlink(tools, dir.Path() / "link.csv");
    fs::create_symlink(project / "App.xojo_project", dir.Path() / "manifest.csv");
    fs::create_symlink(project / "Missing.xojo_window", dir.Path() / "dangling.csv");
    fs::create_hard_link(tools, dir.Path() / "hard.csv");
    // Some of these are existing files, others are refused for their extension alone, in upper or
    // lower case and outside the project folder too.
    const std::vector<fs::path> refused = {
        tools,  // the project file itself
        project / "Sub" / ".." / "Tools.xojo_code",
        dir.Path() / "link.csv",      // a link to it
        dir.Path() / "dangling.csv",  // a link that would create one
        dir.Path() / "hard.csv",      // the same file under another name
        project / "New.xojo_code",    // a new project file the next run would read
        dir.Path() / "Elsewhere.XOJO_WINDOW",
        // Every file of a Xojo project, not only those a run reads.
        project / "App.xojo_project",
        dir.Path() / "manifest.csv",
        project / "MainMenu.XOJO_MENU",
        project / "Bar.xojo_toolbar",
        project / "App.xojo_resources",
        dir.Path() / "Old.Xojo_Binary_Project",
        dir.Path() / "Old.xojo_xml_project",
    };
    for (const fs::path& output : refused) {
        const CliRun run = RunCli({"--output", output.string(), project.string()});
        EXPECT_EQ(run.Status, 2) << output;
        EXPECT_EQ(run.Out, "") << output;
        // Just the start is compared, because the reason after the colon depends on the case.
        EXPECT_EQ(
            run.Err.rfind(
                "sweepwell-cli: refusing to write the results to " + output.string() + ": ", 0),
            0U)
            << run.Err;
        // Checked after each run rather than once at the end, so a failure names the output that
        // did the damage.
        EXPECT_EQ(ReadBytes(tools.string()), kOneUnusedMethod) << output;
        EXPECT_EQ(ReadBytes((project / "App.xojo_project").string()), "Type=Desktop\n") << output;
    }
    EXPECT_FALSE(fs::exists(project / "New.xojo_code"));
    EXPECT_FALSE(fs::exists(project / "Missing.xojo_window"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Elsewhere.XOJO_WINDOW"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Old.xojo_xml_project"));
    // The two files written at the start are still all there is, which also rules out temporary
    // files left under other names.
    EXPECT_EQ(std::distance(fs::directory_iterator(project), fs::directory_iterator()), 2);
}

// The option drops the summary but not the status, so a script can still tell that items were
// found.
TEST(CliEndToEnd, QuietKeepsStandardErrorEmptyOnSuccess) {
    const CliRun run = RunCli({"--quiet", "--mode", "classic", kSample});
    EXPECT_EQ(run.Out, ReadBytes(kGolden + "SampleProject.csv"));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 1);
}

// The arguments of one failing run with everything it must write to each stream. The status is 2
// for all cases.
struct FailureCase {
    std::vector<std::string> Args;
    std::string Err;
    std::string Out;
};

// Each problem is one message that names the folder it is about, and nothing else.
TEST(CliEndToEnd, RunsThatCannotCompleteExitTwoAndSayWhy) {
    // No folder was given, so this message has none to name. The two below start with a colon
    // because the folder, as typed, goes before them.
    const std::string select = "sweepwell-cli: Please select a XOJO project folder first.\n";
    const std::string notAFolder = ": The specified folder does not exist or is not a folder.\n";
    const std::string noFiles = ": No XOJO code files found in the selected folder.\n";
    const std::string noCode = kFixtures + "NoCode";
    // The options mixed in must change nothing: --quiet does not silence an error, --exit-zero
    // does not excuse one, and --why fails in the same way as a plain run.
    const std::vector<FailureCase> cases = {
        {{""}, select, ""},
        {{"  \t"}, select, ""},
        {{"--quiet", ""}, select, ""},
        {{kSample + "/does-not-exist"},
         "sweepwell-cli: " + kSample + "/does-not-exist" + notAFolder,
         ""},
        {{kSample + "/App.xojo_code"},
         "sweepwell-cli: " + kSample + "/App.xojo_code" + notAFolder,
         ""},
        // Blanks around a real folder's path are part of the path.
        {{" " + kSample}, "sweepwell-cli:  " + kSample + notAFolder, ""},
        // No summary and no result; messages survive --quiet.
        {{noCode}, "sweepwell-cli: " + noCode + noFiles, ""},
        {{"--quiet", "--format", "json", noCode}, "sweepwell-cli: " + noCode + noFiles, ""},
        {{"--exit-zero", noCode}, "sweepwell-cli: " + noCode + noFiles, ""},
        // Asked why, in the same words.
        {{"--why", "Foo", kSample + "/App.xojo_code"},
         "sweepwell-cli: " + kSample + "/App.xojo_code" + notAFolder,
         ""},
        {{"--why", "Foo", noCode}, "sweepwell-cli: " + noCode + noFiles, ""},
        // An option the run would ignore is no silent choice.
        {{"--engine", "reference", kSample},
         "sweepwell-cli: option '--engine' chooses how the classic analysis counts, but this run "
         "is the precise analysis (add --mode classic)\n",
         ""},
    };
    for (const FailureCase& c : cases) {
        const CliRun run = RunCli(c.Args);
        // Printed with quotes, which makes arguments of blanks or nothing visible in a failure.
        const std::string label = ::testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err, c.Err) << label;
        EXPECT_EQ(run.Out, c.Out) << label;
        EXPECT_EQ(run.Status, 2) << label;
    }
}

TEST(CliEndToEnd, BadArgumentsExitTwoWithTheReasonAndTheUsageLine) {
    // No folder, an unknown format, an unknown option and one folder too many.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--format", "xml", kSample}, {"--bogus", kSample}, {kSample, kSample}}) {
        const CliRun run = RunCli(args);
        const std::string label = ::testing::PrintToString(args);
        // The reason comes first and the usage line after it, so the first line tells what was
        // wrong.
        EXPECT_EQ(run.Err.rfind("sweepwell-cli: ", 0), 0U) << label << run.Err;
        EXPECT_NE(run.Err.find("\nUsage: sweepwell-cli "), std::string::npos) << label;
        EXPECT_EQ(run.Out, "") << label;
        EXPECT_EQ(run.Status, 2) << label;
    }
}

// The error and nothing else: no summary, no rows, and the files named for the results and the
// baseline keep what they held, which a partial result would replace with good news.
TEST(CliEndToEnd, FolderThatCannotBeListedEndsWithAnErrorAndWritesNothing) {
    const TempDir dir;
    // One file can be read and the other lies in the locked folder. A run that carried on would
    // therefore have a row to print, and the empty output shows that it did not.
    dir.Write("p/A.xojo_code", kOneUnusedMethod);
    dir.Write("p/Locked/B.xojo_code", kOneUnusedMethod);
    dir.Write("out/good.csv", "the last good result\n");
    dir.Write("out/base.json", "the last good baseline\n");
    for (const char* file : {"out", "out/good.csv", "out/base.json"}) {
        // The run below has no privileges and could not write to these files otherwise. It would
        // then stop at the output checks and not reach the locked folder.
        fs::permissions(dir / file, fs::perms::all);  // so that the outputs pass their checks
    }
    // Locked after its file is written, since nothing can be created in it from here on by an
    // ordinary user.
    fs::permissions(dir / "p/Locked", fs::perms::none);
    const std::string project = dir / "p";
    const CliRun run = RunCli({project}, {.Unprivileged = true});
    const std::string error = "sweepwell-cli: " + project + ": Error during analysis: ";
    EXPECT_EQ(run.Err.rfind(error, 0), 0U) << run.Err;
    // One line end means one message, so no summary follows the error.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Status, 2);

    const std::string results = dir / "out/good.csv";
    const std::string baseline = dir / "out/base.json";
    // Asks for success and for both outputs at once: the error must still give status 2 and leave
    // both files alone.
    const CliRun toFiles =
        RunCli({"--exit-zero", "-o", results, "--write-baseline", baseline, project},
               {.Unprivileged = true});
    EXPECT_EQ(toFiles.Err.rfind(error, 0), 0U) << toFiles.Err;
    // The user is told that the old file stands, as it could otherwise be taken for the result of
    // this run.
    EXPECT_NE(toFiles.Err.find("sweepwell-cli: not writing the results to " + results +
                               ": the analysis ended with an error; the file is left as it was\n"),
              std::string::npos)
        << toFiles.Err;
    EXPECT_EQ(toFiles.Out, "");
    EXPECT_EQ(toFiles.Status, 2);
    EXPECT_EQ(ReadBytes(results), "the last good result\n");
    EXPECT_EQ(ReadBytes(baseline), "the last good baseline\n");
}

// A reader that goes away early ("| head -1") ends the run quietly, not by a signal.
TEST(CliEndToEnd, ClosedStandardOutputEndsQuietlyWithStatusTwo) {
    // The help text is included because it takes another way out than the results do, and
    // --exit-zero because it must not turn a lost result into success.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{kSample}, {"--help"}, {"--exit-zero", kSample}}) {
        // Writing to a closed pipe raises SIGPIPE, which kills a process by default. Status 2
        // shows that the program ended by itself.
        const CliRun run = RunCli(args, {.OutputClosed = true});
        EXPECT_EQ(run.Status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Err, "") << ::testing::PrintToString(args);
    }
}

TEST(CliEndToEnd, ExitZeroOnlyTurnsFoundItemsIntoSuccess) {
    const CliRun found = RunCli({"--exit-zero", "--quiet", kSample});
    EXPECT_EQ(found.Out, ReadBytes(kGolden + "SampleProject.precise.csv"));
    EXPECT_EQ(found.Status, 0);
    // A missing folder and a bad option are failures, not findings, and keep their status.
    EXPECT_EQ(RunCli({"--exit-zero", kSample + "/none"}).Status, 2);
    EXPECT_EQ(RunCli({"--exit-zero", "--bogus", kSample}).Status, 2);
}

TEST(CliEndToEnd, HelpAndVersionGoToStandardOutput) {
    // Neither option needs a folder, and asking for help is no error, so the text goes to standard
    // output.
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.Out.rfind("Usage: sweepwell-cli [OPTION]... FOLDER\n", 0), 0U);
    EXPECT_EQ(help.Err, "");
    EXPECT_EQ(help.Status, 0);

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.Out, "sweepwell-cli 1.0.0.0\n");
    EXPECT_EQ(version.Status, 0);
}

TEST(CliEndToEnd, ProgressLineOnlyOnATerminalAndNotWhenQuiet) {
    // Progress is meant for a person watching, so the run gets a terminal for standard error while
    // standard output is still captured.
    const CliRun shown = RunCli({kSample}, {.ErrorOnTerminal = true});
    EXPECT_NE(shown.Err.find("Reading 5 code files..."), std::string::npos) << shown.Err;
    // The carriage return takes the cursor back to the start of the line, so the summary
    // overwrites the progress text.
    EXPECT_NE(shown.Err.find("\rAnalysis complete. Found 11 potential unused items."),
              std::string::npos)
        << shown.Err;
    EXPECT_EQ(shown.Out, ReadBytes(kGolden + "SampleProject.precise.csv"));

    // Even on a terminal, --quiet leaves nothing, not so much as a carriage return.
    const CliRun quiet = RunCli({"--quiet", kSample}, {.ErrorOnTerminal = true});
    EXPECT_EQ(quiet.Err, "");
    EXPECT_EQ(quiet.Out, ReadBytes(kGolden + "SampleProject.precise.csv"));
}

// The data lines of a CSV result.
std::vector<std::string> CsvRows(const std::string& csv) {
    std::vector<std::string> rows;
    // start is the position of the line end before the next row, so the header is skipped. For
    // "H\r\nA\r\n" it is 1; the next line end is at 4, the row is the one character at 3, and then
    // 4 + 2 equals the size and the loop ends.
    std::size_t start = csv.find("\r\n");
    while (start != std::string::npos && start + 2 < csv.size()) {
        const std::size_t end = csv.find("\r\n", start + 2);
        // If the last row has no line end, end is npos, the length becomes larger than what is
        // left and substr stops at the end of the text.
        rows.push_back(csv.substr(start + 2, end - start - 2));
        start = end;
    }
    return rows;
}

TEST(CliEndToEnd, AFileReachedAlsoThroughALinkGivesItsRowsOnce) {
    const TempDir dir;
    dir.Write("p/Tools.xojo_code", kOneUnusedMethod);
    // The target is relative to the folder that holds the link, so it points to the file beside
    // it.
    fs::create_symlink("Tools.xojo_code", dir.Path() / "p" / "Alias.xojo_code");
    // This link leads back to its own parent. A walk that followed it without noticing would go
    // round in circles.
    fs::create_directory_symlink(dir.Path() / "p", dir.Path() / "p" / "Again");
    const CliRun run = RunCli({"--quiet", dir / "p"});
    // The row carries the file's real name, although Alias comes first in the alphabet.
    EXPECT_EQ(CsvRows(run.Out),
              std::vector<std::string>{"Tools.xojo_code,Module,Tools,Unused (Public)"});
    EXPECT_EQ(run.Status, 1);
}

// A chain of folders whose paths pass the system's 4,096-byte limit, made and removed through
// descriptors since paths that long cannot be used. Each level holds a folder "a" with one
// project file, then the next level: so the walk also comes back up through every level.
class DeepChain {
public:
    // Goes down one level at a time, holding a descriptor of the current folder. Each call gets a
    // single name relative to it, so no path comes near the limit.
    DeepChain(const fs::path& root, int depth) : root_(root) {
        int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < depth && folder >= 0; ++level) {
            mkdirat(folder, "a", 0755);
            const int leaf = openat(folder, "a", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const std::string file = std::to_string(level) + "_Tools.xojo_code";
            const int code = openat(leaf, file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            EXPECT_EQ(write(code, kOneUnusedMethod.data(), kOneUnusedMethod.size()),
                      static_cast<ssize_t>(kOneUnusedMethod.size()));
            close(code);
            close(leaf);
            mkdirat(folder, kLevelName.c_str(), 0755);
            // The next level is opened before the current one is closed, because the name is
            // relative to the current descriptor.
            const int next = openat(folder, kLevelName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(folder);
            folder = next;
        }
        // A level that cannot be opened ends the loop with -1, so a valid descriptor here means
        // that the chain has its full depth.
        EXPECT_GE(folder, 0) << "cannot make the chain";
        close(folder);
    }
    // Empties the root through descriptors again, as the deep folders cannot be removed by their
    // full paths.
    ~DeepChain() {
        const int folder = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        RemoveContents(folder);
        close(folder);
    }
    // A copy would remove the same folders a second time.
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    // With the slash before it, each level adds 101 bytes to the path.
    inline static const std::string kLevelName = std::string(100, 'n');

private:
    // Deletes from the bottom up, since a folder must be empty before it can be removed. The
    // descriptor stays open and belongs to the caller.
    static void RemoveContents(int folder) {
        // closedir also closes the descriptor it was given. It gets a duplicate because the
        // original is still needed to remove the entries.
        DIR* dir = fdopendir(dup(folder));
        // The names are collected first, because removing entries while readdir is going through
        // them may make it skip some.
        std::vector<std::pair<std::string, bool>> entries;
        while (const dirent* entry = dir == nullptr ? nullptr : readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                entries.emplace_back(name, entry->d_type == DT_DIR);
            }
        }
        // Closed before going deeper, so each level keeps just one descriptor open during the
        // recursion.
        if (dir != nullptr) {
            closedir(dir);
        }
        for (const auto& [name, isFolder] : entries) {
            if (isFolder) {
                // A link is not followed. readdir reports it as a link and not as a folder, so it
                // is removed itself and its target stays.
                const int child = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
                RemoveContents(child);
                close(child);
            }
            unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
        }
    }

    fs::path root_;
};

TEST(CliEndToEnd, ATreeDeeperThanThePathLimitIsWalkedAndReadToTheEnd) {
    const TempDir dir;
    constexpr int kDepth = 45;  // 45 levels of 101 bytes: 4,545 bytes of path
    // Declared after dir and therefore destroyed before it, so the deep folders are gone when the
    // temporary folder is cleaned up.
    const DeepChain chain(dir.Path(), kDepth);
    const CliRun run = RunCli({"--quiet", dir.Path().string()});
    const std::vector<std::string> rows = CsvRows(run.Out);
    // One row for each level: fewer would mean that the walk stopped early or failed to come back
    // up.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kDepth)) << run.Err;
    // The file on the last level is number 44, as the levels count from 0. Its path is longer than
    // the system accepts in one call.
    EXPECT_NE(
        std::find(rows.begin(), rows.end(),
                  std::to_string(kDepth - 1) + "_Tools.xojo_code,Method,Tidy,Unused (Private)"),
        rows.end());
    EXPECT_EQ(run.Status, 1);
}

// An unread file's code was not seen, so the rows may be wrong: the file is named with the
// system's reason, the other files' rows are still written, and the run is not a success.
TEST(CliEndToEnd, AFileThatCannotBeReadIsNamedAndTheOtherRowsStay) {
    const TempDir dir;
    dir.Write("Tools.xojo_code", kOneUnusedMethod);
    dir.Write("Secret.xojo_code", kOneUnusedMethod);
    // Taken away after the file is written. Unlike a locked folder, a locked file does not stop
    // the run.
    fs::permissions(dir / "Secret.xojo_code", fs::perms::none);
    for (const char* mode : {"classic", "precise"}) {
        // Root reads any file: the run is as nobody then.
        const CliRun run =
            RunCli({"--quiet", "--mode", mode, dir.Path().string()}, {.Unprivileged = true});
        EXPECT_EQ(run.Err, "sweepwell-cli: cannot read " + (dir / "Secret.xojo_code") +
                               ": Permission denied\n")
            << mode;
        // The precise analysis lists the module nothing names, Tidy with it.
        const std::string row = std::string_view(mode) == "classic"
                                    ? "Tools.xojo_code,Method,Tidy,Unused (Private)"
                                    : "Tools.xojo_code,Module,Tools,Unused (Public)";
        EXPECT_EQ(CsvRows(run.Out), std::vector<std::string>{row}) << mode;
        // A row was found, which alone would give 1, but the unread file outweighs it.
        EXPECT_EQ(run.Status, 2) << mode;
    }
}

}  // namespace
}  // namespace sweepwell::cli::testing
