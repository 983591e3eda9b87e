// Adopting Sweepwell on a real project: a project configuration, its command-line twins,
// a baseline, and annotations for CI.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

namespace sweepwell::cli::testing {
namespace {

// Builds one method block. The body must bring its own indentation and line ends, and the header
// must be a Sub, since the block closes with End Sub. Without a body the block takes five lines,
// the blank one included, and each body line adds one; the line numbers expected below depend on
// that.
std::string Method(std::string_view flags, std::string_view header, std::string_view body = "") {
    return "\t#tag Method, Flags = " + std::string(flags) + "\n\t\t" + std::string(header) + "\n" +
           std::string(body) + "\t\tEnd Sub\n\t#tag EndMethod\n\n";
}

std::string Class(std::string_view name, std::string_view members) {
    return "#tag Class\nProtected Class " + std::string(name) + "\n" + std::string(members) +
           "End Class\n#tag EndClass\n";
}

// An application with a vendored library that calls back into it. Nothing calls Run, so what
// only it reaches (UsedByApp, and CalledByVendor through it) is dead with it, unless the scope
// keeps one of them.
void WriteVendoredProject(const TempDir& dir) {
    // Six methods in two files, and AppUnused is the one declared Private. The tests count on
    // these names, their order and their access, so a change here changes most expected lists
    // below.
    dir.Write("p/App.xojo_code",
              Class("App", Method("&h0", "Sub Run()", "\t\t  Lib.UsedByApp()\n") +
                               Method("&h21", "Private Sub AppUnused()") +
                               Method("&h0", "Sub CalledByVendor()") +
                               Method("&h0", "Sub TestSomething()")));
    // The folder name is what the patterns for vendored code match, and the two Lib rows come
    // after those of App.
    dir.Write("p/Vendor/Lib.xojo_code",
              Class("Lib", Method("&h0", "Sub UsedByApp()", "\t\t  App.CalledByVendor()\n") +
                               Method("&h0", "Sub LibUnused()")));
}

// Keeps the order of the output, so comparing with a list checks the order of rows too. The run
// must have written JSON: parse throws on anything else, which fails the test.
std::vector<std::string> Names(const CliRun& run) {
    std::vector<std::string> names;
    const auto json = nlohmann::json::parse(run.Out);
    for (const auto& row : json["results"]) {
        names.push_back(row["name"]);
    }
    return names;
}

// One setting written two ways, with the result that both must give.
struct KeyCase {
    // The content of sweepwell.toml for the first run.
    std::string Toml;
    // The same setting as options for the second run, made with an empty file.
    std::vector<std::string> Args;
    // The names expected from both runs, in output order.
    std::vector<std::string> Listed;
    std::string Hidden;  // the summary's line of rows not listed
};

// Each key of sweepwell.toml does what its command-line twin does.
TEST(CliConfig, EachKeyAndItsTwinScopeTheSameProject) {
    const TempDir dir;
    WriteVendoredProject(dir);
    const std::string project = dir / "p";
    // What a setting hides can still keep other code in use. Excluding Vendor drops Lib
    // altogether, so CalledByVendor has no caller and is listed. With report-exclude the two Lib
    // rows are hidden and counted, but UsedByApp still calls CalledByVendor, which is therefore
    // neither listed nor counted. With retain-public, Run, TestSomething and LibUnused are the 3
    // counted; Run then keeps UsedByApp in use, and through it CalledByVendor. The pattern test*
    // also shows that case is ignored.
    const std::vector<KeyCase> cases = {
        {"",
         {},
         {"Run", "AppUnused", "CalledByVendor", "TestSomething", "UsedByApp", "LibUnused"},
         ""},
        {"exclude = [\"Vendor/**\"]",
         {"--exclude", "Vendor/**"},
         {"Run", "AppUnused", "CalledByVendor", "TestSomething"},
         ""},
        {"report-exclude = [\"Vendor\"]",
         {"--report-exclude", "Vendor"},
         {"Run", "AppUnused", "TestSomething"},
         "Not listed: 2 by the scope (report-exclude, ignore, kinds).\n"},
        {"retain-public = true",
         {"--retain-public"},
         {"AppUnused"},
         "Not listed: 3 by retain-public.\n"},
        {"ignore = [\"test*\", \"Lib.*\"]",
         {"--ignore", "test*", "--ignore", "Lib.*"},
         {"Run", "AppUnused"},
         "Not listed: 3 by the scope (report-exclude, ignore, kinds).\n"},
    };
    for (const KeyCase& c : cases) {
        // No option names this file: the run finds it in the project folder. Each case overwrites
        // the one before.
        dir.Write("p/sweepwell.toml", c.Toml + "\n");
        const CliRun withFile = RunCli({"--format", "json", project});
        EXPECT_EQ(Names(withFile), c.Listed) << c.Toml;
        // The summary counts the listed rows, and the line on hidden rows follows it only when
        // there are some.
        EXPECT_EQ(withFile.Err, "Analysis complete. Found " + std::to_string(c.Listed.size()) +
                                    " potential unused items.\n" + c.Hidden);

        // Emptied, so that the options alone decide the second run; a setting left in the file
        // would hide an option that does nothing.
        dir.Write("p/sweepwell.toml", "");
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"--format", "json", project});
        EXPECT_EQ(Names(RunCli(args)), c.Listed) << c.Toml;
    }
}

