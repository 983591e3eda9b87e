#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CliFrontEnd.h"

namespace sweepwell::cli {
namespace {

constexpr std::string_view kSummary = "Analysis complete. Found 1 potential unused items.";

// Plays a short run with one message in the middle, as the analysis reports it.
std::string PlayRun(FrontEndSettings settings) {
    std::ostringstream out;
    CliFrontEnd frontEnd(out, settings);
    frontEnd.BeginRun();
    frontEnd.SetStatus("Scanning for code files...");
    frontEnd.SetStatus("Reading 2 code files...");
    frontEnd.SetProgress(20.0);
    EXPECT_TRUE(frontEnd.Yield());
    frontEnd.ShowMessage("Error during analysis: boom");
    frontEnd.SetProgress(40.0);
    frontEnd.AddResultRow({});
    frontEnd.EndRun(1, kSummary);
    EXPECT_EQ(frontEnd.Rows().size(), 1U);
    return out.str();
}

TEST(CliFrontEnd, WithoutTerminalWritesMessagesAndSummaryOnly) {
    EXPECT_EQ(PlayRun({.ShowProgress = false, .ShowSummary = true}),
              "Error during analysis: boom\nAnalysis complete. Found 1 potential unused items.\n");
    EXPECT_EQ(PlayRun({.ShowProgress = false, .ShowSummary = false}),
              "Error during analysis: boom\n");
}

TEST(CliFrontEnd, ProgressLineIsRedrawnInPlaceAndClearedBeforeTheSummary) {
    const std::string out =
        PlayRun({.ShowProgress = true, .ShowSummary = true, .TerminalWidth = 60});
    EXPECT_NE(out.find("\r[####....................]  20%  Reading 2 code files..."),
              std::string::npos)
        << out;
    // The message stands on a line of its own: the progress line is wiped first.
    EXPECT_NE(out.find(" \rError during analysis: boom\n\r["), std::string::npos) << out;
    // At the end the line is blanked and the cursor put back before the summary.
    const std::string tail = std::string("\r") + std::string(kSummary) + "\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(out[out.size() - tail.size() - 1], ' ');
}

TEST(CliFrontEnd, ProgressLineNeverWiderThanTheTerminal) {
    const std::string out =
        PlayRun({.ShowProgress = true, .ShowSummary = false, .TerminalWidth = 30});
    std::istringstream pieces(out);
    std::string piece;
    while (std::getline(pieces, piece, '\r')) {
        EXPECT_LE(piece.size(), 29U) << piece;
    }
}

}  // namespace
}  // namespace sweepwell::cli
