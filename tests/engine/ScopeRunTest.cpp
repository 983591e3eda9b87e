// The scope at work in whole runs of both analyses: the same project with and without each
// setting, and with and without keep markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "RecordingFrontEnd.h"
#include "scope/KeepMarkers.h"
#include "scope/ScopeFilter.h"
#include "session/AnalysisSession.h"

namespace sweepwell {
namespace {

using testing::FakeFileSystem;
using testing::RecordingFrontEnd;

using Project = std::map<std::string, std::string>;  // relative path to text

std::string Method(std::string_view flags, std::string_view header, std::string_view body = "") {
    return "\t#tag Method, Flags = " + std::string(flags) + "\n\t\t" + std::string(header) + "\n" +
           std::string(body) + "\t\tEnd Sub\n\t#tag EndMethod\n\n";
}

// An application that calls into a vendored library, which calls back into the application.
const Project kVendored = {
    {"App.xojo_code",
     "#tag Class\nProtected Class App\nInherits DesktopApplication\n"
     "\t#tag Event\n\t\tSub Opening()\n\t\t  UsedByApp()\n\t\tEnd Sub\n\t#tag EndEvent\n\n" +
         Method("&h21", "Private Sub AppUnused()") + Method("&h0", "Sub CalledByVendor()") +
         Method("&h0", "Sub TestSomething()") + "End Class\n#tag EndClass\n"},
    {"Vendor/Lib.xojo_code",
     "#tag Module\nProtected Module Lib\n" +
         Method("&h0", "Sub UsedByApp()", "\t\t  LibInternal()\n\t\t  App.CalledByVendor()\n") +
         Method("&h21", "Private Sub LibInternal()") + Method("&h0", "Sub LibPublicUnused()") +
         Method("&h1", "Protected Sub LibProtectedUnused()") + "End Module\n#tag EndModule\n"},
};

// Members only, unless the options choose kinds: a lone class nothing names would otherwise be
// one row for its whole file.
std::vector<std::string> ListedNames(const Project& project, RunOptions options) {
    if (options.Scope.Kinds.empty()) {
        options.Scope.Kinds = {RowKind::Method, RowKind::Property};
    }
    FakeFileSystem fs;
    for (const auto& [path, text] : project) {
        fs.AddFile("/p/" + path, text);
    }
    RecordingFrontEnd frontEnd;
    const SessionResult result = RunAnalysis(fs, "/p", frontEnd, options);
    EXPECT_EQ(result.RowCount, frontEnd.Rows.size());  // the summary counts the rows listed
    std::vector<std::string> names;
    for (const ResultRow& row : frontEnd.Rows) {
        names.push_back(row.Name);
    }
    return names;
}

struct ScopeCase {
    const char* Label;
    ScopeRules Scope;
    std::vector<std::string> Listed;
};

TEST(ScopedRun, EachSettingChangesOnlyWhatItSays) {
    const std::vector<ScopeCase> cases = {
        {"nothing", {}, {"AppUnused", "TestSomething", "LibPublicUnused", "LibProtectedUnused"}},
        // Not read at all: what only the library used is unused now.
        {"exclude", {.Exclude = {"Vendor/**"}}, {"AppUnused", "CalledByVendor", "TestSomething"}},
        {"exclude a folder",
         {.Exclude = {"vendor"}},
         {"AppUnused", "CalledByVendor", "TestSomething"}},
        // Read, so its code still uses what it calls, but none of its members listed.
        {"report-exclude", {.ReportExclude = {"Vendor/**"}}, {"AppUnused", "TestSomething"}},
        {"retain-public", {.RetainPublic = true}, {"AppUnused", "LibProtectedUnused"}},
        {"retain-protected",
         {.RetainProtected = true},
         {"AppUnused", "TestSomething", "LibPublicUnused"}},
        {"ignore a name",
         {.Ignore = {"test*"}},
         {"AppUnused", "LibPublicUnused", "LibProtectedUnused"}},
        {"ignore a container", {.Ignore = {"Lib.*"}}, {"AppUnused", "TestSomething"}},
        {"ignore a qualified name",
         {.Ignore = {"App.AppUnused", "*.LibPublicUnused"}},
         {"TestSomething", "LibProtectedUnused"}},
        {"kinds without methods", {.Kinds = {RowKind::Class, RowKind::Property}}, {}},
    };
    for (const ScopeCase& c : cases) {
        EXPECT_EQ(ListedNames(kVendored, {.Mode = AnalysisMode::Precise, .Scope = c.Scope}),
                  c.Listed)
            << c.Label;
    }
    // The classic analysis lists only the private method here; its rows know no container, so
    // the file's name stands for it.
    const std::vector<ScopeCase> classic = {
        {"nothing", {}, {"AppUnused"}},
        {"retain-public", {.RetainPublic = true, .RetainProtected = true}, {"AppUnused"}},
        {"report-exclude", {.ReportExclude = {"*.xojo_code"}}, {}},
        {"ignore a qualified name", {.Ignore = {"App.App*"}}, {}},
        {"ignore another container", {.Ignore = {"Lib.App*"}}, {"AppUnused"}},
        {"kinds with methods", {.Kinds = {RowKind::Method}}, {"AppUnused"}},
        {"kinds without methods", {.Kinds = {RowKind::Property}}, {}},
    };
    for (const ScopeCase& c : classic) {
        EXPECT_EQ(ListedNames(kVendored, {.Mode = AnalysisMode::Classic, .Scope = c.Scope}),
                  c.Listed)
            << c.Label << " (classic)";
    }
}

TEST(ScopedRun, ExcludingEveryFileSaysSo) {
    FakeFileSystem fs;
    fs.AddFile("/p/Vendor/Lib.xojo_code", kVendored.at("Vendor/Lib.xojo_code"));
    RecordingFrontEnd frontEnd;
    const SessionResult result =
        RunAnalysis(fs, "/p", frontEnd, {.Scope = {.Exclude = {"Vendor"}}});
    EXPECT_EQ(result.Outcome, SessionOutcome::NoProjectFiles);
    EXPECT_NE(std::find(frontEnd.Events.begin(), frontEnd.Events.end(),
                        "message: Every XOJO code file in the selected folder is excluded."),
              frontEnd.Events.end());
}

// Markers hide the members that carry them and keep what their code uses: Helper, which only
// the unused Reload calls, is dead with it unless Reload is kept.
TEST(ScopedRun, KeptMembersAreNeverListedAndKeepNothingElse) {
    const auto tools = [](bool marked) {
        const std::string keep = marked ? "Attributes( Keep ) " : "";
        const std::string comment = marked ? "\t\t  // sweepwell: keep\n" : "";
        return "#tag Module\nProtected Module Tools\n" +
               Method("&h21", keep + "Private Sub Flush()") +
               Method("&h21", "Private Sub Reload()", comment + "\t\t  Helper()\n") +
               Method("&h21", "Private Sub Helper()") + Method("&h21", "Private Sub Stale()") +
               "\t#tag Property, Flags = &h0\n\t\t" + keep +
               "Cache As Dictionary\n\t#tag EndProperty\n" +
               "\t#tag Property, Flags = &h0\n\t\tSpare As Integer\n\t#tag EndProperty\n" +
               "End Module\n#tag EndModule\n";
    };
    for (const AnalysisMode mode : {AnalysisMode::Precise, AnalysisMode::Classic}) {
        const std::string label = mode == AnalysisMode::Precise ? "precise" : "classic";
        std::vector<std::string> unmarked =
            ListedNames({{"Tools.xojo_code", tools(false)}}, {.Mode = mode});
        const std::vector<std::string> marked =
            ListedNames({{"Tools.xojo_code", tools(true)}}, {.Mode = mode});
        std::erase_if(unmarked, [](const std::string& name) {
            return name == "Flush" || name == "Reload" || name == "Cache" || name == "Helper";
        });
        EXPECT_EQ(marked, unmarked) << label;
        EXPECT_NE(std::find(marked.begin(), marked.end(), "Stale"), marked.end()) << label;
        EXPECT_NE(std::find(marked.begin(), marked.end(), "Spare"), marked.end()) << label;
    }
    EXPECT_EQ(ListedNames({{"Tools.xojo_code", tools(false)}}, {.Mode = AnalysisMode::Precise}),
              (std::vector<std::string>{"Flush", "Reload", "Helper", "Stale", "Cache", "Spare"}));
}

// Writes down the names of the rows it is given.
class NameList final : public RunObserver {
public:
    std::vector<std::string> Names;