// Kinds not chosen are hidden and counted; the command line's kinds add to the file's, and a
// word that names no kind stops the run wherever it is written.
TEST(CliConfig, KindsChooseTheRowsListed) {
    const TempDir dir;
    WriteVendoredProject(dir);
    const std::string project = dir / "p";
    // All six unused members are methods, so choosing properties hides every one of them.
    dir.Write("p/sweepwell.toml", "kinds = [\"Property\"]\n");
    const CliRun none = RunCli({"--format", "json", project});
    // Hidden rows do not count as findings, so the status is that of a project with nothing
    // unused.
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Err,
              "Analysis complete. No unused items found.\n"
              "Not listed: 6 by the scope (report-exclude, ignore, kinds).\n");
    // The file still says Property. The six methods come back because the option adds its kind to
    // that list, and its lower-case spelling is accepted.
    const CliRun added = RunCli({"--kinds", "method", "--format", "json", project});
    EXPECT_EQ(Names(added), (std::vector<std::string>{"Run", "AppUnused", "CalledByVendor",
                                                      "TestSomething", "UsedByApp", "LibUnused"}));

    // The value is a list separated by commas. Method is a kind but the plural Classes is not, and
    // one wrong word is enough to stop the run.
    const CliRun badOption = RunCli({"--kinds", "Method,Classes", project});
    EXPECT_EQ(badOption.Status, 2);
    EXPECT_NE(badOption.Err.find("unknown kind 'Classes' for --kinds (expected Method, "),
              std::string::npos)
        << badOption.Err;
    dir.Write("p/sweepwell.toml", "\nkinds = [\"Klass\"]\n");
    const CliRun badKey = RunCli({project});
    EXPECT_EQ(badKey.Status, 2);
    EXPECT_EQ(badKey.Err, "sweepwell-cli: " + project +
                              "/sweepwell.toml:2: unknown kind 'Klass' in 'kinds' (expected "
                              "Method, Property, Class, Module, Interface, Window, Constant, "
                              "Enum, Structure, Delegate, Event or Parameter)\n");
}

// The command line adds to the file's lists and wins over its defaults.
TEST(CliConfig, CommandLineAddsToTheFileAndOverridesItsDefaults) {
    const TempDir dir;
    WriteVendoredProject(dir);
    // This file lies outside the project and is read because --config names it.
    dir.Write("ci.toml", "exclude = [\"Vendor/**\"]\nformat = \"json\"\nmode = \"precise\"\n");
    const std::string project = dir / "p";
    const CliRun run = RunCli({"--config", dir / "ci.toml", "--ignore", "Test*", project});
    // Three effects show at once: the file's exclude drops Lib, the option's ignore drops
    // TestSomething, and the file's format gives the JSON that Names needs.
    EXPECT_EQ(Names(run), (std::vector<std::string>{"Run", "AppUnused", "CalledByVendor"}));

    const CliRun csv = RunCli({"--config", dir / "ci.toml", "--format", "csv", project});
    // rfind with position 0 finds a match at the start alone, so this checks that the output
    // begins with the CSV header.
    EXPECT_EQ(csv.Out.rfind("File,Type,Name,Status\r\n", 0), 0U);
}

