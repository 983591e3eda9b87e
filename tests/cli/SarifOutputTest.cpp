// SARIF output checked against the SARIF 2.1.0 schema and against what CI reads from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CliProcess.h"
#include "JsonSchemaCheck.h"
#include "TempDir.h"
#include "report/ResultWriter.h"
#include "report/RowKind.h"
#include "text/Text.h"

namespace sweepwell::cli::testing {
namespace {

using nlohmann::json;

const std::string kSourceDir = SWEEPWELL_SOURCE_DIR;

// The schema is parsed once, on first use, and the tests in this program share it by reference. If
// the file is missing or broken, json::parse throws, so a test fails instead of passing against an
// empty schema.
const json& Schema() {
    static const json kSchema =
        json::parse(std::ifstream(std::string(CLI_TEST_DIR) + "/schema/sarif-2.1.0-rtm.5.json"));
    return kSchema;
}

// The rules a log lists, in their order: the first three as the first logs had them, so that
// the indexes a reader stored keep meaning the same rule.
const std::vector<std::string> kRuleIds = {
    "unused-method",    "unused-property", "in-no-project",    "unused-class", "unused-module",
    "unused-interface", "unused-window",   "unused-constant",  "unused-enum",  "unused-structure",
    "unused-delegate",  "unused-event",    "unused-parameter",
};

// The check itself must catch what matters, or a pass would mean nothing.
TEST(SarifSchemaCheck, RejectsWhatTheSchemaForbids) {
    // The smallest log these cases need. Each case below changes one thing in it, so a complaint
    // can only come from that change, provided the check right after this finds nothing wrong with
    // the log itself.
    const json valid = json::parse(R"({"version": "2.1.0", "runs": [{"tool": {"driver":
        {"name": "x"}}, "results": [{"message": {"text": "m"}, "locations": [{"physicalLocation":
        {"artifactLocation": {"uri": "a%20b/c.xojo_code"}, "region": {"startLine": 1}}}]}]}]})");
    EXPECT_EQ(CheckAgainstSchema(valid, Schema()), std::vector<std::string>{});
    // The first four pointers overwrite a value the log has; the last two add a key it lacks. A
    // new case needs a pointer whose parent exists in the valid log.
    const std::vector<std::pair<std::string, json>> broken = {
        {"/version", json("2.0.0")},
        {"/runs/0/tool/driver/name", json(3)},
        {"/runs/0/results/0/locations/0/physicalLocation/region/startLine", json(0)},
        {"/runs/0/results/0/locations/0/physicalLocation/artifactLocation/uri", json("a b")},
        {"/runs/0/results/0/level", json("loud")},
        {"/runs/0/results/0/unknownKey", json(true)},
    };
    for (const auto& [pointer, value] : broken) {
        // A fresh copy for each case, or the damage of one would hide that the next goes
        // unnoticed.
        json document = valid;
        // On a non-const document, operator[] with a pointer creates a missing last key, which is
        // how level and unknownKey get in.
        document[json::json_pointer(pointer)] = value;
        EXPECT_FALSE(CheckAgainstSchema(document, Schema()).empty()) << pointer;
    }
    // The table can only set values, so a missing required key is tried by itself.
    json noRuns = valid;
    noRuns.erase("runs");
    EXPECT_FALSE(CheckAgainstSchema(noRuns, Schema()).empty());
}