    void SetStatus(std::string_view /*text*/) override {}
    void SetProgress(double /*value*/) override {}
    bool Yield() override { return true; }
    void AddResultRow(const ResultRow& row) override { Names.push_back(row.Name); }
    void ShowMessage(std::string_view /*text*/) override {}
};

// Rows of every kind, as either analysis may give them: a marked declaration hides its rows at
// the tag line and at its own line; a kind not chosen is hidden, counted with the scope.
TEST(ScopedRun, KindsAndMarkersHideRowsOfEveryKind) {
    const std::string_view text =
        "#tag Class\nProtected Class Old // sweepwell: keep\n"                       // 1, 2
        "\t#tag Method, Flags = &h21\n\t\tAttributes( Keep ) Private Sub Flush()\n"  // 3, 4
        "\t\tEnd Sub\n\t#tag EndMethod\n"
        "\t#tag Method, Flags = &h21\n\t\tPrivate Sub Stale(x As Integer)\n"  // 7, 8
        "\t\tEnd Sub\n\t#tag EndMethod\nEnd Class\n#tag EndClass\n";
    const auto row = [](std::string type, std::string name, std::int64_t line) {
        ResultRow r;
        r.File = "Old.xojo_code";
        r.Path = "Lib/Old.xojo_code";
        r.Type = std::move(type);
        r.Name = std::move(name);
        r.Line = line;
        r.Access = "Private";
        return r;
    };
    const std::vector<ResultRow> rows = {
        row("Class", "Old", 1),    row("Class", "Old", 2),       row("Method", "Flush", 3),
        row("Method", "Flush", 4), row("Method", "Stale", 7),    row("Method", "Stale", 8),
        row("Parameter", "x", 8),  row("Constant", "kSpare", 9), row("Widget", "Odd", 9),
    };
    ScopeFilter scope({.Kinds = {RowKind::Class, RowKind::Method}});
    scope.NoteKept({"/p/Lib/Old.xojo_code", "Old.xojo_code", "Lib/Old.xojo_code"},
                   FindKeptMembers(text));
    NameList listed;
    ScopedObserver scoped(listed, scope);
    for (const ResultRow& r : rows) {
        scoped.AddResultRow(r);
        EXPECT_EQ(scope.Lists(r), r.Name == "Stale") << r.Type << " " << r.Name << ":" << r.Line;
    }
    EXPECT_EQ(listed.Names, (std::vector<std::string>{"Stale", "Stale"}));
    EXPECT_EQ(scoped.Hidden().KeepMarkers, 4U);
    EXPECT_EQ(scoped.Hidden().Scope, 3U);
    EXPECT_EQ(HiddenRowsText(scoped.Hidden()),
              "Not listed: 3 by the scope (report-exclude, ignore, kinds), 4 by keep markers.");
    // No choice lists every kind, known or not.
    const ScopeFilter all({});
    EXPECT_TRUE(all.Lists(rows[6]));
    EXPECT_TRUE(all.Lists(rows[8]));
}

}  // namespace
}  // namespace sweepwell
