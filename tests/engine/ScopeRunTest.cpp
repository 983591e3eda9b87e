// The scope at work in whole runs of both analyses: the same project with and without each
// setting, and with and without keep markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "RecordingFrontEnd.h"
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

std::vector<std::string> ListedNames(const Project& project, const RunOptions& options) {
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

// Markers hide the members that carry them and change nothing else: the code of a kept member
// uses what it uses, with or without the marker.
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
            return name == "Flush" || name == "Reload" || name == "Cache";
        });
        EXPECT_EQ(marked, unmarked) << label;
        EXPECT_NE(std::find(marked.begin(), marked.end(), "Stale"), marked.end()) << label;
        EXPECT_NE(std::find(marked.begin(), marked.end(), "Spare"), marked.end()) << label;
    }
    EXPECT_EQ(ListedNames({{"Tools.xojo_code", tools(false)}}, {.Mode = AnalysisMode::Precise}),
              (std::vector<std::string>{"Flush", "Reload", "Stale", "Cache", "Spare"}));
}

}  // namespace
}  // namespace sweepwell