// Run from the repository's root, as CI does: every location resolves from there.
TEST(SarifOutput, SampleProjectIsValidAndPointsAtEveryRow) {
    const CliRun sarif =
        RunCli({"--format", "sarif", "examples/SampleProject"}, {.WorkingDirectory = kSourceDir});
    // Status 1 goes with a run that worked and has rows to list; the failed run further down ends
    // with 2. Stopping here shows the error stream instead of a parse error on the output.
    ASSERT_EQ(sarif.Status, 1) << sarif.Err;
    const json log = json::parse(sarif.Out);
    EXPECT_EQ(CheckAgainstSchema(log, Schema()), std::vector<std::string>{});

    // The same project as JSON is the reference for the log. The path is absolute here, but a
    // row's path is relative to the project, so both runs can be compared. The rows are copied out
    // because the parsed document dies at the end of the statement.
    const json rows = json::parse(
        RunCli({"--format", "json", kSourceDir + "/examples/SampleProject"}).Out)["results"];
    ASSERT_EQ(log["runs"].size(), 1U);
    const json& run = log["runs"][0];
    EXPECT_EQ(run["tool"]["driver"]["name"], "Sweepwell");
    const json& rules = run["tool"]["driver"]["rules"];
    // Compared by position and not as a set: a new rule belongs at the end of both lists, since
    // inserting one would shift the indexes after it.
    ASSERT_EQ(rules.size(), kRuleIds.size());
    for (std::size_t i = 0; i < kRuleIds.size(); ++i) {
        EXPECT_EQ(rules[i]["id"], kRuleIds[i]);
    }
    EXPECT_EQ(run["invocations"][0]["executionSuccessful"], true);
    // The loop pairs result i with row i, so both formats must list the rows in the same order,
    // and equal sizes keep the indexes in range.
    ASSERT_EQ(run["results"].size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& result = run["results"][i];
        const json& row = rows[i];
        const std::string rule = "unused-" + ToLower(row["type"].get<std::string>());
        EXPECT_EQ(result["ruleId"], rule);
        // The index must lead to the same rule as the id: a Class row has "unused-class", which is
        // index 3 in kRuleIds.
        EXPECT_EQ(rules[result["ruleIndex"].get<std::size_t>()]["id"], rule);
        const json& location = result["locations"][0]["physicalLocation"];
        const std::string uri = location["artifactLocation"]["uri"];
        // The folder as given on the command line comes before the row's path. The URI is also
        // used as a plain file path below, which works only while the sample's paths have no
        // characters that need escaping.
        EXPECT_EQ(uri, "examples/SampleProject/" + row["path"].get<std::string>());
        EXPECT_TRUE(std::filesystem::is_regular_file(kSourceDir + "/" + uri)) << uri;
        EXPECT_EQ(location["region"]["startLine"], row["line"]);
        // The expected text has no line number, so edits above a member leave its fingerprint
        // alone. It has the form "A.xojo_code: Method A.Tidy", with the type's capital letter
        // kept, unlike in the rule.
        EXPECT_EQ(result["partialFingerprints"]["sweepwellIdentity/v1"],
                  row["path"].get<std::string>() + ": " + row["type"].get<std::string>() + " " +
                      row["container"].get<std::string>() + "." + row["name"].get<std::string>());
    }
}

// Odd names stay valid URIs, and a file that could not be read makes the run unsuccessful.
TEST(SarifOutput, UnreadFilesAreNotificationsOfAFailedInvocation) {
    ResultRow row;
    row.File = "Bücher, alt%.xojo_code";
    row.Path = "Sub dir/Bücher, alt%.xojo_code";
    row.Type = "Property";
    row.Name = "Grüße";
    row.Access = "Public";
    row.Status = "Unused (Public)";
    const std::vector<ResultRow> rows = {row};
    // The byte FF cannot occur in UTF-8, and json::parse rejects ill-formed UTF-8. If the name
    // went into the log unchanged anywhere, the parse below would throw.
    const std::vector<UnreadFile> unread = {{"Locked\xFF.xojo_window", "Permission denied"}};
    std::ostringstream out;
    // The third value is put before the paths of rows and unread files alike, and is escaped with
    // them.
    WriteResults(out, OutputFormat::Sarif, {rows, unread, "my project/", {}});
    const json log = json::parse(out.str());
    EXPECT_EQ(CheckAgainstSchema(log, Schema()), std::vector<std::string>{});

    const json& run = log["runs"][0];
    const json& location = run["results"][0]["locations"][0]["physicalLocation"];
    // Escaping works byte by byte: "ü" is C3 BC in UTF-8 and gives %C3%BC, the comma gives %2C and
    // the percent sign itself %25. The slashes stay, as they separate the segments.
    EXPECT_EQ(location["artifactLocation"]["uri"],
              "my%20project/Sub%20dir/B%C3%BCcher%2C%20alt%25.xojo_code");
    EXPECT_FALSE(location.contains("region"));  // no line known
    const json& invocation = run["invocations"][0];
    EXPECT_EQ(invocation["executionSuccessful"], false);
    ASSERT_EQ(invocation["toolExecutionNotifications"].size(), 1U);
    const json& notification = invocation["toolExecutionNotifications"][0];
    EXPECT_EQ(notification["level"], "error");
    EXPECT_EQ(notification["locations"][0]["physicalLocation"]["artifactLocation"]["uri"],
              "my%20project/Locked%FF.xojo_window");
}

