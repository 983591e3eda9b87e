#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CliFrontEnd.h"

namespace sweepwell::cli {
namespace {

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
    frontEnd.EndRun(1, "Analysis complete. Found 1 potential unused items.");
    EXPECT_EQ(frontEnd.Rows().size(), 1U);
    return out.str();
}

// The summary is the caller's: it knows what it lists and whether the run went well.
TEST(CliFrontEnd, WithoutTerminalWritesMessagesOnly) {
    EXPECT_EQ(PlayRun({.ShowProgress = false}), "Error during analysis: boom\n");
    EXPECT_EQ(PlayRun({.ShowProgress = false, .MessagePrefix = "sweepwell-cli: p: "}),
              "sweepwell-cli: p: Error during analysis: boom\n");
}

TEST(CliFrontEnd, ProgressLineIsRedrawnInPlaceAndClearedAtTheEnd) {
    const std::string out = PlayRun({.ShowProgress = true, .TerminalWidth = 60});
    EXPECT_NE(out.find("\r[####....................]  20%  Reading 2 code files..."),
              std::string::npos)
        << out;
    // The message stands on a line of its own: the progress line is wiped first.
    EXPECT_NE(out.find(" \rError during analysis: boom\n\r["), std::string::npos) << out;
    // At the end the line is blanked and the cursor put back where a summary may follow.
    ASSERT_GE(out.size(), 2U);
    EXPECT_EQ(out.substr(out.size() - 2), " \r");
}

TEST(CliFrontEnd, ProgressLineNeverWiderThanTheTerminal) {
    const std::string out = PlayRun({.ShowProgress = true, .TerminalWidth = 30});
    std::istringstream pieces(out);
    std::string piece;
    while (std::getline(pieces, piece, '\r')) {
        EXPECT_LE(piece.size(), 29U) << piece;
    }
}

}  // namespace
}  // namespace sweepwell::cli