TEST(CliConfig, ABadFileStopsEverythingWithItsReason) {
    const TempDir dir;
    WriteVendoredProject(dir);
    const std::string project = dir / "p";
    dir.Write("p/sweepwell.toml", "\nretain-public = \"yes\"\n");
    const CliRun bad = RunCli({"--output", dir / "out.csv", project});
    EXPECT_EQ(bad.Err, "sweepwell-cli: " + project +
                           "/sweepwell.toml:2: 'retain-public' must be true or false\n");
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(bad.Status, 2);
    // The configuration is checked before the output is opened, so the stopped run leaves no empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));

    // A file named with --config must exist, while a project without a sweepwell.toml runs as
    // usual.
    const CliRun missing = RunCli({"--config", dir / "none.toml", project});
    EXPECT_EQ(missing.Err,
              "sweepwell-cli: cannot read " + dir / "none.toml" + ": No such file or directory\n");
    EXPECT_EQ(missing.Status, 2);

    dir.Write("locked.toml", "");
    // Root can read a file whatever its permissions, so the run that must fail is made without
    // privileges.
    std::filesystem::permissions(dir / "locked.toml", std::filesystem::perms::none);
    const CliRun locked =
        RunCli({"--config", dir / "locked.toml", project}, {.Unprivileged = true});
    EXPECT_EQ(locked.Err,
              "sweepwell-cli: cannot read " + dir / "locked.toml" + ": Permission denied\n");
    EXPECT_EQ(locked.Status, 2);
}

// Adopt with a baseline, then edit the project: only the new row is listed, and the entry of
// the removed member is named so the file can shrink.
TEST(CliBaseline, WrittenReadBackAndShrunk) {
    const TempDir dir;
    WriteVendoredProject(dir);
    const std::string project = dir / "p";
    const std::string baseline = dir / "baseline.json";

    const CliRun adopt = RunCli({"--write-baseline", baseline, "--quiet", project});
    EXPECT_EQ(adopt.Status, 1);  // the rows are still listed as usual
    // The entries are sorted by path and then by name, not in the order of declaration: Run is
    // declared first but comes third. They hold no line numbers, so moved code still matches its
    // entry.
    EXPECT_EQ(ReadBytes(baseline),
              "{\n  \"sweepwell-baseline\": 1,\n  \"unused\": [\n"
              "    {\"path\":\"App.xojo_code\",\"container\":\"App\",\"type\":\"Method\","
              "\"name\":\"AppUnused\"},\n"
              "    {\"path\":\"App.xojo_code\",\"container\":\"App\",\"type\":\"Method\","
              "\"name\":\"CalledByVendor\"},\n"
              "    {\"path\":\"App.xojo_code\",\"container\":\"App\",\"type\":\"Method\","
              "\"name\":\"Run\"},\n"
              "    {\"path\":\"App.xojo_code\",\"container\":\"App\",\"type\":\"Method\","
              "\"name\":\"TestSomething\"},\n"
              "    {\"path\":\"Vendor/Lib.xojo_code\",\"container\":\"Lib\",\"type\":\"Method\","
              "\"name\":\"LibUnused\"},\n"
              "    {\"path\":\"Vendor/Lib.xojo_code\",\"container\":\"Lib\",\"type\":\"Method\","
              "\"name\":\"UsedByApp\"}\n  ]\n}\n");

    // All six rows match an entry, which leaves the header alone and the status of a run that
    // found nothing.
    const CliRun clean = RunCli({"--baseline", baseline, project});
    EXPECT_EQ(clean.Out, "File,Type,Name,Status\r\n");
    EXPECT_EQ(clean.Err,
              "Analysis complete. No unused items found.\nNot listed: 6 by the baseline.\n");
    EXPECT_EQ(clean.Status, 0);

    // TestSomething goes, NewUnused comes, and lines move under AppUnused.
    dir.Write("p/App.xojo_code",
              Class("App", Method("&h0", "Sub NewUnused()") +
                               Method("&h0", "Sub Run()", "\t\t  Lib.UsedByApp()\n") +
                               Method("&h21", "Private Sub AppUnused()") +
                               Method("&h0", "Sub CalledByVendor()")));
    const CliRun edited = RunCli({"--baseline", baseline, "--format", "text", project});
    EXPECT_EQ(edited.Out, project + "/App.xojo_code:4: Method NewUnused is unused (Public)\n");
    EXPECT_EQ(edited.Err, "sweepwell-cli: " + baseline +
                              ": entry no longer listed, remove it: App.xojo_code: Method "
                              "App.TestSomething\n"
                              "Analysis complete. Found 1 potential unused items.\n"
                              "Not listed: 5 by the baseline.\n");
    EXPECT_EQ(edited.Status, 1);

    // Pruning takes the stale entry out and adds nothing: NewUnused stays listed.
    const std::string before = ReadBytes(baseline);
    // Prints the same row as the run before. The message differs because the entry has now been
    // removed and there is nothing left to do by hand.
    const CliRun pruned = RunCli({"--prune-baseline", baseline, "--format", "text", project});
    EXPECT_EQ(pruned.Out, edited.Out);
    EXPECT_EQ(pruned.Err, "sweepwell-cli: " + baseline +
                              ": removed the entry no longer listed: App.xojo_code: Method "
                              "App.TestSomething\n"
                              "Analysis complete. Found 1 potential unused items.\n"
                              "Not listed: 5 by the baseline.\n");
    const std::string after = ReadBytes(baseline);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.find("TestSomething"), std::string::npos);
    // Pruning must not adopt new rows, or it would hide findings that nobody has accepted.
    EXPECT_EQ(after.find("NewUnused"), std::string::npos);
    EXPECT_NE(after.find("AppUnused"), std::string::npos);
    // With no stale entry left, a second prune must leave the file as it is, byte for byte.
    const CliRun again = RunCli({"--prune-baseline", baseline, project});
    EXPECT_EQ(ReadBytes(baseline), after);
    EXPECT_EQ(again.Status, 1);

    // Valid JSON with an unused list, but without the sweepwell-baseline key that marks the
    // format.
    dir.Write("bad.json", "{\"unused\": []}");
    const CliRun bad = RunCli({"--baseline", dir / "bad.json", project});
    EXPECT_EQ(bad.Err, "sweepwell-cli: " + dir / "bad.json" +
                           ": not a Sweepwell baseline (write one with --write-baseline)\n");
    EXPECT_EQ(bad.Status, 2);
}

