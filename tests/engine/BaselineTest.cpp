/*
 * Checks the baseline, the JSON list of known unused members that a later run is compared with.
 * BaselineText writes rows as entries, ParseBaseline reads them back or throws a BaselineError,
 * and MatchBaseline sorts current rows into known and new ones and names the entries left over.
 * Members are matched by path, container, type, name and signature, without the line, so code can
 * move within its file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scope/Baseline.h"

namespace sweepwell {
namespace {

ResultRow Row(std::string path, std::string container, std::string type, std::string name,
              std::int64_t line, std::string signature = "") {
    ResultRow row;
    row.Path = std::move(path);
    row.Container = std::move(container);
    row.Type = std::move(type);
    row.Name = std::move(name);
    row.Line = line;
    row.Signature = std::move(signature);
    return row;
}

// Deliberately unsorted. The two Add rows are overloads, one name needs escaping in JSON, and
// Flush has no container.
const std::vector<ResultRow> kRows = {
    Row("Tools.xojo_code", "Tools", "Method", "Add", 12, "(x As Integer)"),
    Row("Tools.xojo_code", "Tools", "Method", "Add", 20, "(x As String)"),
    Row("App.xojo_code", "App", "Property", "Name, \"quoted\"\ttabbed", 7),
    Row("App.xojo_code", "", "Method", "Flush", 3),
};

// Sorted, one entry per line, no line numbers: diffs show only what changed.
TEST(Baseline, WritesOneSortedEntryPerLine) {
    // Empty fields are left out of an entry instead of written as "": Flush has neither container
    // nor signature.
    EXPECT_EQ(BaselineText(kRows),
              "{\n"
              "  \"sweepwell-baseline\": 1,\n"
              "  \"unused\": [\n"
              "    {\"path\":\"App.xojo_code\",\"type\":\"Method\",\"name\":\"Flush\"},\n"
              "    {\"path\":\"App.xojo_code\",\"container\":\"App\",\"type\":\"Property\","
              "\"name\":\"Name, \\\"quoted\\\"\\ttabbed\"},\n"
              "    {\"path\":\"Tools.xojo_code\",\"container\":\"Tools\",\"type\":\"Method\","
              "\"name\":\"Add\",\"signature\":\"(x As Integer)\"},\n"
              "    {\"path\":\"Tools.xojo_code\",\"container\":\"Tools\",\"type\":\"Method\","
              "\"name\":\"Add\",\"signature\":\"(x As String)\"}\n"
              "  ]\n"
              "}\n");
    EXPECT_EQ(BaselineText({}), "{\n  \"sweepwell-baseline\": 1,\n  \"unused\": []\n}\n");
}

TEST(Baseline, ReadBackItHoldsEveryRowWhereverItMoved) {
    std::vector<ResultRow> moved = kRows;
    for (ResultRow& row : moved) {
        row.Line += 40;  // edits above the members
    }
    const BaselineMatch match = MatchBaseline(moved, ParseBaseline(BaselineText(kRows), "b"));
    EXPECT_TRUE(match.NewRows.empty());
    EXPECT_TRUE(match.Stale.empty());
}

// Overloads are told apart by their signatures; a second member of one identity is new.
TEST(Baseline, ListsNewRowsAndNamesStaleEntries) {
    const std::vector<RowIdentity> entries = ParseBaseline(BaselineText(kRows), "b");
    const std::vector<ResultRow> now = {
        Row("Tools.xojo_code", "Tools", "Method", "Add", 12, "(x As Integer)"),
        Row("Tools.xojo_code", "Tools", "Method", "Add", 30, "(x As Double)"),
        Row("App.xojo_code", "", "Method", "Flush", 3),
        Row("App.xojo_code", "", "Method", "Flush", 9),
    };
    const BaselineMatch match = MatchBaseline(now, entries);
    ASSERT_EQ(match.NewRows.size(), 2U);
    EXPECT_EQ(match.NewRows[0].Signature, "(x As Double)");
    EXPECT_EQ(match.NewRows[1].Line, 9);
    ASSERT_EQ(match.Stale.size(), 2U);
    // The tab and quotes are back as real characters, without JSON's escapes.
    EXPECT_EQ(IdentityText(match.Stale[0]), "App.xojo_code: Property App.Name, \"quoted\"\ttabbed");
    EXPECT_EQ(IdentityText(match.Stale[1]), "Tools.xojo_code: Method Tools.Add(x As String)");
}

TEST(Baseline, NamesWhatIsWrongWithAFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "b.json:1:1: not valid JSON"},
        {"{\n  \"unused\": [1, 2\n", "b.json:3:1: not valid JSON"},
        {"{\"unused\": [\n  {\"path\": \"A\",, }]}", "b.json:2:16: not valid JSON"},
        {"[]", "b.json: not a Sweepwell baseline (write one with --write-baseline)"},
        {R"({"unused": []})", "b.json: not a Sweepwell baseline (write one with --write-baseline)"},
        {R"({"sweepwell-baseline": 2, "unused": []})",
         "b.json: a baseline of version 2, which this Sweepwell does not read"},
        {R"({"sweepwell-baseline": 1, "unused": [{"path": "A", "type": "Method"}]})",
         "b.json: an entry has no \"name\": {\"path\":\"A\",\"type\":\"Method\"}"},
        {R"({"sweepwell-baseline": 1, "unused": [{"path": "A", "type": "Method", "name": 3}]})",
         "b.json: \"name\" must be a string: {\"path\":\"A\",\"type\":\"Method\",\"name\":3}"},
        {R"({"sweepwell-baseline": 1, "unused": ["A"]})", "b.json: an entry is no object: \"A\""},
    };
    for (const auto& [text, message] : cases) {
        // Written out instead of using EXPECT_THROW, as the wording is compared too. Another type
        // of exception is not caught here and fails the test.
        try {
            (void)ParseBaseline(text, "b.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const BaselineError& error) {
            EXPECT_EQ(std::string(error.what()), message) << text;
        }
    }
}

}  // namespace
}  // namespace sweepwell
