// What a run tells the window beside its rows: why each is listed, in the words of the precise
// analysis's explanation, and how many rows the scope and keep markers kept back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakeFileSystem.h"
#include "RecordingFrontEnd.h"
#include "precise/WhyReport.h"
#include "session/AnalysisSession.h"
#include "session/WhyInFolder.h"

namespace sweepwell {
namespace {

using testing::FakeFileSystem;
using testing::RecordingFrontEnd;

const std::string kModule =
    "#tag Module\nProtected Module Lib\n"
    "\t#tag Method, Flags = &h21\n\t\tPrivate Sub Nobody()\n\t\tEnd Sub\n\t#tag EndMethod\n\n"
    "\t#tag Method, Flags = &h21\n\t\tPrivate Sub Countdown(n As Integer)\n"
    "\t\t  If n > 0 Then Countdown(n - 1)\n\t\tEnd Sub\n\t#tag EndMethod\n\n"
    "\t#tag Method, Flags = &h21\n\t\tPrivate Sub Kept()\n\t\t  // sweepwell: keep\n"
    "\t\tEnd Sub\n\t#tag EndMethod\n\n"
    "\t#tag Method, Flags = &h0\n\t\tSub Exposed()\n\t\tEnd Sub\n\t#tag EndMethod\n\n"
    "End Module\n#tag EndModule\n";

struct ReasonRun {
    SessionResult Result;
    std::map<std::string, std::string> Reasons;  // by row name
};

ReasonRun RunOn(AnalysisMode mode, ScopeRules scope = {}) {
    FakeFileSystem fs;
    fs.AddFile("/p/Lib.xojo_code", kModule);
    RecordingFrontEnd frontEnd;
    ReasonRun run;
    scope.Kinds = {RowKind::Method, RowKind::Property};  // not the module around them
    run.Result = RunAnalysis(fs, "/p", frontEnd, {.Mode = mode, .Scope = std::move(scope)});
    for (const ResultRow& row : frontEnd.Rows) {
        run.Reasons[row.Name] = row.Reason;
    }
    return run;
}

// The reason that follows "is listed as unused: " in the explanation of name.
std::string WhyWords(std::string_view name) {
    FakeFileSystem fs;
    fs.AddFile("/p/Lib.xojo_code", kModule);
    const precise::WhyReport report =
        ExplainMemberInFolder(fs, "/p", name, {.Kinds = {RowKind::Method, RowKind::Property}});
    const std::string line = report.Lines.at(0);
    const std::string marker = "is listed as unused: ";
    return line.substr(line.find(marker) + marker.size());
}

TEST(RowReason, PreciseRowsSayWhatTheExplanationSays) {
    const ReasonRun run = RunOn(AnalysisMode::Precise);
    ASSERT_EQ(run.Reasons.size(), 3U);  // Kept is marked to be kept
    EXPECT_EQ(run.Reasons.at("Nobody"), "no code refers to it");
    EXPECT_EQ(run.Reasons.at("Countdown"), "only its own body refers to it");
    for (const char* name : {"Nobody", "Countdown", "Exposed"}) {
        EXPECT_EQ(run.Reasons.at(name), WhyWords(name)) << name;
    }
}

TEST(RowReason, ClassicRowsSayTheyMatchTextPatterns) {
    const ReasonRun run = RunOn(AnalysisMode::Classic);
    ASSERT_FALSE(run.Reasons.empty());
    for (const auto& [name, reason] : run.Reasons) {
        EXPECT_NE(reason.find("text patterns"), std::string::npos) << name;
    }
}

TEST(RowReason, TheRunCountsTheRowsTheScopeAndKeepMarkersHid) {
    const ReasonRun plain = RunOn(AnalysisMode::Precise);
    EXPECT_EQ(plain.Result.Hidden.KeepMarkers, 1U);
    EXPECT_EQ(plain.Result.Hidden.Total(), 1U);
    const ReasonRun retained = RunOn(AnalysisMode::Precise, {.RetainPublic = true});
    EXPECT_EQ(retained.Result.Hidden.KeepMarkers, 1U);
    EXPECT_EQ(retained.Result.Hidden.RetainPublic, 1U);
    EXPECT_FALSE(retained.Reasons.contains("Exposed"));
}

}  // namespace
}  // namespace sweepwell