// Outputs never replace a project file or a settings file the run reads; a baseline may be
// refreshed in place.
TEST(CliBaseline, OutputsNeverReplaceWhatTheRunReads) {
    const TempDir dir;
    WriteVendoredProject(dir);
    dir.Write("p/sweepwell.toml", "ignore = [\"Test*\"]\n");
    const std::string project = dir / "p";
    const std::string app = dir / "p/App.xojo_code";
    const std::string config = dir / "p/sweepwell.toml";
    const std::string baseline = dir / "base.json";
    // An assertion, because the later cases need this baseline to exist. Status 1 shows that
    // writing one does not hide the rows.
    ASSERT_EQ(RunCli({"--write-baseline", baseline, project}).Status, 1);
    // Each case pairs the options with the message they must give. The reason after the colon says
    // what the file is to this run: project code, configuration, or a baseline read or written.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--write-baseline", app},
         "refusing to write the baseline to " + app +
             ": it would be "
             "a Xojo project file (.xojo_code)"},
        {{"--write-baseline", config},
         "refusing to write the baseline to " + config +
             ": it is the configuration this run "
             "reads"},
        {{"--output", config},
         "refusing to write the results to " + config +
             ": it is the configuration this run "
             "reads"},
        {{"--baseline", baseline, "-o", baseline},
         "refusing to write the results to " + baseline + ": it is the baseline this run reads"},
        // Not written yet, so known by its path only: the results would replace the baseline.
        {{"--write-baseline", dir / "new.json", "-o", dir / "new.json"},
         "refusing to write the results to " + dir / "new.json" +
             ": it is the baseline this run writes"},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> args = options;
        args.push_back(project);
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.Err, "sweepwell-cli: " + message + "\n");
        EXPECT_EQ(run.Status, 2);
    }
    // Neither of the two outputs that share this path may have created it before the clash was
    // noticed.
    EXPECT_FALSE(std::filesystem::exists(dir / "new.json"));
    // The configuration and the source file were named as outputs above and must still hold their
    // text.
    EXPECT_EQ(ReadBytes(config), "ignore = [\"Test*\"]\n");
    EXPECT_EQ(ReadBytes(app).rfind("#tag Class", 0), 0U);

    const std::string before = ReadBytes(baseline);
    // The baseline hides every row, hence status 0, yet the refreshed file keeps its entries: it
    // is written from the rows before the baseline hides them. Otherwise a refresh would empty it.
    const CliRun refresh = RunCli({"--baseline", baseline, "--write-baseline", baseline, project});
    EXPECT_EQ(refresh.Status, 0);
    EXPECT_EQ(ReadBytes(baseline), before);
}

// GitHub Actions reads these lines from the log and puts them on the files' lines.
TEST(CliFormats, GithubAnnotationsResolveFromTheCurrentFolder) {
    const TempDir dir;
    WriteVendoredProject(dir);
    const CliRun run =
        RunCli({"--format", "github", "--retain-public", "p"}, {.WorkingDirectory = dir / ""});
    EXPECT_EQ(run.Out,
              "::warning file=p/App.xojo_code,line=10,title=Unused method::"
              "AppUnused is unused (Private)\n");
    EXPECT_EQ(run.Status, 1);
}

}  // namespace
}  // namespace sweepwell::cli::testing