// A row of every kind finds its rule, and carries its reason, container and signature; every
// rule points at the manual's section of its name, which the README has.
TEST(SarifOutput, EveryKindHasItsRuleAndItsSectionOfTheManual) {
    const auto row = [](std::string type, std::string name, std::string reason) {
        ResultRow r;
        r.File = "Lib.xojo_code";
        r.Path = "Lib.xojo_code";
        r.Line = 4;
        r.Type = std::move(type);
        r.Name = std::move(name);
        r.Access = "Private";
        r.Status = "Unused (Private)";
        r.Container = "Lib";
        r.ReasonId = std::move(reason);
        return r;
    };
    std::vector<ResultRow> rows;
    // The edits below rely on the order of kRowKinds: Method first, Property second, Parameter
    // last. The messages checked at the end fail if that changes.
    for (const NamedValue<RowKind>& kind : kRowKinds) {
        rows.push_back(row(std::string(kind.Word), "X", "unreferenced"));
    }
    rows[1].ReasonId = "assigned-only";
    rows.back().Container = "Logger.Log";  // a parameter's method
    rows.back().ReasonId = "only-used-by-unused-code";
    rows[0].Signature = "(x As Integer)";
    // Added after the edits through rows.back(), which would otherwise hit this row. Window
    // already has a row above, so only the reason can lead this one to another rule.
    ResultRow stale = row("Window", "OldWindow", "in-no-project");
    stale.Access.clear();
    stale.Container.clear();
    rows.push_back(stale);
    std::ostringstream out;
    WriteResults(out, OutputFormat::Sarif, {rows, {}, "", {}});
    const json log = json::parse(out.str());
    EXPECT_EQ(CheckAgainstSchema(log, Schema()), std::vector<std::string>{});

    const json& driver = log["runs"][0]["tool"]["driver"];
    const std::string home = driver["informationUri"];
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(home.rfind("https://", 0), 0U) << home;
    std::ifstream readme(kSourceDir + "/README.md");
    const std::string manual{std::istreambuf_iterator<char>(readme),
                             std::istreambuf_iterator<char>()};
    for (const json& rule : driver["rules"]) {
        const std::string id = rule["id"];
        EXPECT_EQ(rule["helpUri"], home + "#" + id);
        // With the line breaks on both sides, the heading must be the id and nothing more. An
        // unreadable README leaves the text empty, and each rule then fails here.
        EXPECT_NE(manual.find("\n### " + id + "\n"), std::string::npos) << id;
    }
    const json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& result = results[i];
        std::string rule = "unused-" + rows[i].Type;
        std::ranges::transform(rule, rule.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // By its type the last row would get "unused-window"; its reason overrides that.
        if (i + 1 == rows.size()) {
            rule = "in-no-project";
        }
        EXPECT_EQ(result["ruleId"], rule);
        EXPECT_EQ(driver["rules"][result["ruleIndex"].get<std::size_t>()]["id"], rule);
        EXPECT_EQ(result["properties"]["reason"], rows[i].ReasonId) << rule;
        if (rows[i].Type == "Parameter") {
            EXPECT_EQ(result["locations"][0]["logicalLocations"][0]["kind"], "parameter");
        }
    }
    // The reason "unreferenced" is left out of the message, though it stays in the properties;
    // other reasons follow the access after a comma.
    EXPECT_EQ(results[0]["message"]["text"], "Method Lib.X(x As Integer) is unused (Private)");
    EXPECT_EQ(results[1]["message"]["text"], "Property Lib.X is unused (Private, assigned-only)");
    // The stale row was added last, so the Parameter row is the last but one.
    EXPECT_EQ(results[rows.size() - 2]["message"]["text"],
              "Parameter Logger.Log.X is unused (Private, only-used-by-unused-code)");
    // Without access and container, neither a leading comma nor a dot may remain.
    EXPECT_EQ(results.back()["message"]["text"], "Window OldWindow is unused (in-no-project)");
}

// A run that ends with an error lists nothing: CI must not read it as every alert fixed.
TEST(SarifOutput, AFailedRunSaysSoAndListsNothing) {
    const TempDir dir;
    dir.Write("p/A.xojo_code", "#tag Class\nProtected Class A\n#tag EndClass\n");
    dir.Write("p/Locked/B.xojo_code", "#tag Class\nProtected Class B\n#tag EndClass\n");
    std::filesystem::permissions(dir / "p/Locked", std::filesystem::perms::none);
    // Root can list a folder whatever its permissions say, so the run needs an ordinary user for
    // the locked folder to stop it.
    const CliRun sarif = RunCli({"--format", "sarif", dir / "p"}, {.Unprivileged = true});
    EXPECT_EQ(sarif.Status, 2);
    const json log = json::parse(sarif.Out);
    EXPECT_EQ(CheckAgainstSchema(log, Schema()), std::vector<std::string>{});
    const json& run = log["runs"][0];
    // The list must be there and empty, although A.xojo_code could be read.
    EXPECT_EQ(run["results"], json::array());
    const json& invocation = run["invocations"][0];
    EXPECT_EQ(invocation["executionSuccessful"], false);
    ASSERT_EQ(invocation["toolExecutionNotifications"].size(), 1U);
    const json& notification = invocation["toolExecutionNotifications"][0];
    EXPECT_EQ(notification["level"], "error");
    // Only the start is compared, because the folder's name differs from run to run.
    EXPECT_EQ(
        notification["message"]["text"].get<std::string>().rfind("Error during analysis: ", 0), 0U)
        << notification;
}

}  // namespace
}  // namespace sweepwell::cli::testing
