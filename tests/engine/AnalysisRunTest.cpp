/*
 * Runs the whole analysis on small Xojo projects made up in a fake file system and checks what a
 * recording front end was told, and in which order. Helpers build the source text, RunAnalysis
 * takes it through scanning, reading, combining and testing, and the recorder keeps events, rows,
 * statuses and progress. The recorder can also cancel or throw at a chosen yield, so these tests
 * depend on how often each phase yields. Reading fills progress up to 40 percent and testing the
 * remaining 60. Event texts are compared literally, so a change of wording or pacing shows up
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "RecordingFrontEnd.h"
#include "run/AnalysisRun.h"
#include "session/AnalysisSession.h"

namespace sweepwell {
namespace {

using testing::FakeFileSystem;
using testing::RecordingFrontEnd;

// The body only beeps, so the method uses no other member of the project, and it counts as unused
// unless a test adds a call to it.
std::string PrivateMethod(const std::string& name) {
    return "\t#tag Method, Flags = &h21\n\t\tPrivate Sub " + name +
           "()\n\t\t  Beep\n\t\tEnd Sub\n\t#tag EndMethod\n\n";
}

std::string ClassFile(const std::string& className, const std::string& members) {
    return "#tag Class\nProtected Class " + className + "\n" + members +
           "End Class\n#tag EndClass\n";
}

TEST(AnalysisRun, ReportsAnUnusedPrivateMethodThroughEveryPhase) {
    FakeFileSystem fs;
    fs.AddFile("/p/Util.xojo_code", ClassFile("Util", PrivateMethod("Refresh")));
    RecordingFrontEnd frontEnd;
    const SessionResult result = RunAnalysis(fs, "/p", frontEnd);
    // With one file, reading goes straight to its full 40 percent, and the single item brings the
    // rest. The row is told before the progress that covers it, and a yield follows each progress
    // here.
    const std::vector<std::string> expected{
        "begin",
        "status: Scanning for code files...",
        "status: Reading 1 code files...",
        "progress 40.00",
        "yield",
        "status: Combining code files...",
        "status: Analyzing 1 code items...",
        "row Util.xojo_code,Method,Refresh,Unused (Private)",
        "progress 100.00",
        "yield",
        "end 1: Analysis complete. Found 1 potential unused items.",
    };
    EXPECT_EQ(frontEnd.Events, expected);
    EXPECT_EQ(result.Outcome, SessionOutcome::Completed);
    EXPECT_TRUE(result.UnreadFiles.empty());
    ASSERT_EQ(frontEnd.Rows.size(), 1u);
    EXPECT_EQ(frontEnd.Rows[0].Path, "Util.xojo_code");
    EXPECT_EQ(frontEnd.Rows[0].Line, 3);
}

TEST(AnalysisRun, ReportsMethodsBeforePropertiesEachInParseOrder) {
    FakeFileSystem fs;
    // The property is declared ahead of the methods in A and has public flags, so the expected
    // list shows both the reordering by kind and the other status text.
    const std::string balance =
        "\t#tag Property, Flags = &h0\n\t\tBalance As Double\n\t#tag EndProperty\n";
    fs.AddFile("/p/A.xojo_code",
               ClassFile("A", balance + PrivateMethod("FormatTotal") + PrivateMethod("Untitled")));
    // FormatTotal is declared in A as well, and this file names Untitled only in a comment.
    fs.AddFile("/p/Sub/B.xojo_code",
               ClassFile("B", PrivateMethod("FormatTotal") + "\t\t// Untitled()\n"));
    RecordingFrontEnd frontEnd;
    const SessionResult result = RunAnalysis(fs, "/p", frontEnd);
    std::vector<std::string> rows;
    for (const ResultRow& row : frontEnd.Rows) {
        rows.push_back(row.Path + " " + row.Type + " " + row.Name + " " + row.Status);
    }
    // "Untitled" is reported although the text calls it; the same name twice gives two rows.
    const std::vector<std::string> expected{
        "A.xojo_code Method FormatTotal Unused (Private)",
        "A.xojo_code Method Untitled Unused (Private)",
        "Sub/B.xojo_code Method FormatTotal Unused (Private)",
        "A.xojo_code Property Balance Unused (Public)",
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(result.RowCount, 4u);
    // The fourth status, after scanning, reading and combining. Three members in A and one in B
    // make the 4 items; the comment line in B adds none.
    EXPECT_EQ(frontEnd.Statuses[3], "Analyzing 4 code items...");
}

TEST(AnalysisRun, ReadingPhaseYieldsAfterEveryTenthFile) {
    FakeFileSystem fs;
    for (int i = 0; i < 25; ++i) {
        // Numbers from 100 to 124 have the same number of digits, so sorting the names as text
        // keeps them in counting order. A file with only a comment gives no items, so no later
        // phase adds progress.
        fs.AddFile("/p/F" + std::to_string(100 + i) + ".xojo_code", "' no declarations\n");
    }
    RecordingFrontEnd frontEnd;
    RunAnalysis(fs, "/p", frontEnd);
    // Each progress event stands for one file here, so the count at a yield tells after which file
    // it came.
    std::vector<std::size_t> yieldAfterFile;
    std::size_t files = 0;
    for (const std::string& event : frontEnd.Events) {
        if (event.starts_with("progress")) {
            ++files;
        } else if (event == "yield") {
            yieldAfterFile.push_back(files);
        }
    }
    // The first file yields too, then each tenth after it; the last file, the 25th, does not.
    EXPECT_EQ(yieldAfterFile, (std::vector<std::size_t>{1, 11, 21}));
    ASSERT_EQ(frontEnd.Progress.size(), 25u);
    // One file of 25 is worth 40 / 25 = 1.6 percent.
    EXPECT_DOUBLE_EQ(frontEnd.Progress.front(), 40.0 / 25.0);
    EXPECT_DOUBLE_EQ(frontEnd.Progress.back(), 40.0);
    EXPECT_EQ(frontEnd.Statuses.back(), "Analyzing 0 code items...");
    EXPECT_EQ(frontEnd.Events.back(), "end 0: Analysis complete. No unused items found.");
}

// The analysis never sees an unread file's code, so what that code uses may be listed: the
// session names each such file with the system's reason, for the front end to tell the user.
TEST(AnalysisSession, FilesThatCannotBeReadAreNamedAndTheRestIsAnalysed) {
    // B and D hold private methods nobody calls, so they would be listed if their files were read.
    // E comes after both, which shows that reading goes on past a failure.
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code", ClassFile("A", PrivateMethod("Tidy")));
    fs.AddFile("/p/B.xojo_code", ClassFile("B", PrivateMethod("Hidden")));
    fs.AddFile("/p/C/D.xojo_window", ClassFile("D", PrivateMethod("Unseen")));
    fs.AddFile("/p/E.xojo_code", ClassFile("E", PrivateMethod("Spare")));
    fs.MakeUnreadable("/p/B.xojo_code");
    fs.MakeUnreachable("/p/C/D.xojo_window");
    for (const AnalysisMode mode : {AnalysisMode::Classic, AnalysisMode::Precise}) {
        RecordingFrontEnd frontEnd;
        RunOptions options{mode};
        options.Scope.Kinds = {RowKind::Method, RowKind::Property};  // not the classes around them
        const SessionResult result = RunAnalysis(fs, "/p", frontEnd, options);
        EXPECT_EQ(result.Outcome, SessionOutcome::Completed);
        ASSERT_EQ(result.UnreadFiles.size(), 2U);
        // Unread files are named in the order of their paths, relative to the project folder.
        EXPECT_EQ(result.UnreadFiles[0].RelativePath, "B.xojo_code");
        EXPECT_EQ(result.UnreadFiles[0].Reason, "Permission denied");
        EXPECT_EQ(result.UnreadFiles[1].RelativePath, "C/D.xojo_window");
        std::vector<std::string> rows;
        for (const ResultRow& row : frontEnd.Rows) {
            rows.push_back(row.Path + " " + row.Name);
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"A.xojo_code Tidy", "E.xojo_code Spare"}));
        EXPECT_EQ(result.RowCount, 2U);
        // Reading still reports once per file found, read or not.
        EXPECT_EQ(frontEnd.Statuses[1], "Reading 4 code files...");
        // The fourth of four files completes the reading share, 4 / 4 * 40, although two of them
        // failed.
        EXPECT_EQ(frontEnd.Progress[3], 40.0);
        EXPECT_EQ(frontEnd.Events.back(),
                  "end 2: Analysis complete. Found 2 potential unused items.");
    }
}

TEST(AnalysisSession, AProjectOfOnlyUnreadableFilesStillRunsAndNamesThem) {
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code", ClassFile("A", PrivateMethod("Tidy")));
    fs.MakeUnreadable("/p/A.xojo_code");
    RecordingFrontEnd frontEnd;
    const SessionResult result = RunAnalysis(fs, "/p", frontEnd);
    // The file was found, so this is a completed run with no rows and not the outcome for a folder
    // without project files.
    EXPECT_EQ(result.Outcome, SessionOutcome::Completed);
    EXPECT_EQ(result.UnreadFiles.size(), 1U);
    EXPECT_EQ(result.RowCount, 0U);
}

// None of the 250 methods is called, so each gives a row, and the number of rows equals the number
// of items tested so far. The tests that stop midway count on this, and on the project being a
// single file with a single yield while reading.
FakeFileSystem ProjectWith250Methods() {
    std::string members;
    for (int i = 0; i < 250; ++i) {
        members += PrivateMethod("Step" + std::to_string(i));
    }
    FakeFileSystem fs;
    fs.AddFile("/p/Steps.xojo_code", ClassFile("Steps", members));
    return fs;
}

TEST(AnalysisRun, TestingPhaseUpdatesAndYieldsOncePerProgressStep) {
    const FakeFileSystem fs = ProjectWith250Methods();
    RecordingFrontEnd frontEnd;
    RunAnalysis(fs, "/p", frontEnd);
    EXPECT_EQ(frontEnd.Rows.size(), 250u);
    // 250 items reported in twos make 125 updates, and the one file adds the first.
    ASSERT_EQ(frontEnd.Progress.size(), 1u + 125u);  // one file, then every second item
    EXPECT_EQ(frontEnd.Yields, 1 + 125);
    // After two items: 40 + 2 / 250 * 60 = 40.48.
    EXPECT_DOUBLE_EQ(frontEnd.Progress[1], 40.0 + 2.0 / 250.0 * 60.0);
    EXPECT_DOUBLE_EQ(frontEnd.Progress.back(), 100.0);
}

// Forty classes that call into each other across files, each with one private method nobody
// calls: enough files for the workers to run ahead of the thread that reports, enough code for
// the precise analysis to resolve it in several batches (a long comment in each Go), and enough
// methods (a chain of 30 private steps in each class) for the classic one to test them in more
// than one batch.
FakeFileSystem ProjectOfCallingClasses() {
    FakeFileSystem fs;
    constexpr int kClasses = 40;
    constexpr int kSteps = 30;
    std::string filler;
    for (int line = 0; line < 40; ++line) {
        filler.append("\t\t  // what the next class does with it is its own business, not ours\n");
    }
    for (int i = 0; i < kClasses; ++i) {
        // Built by appending: GCC 12 warns falsely about a literal plus a temporary string.
        std::string name = "C";
        // Class C0 calls into C1, and so on to C39, whose next number is 40 % 40 = 0, which closes
        // the ring.
        name.append(std::to_string(i));
        // Go is public and starts the chain of its own class before it calls the next class, so
        // one entry into the ring uses each Go and each step.
        std::string members = "\t#tag Method, Flags = &h0\n\t\tSub Go()\n";
        members.append(filler)
            .append("\t\t  StepA0()\n\t\t  Dim c As New C")
            .append(std::to_string((i + 1) % kClasses))
            .append("\n\t\t  c.Go\n\t\tEnd Sub\n\t#tag EndMethod\n\n");
        for (int step = 0; step < kSteps; ++step) {
            std::string body = "\t#tag Method, Flags = &h21\n\t\tPrivate Sub StepA";
            body.append(std::to_string(step)).append("()\n");
            // StepA0 calls StepA1 and so on; StepA29 ends the chain, as there is no StepA30 to
            // call.
            if (step + 1 < kSteps) {
                body.append("\t\t  StepA").append(std::to_string(step + 1)).append("()\n");
            }
            members.append(body).append("\t\tEnd Sub\n\t#tag EndMethod\n\n");
        }
        if (i == 0) {
            // The framework starts the ring: without it, its methods only use one another.
            members.append(
                "\t#tag Event\n\t\tSub Opening()\n\t\t  Go\n\t\tEnd Sub\n\t#tag EndEvent\n");
        }
        // The files are spread over three folders, C4 going to F1 and C5 to F2, so the order of
        // the paths is not the order of the calls.
        std::string path = "/p/F";
        path.append(std::to_string(i % 3)).append("/").append(name).append(".xojo_code");
        fs.AddFile(path, ClassFile(name, members + PrivateMethod("Spare")));
    }
    return fs;
}

// One worker sets the reference, and its complete list of events must come out again with 2, 3 and
// 8 workers. Anything the front end hears in the order in which workers happen to finish would
// break this.
TEST(AnalysisSession, AnyNumberOfWorkersTellsTheFrontEndTheSameThings) {
    const FakeFileSystem fs = ProjectOfCallingClasses();
    for (const AnalysisMode mode : {AnalysisMode::Classic, AnalysisMode::Precise}) {
        SCOPED_TRACE(mode == AnalysisMode::Classic ? "classic" : "precise");
        RunOptions options{mode};
        options.Workers = 1;
        RecordingFrontEnd alone;
        RunAnalysis(fs, "/p", alone, options);
        // One Spare per class. Without this check, runs that list nothing could agree with one
        // another and pass.
        EXPECT_EQ(alone.Rows.size(), 40U);
        for (const std::size_t workers : {2U, 3U, 8U}) {
            options.Workers = workers;
            RecordingFrontEnd shared;
            RunAnalysis(fs, "/p", shared, options);
            EXPECT_EQ(shared.Events, alone.Events) << workers << " workers";
        }
    }
}

TEST(AnalysisSession, ClosingTheWindowWhileWorkersReadStopsTheRunCleanly) {
    const FakeFileSystem fs = ProjectOfCallingClasses();
    for (const AnalysisMode mode : {AnalysisMode::Classic, AnalysisMode::Precise}) {
        RunOptions options{mode};
        options.Workers = 4;
        RecordingFrontEnd frontEnd;
        // Reading yields after files 1 and 11, so the run stops with files still to read. No row
        // can have been told yet, and no "end" may follow the yield.
        frontEnd.CancelAtYield = 2;  // after the eleventh file
        EXPECT_EQ(RunAnalysis(fs, "/p", frontEnd, options).Outcome, SessionOutcome::Cancelled);
        EXPECT_EQ(frontEnd.Events.back(), "yield");
        EXPECT_TRUE(frontEnd.Rows.empty());
    }
}

TEST(AnalysisSession, RefusesABlankPathOrAMissingFolderWithoutStarting) {
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code");
    struct Case {
        const char* Path;
        SessionOutcome Outcome;
        const char* Message;
    };
    // Blanks matter only when there is nothing else: a path of spaces and tabs counts as empty,
    // while " /p " is looked up as it stands. A path to a file is refused like a missing folder.
    const Case cases[] = {
        {"", SessionOutcome::EmptyPath, "Please select a XOJO project folder first."},
        {" \t ", SessionOutcome::EmptyPath, "Please select a XOJO project folder first."},
        {"/missing", SessionOutcome::NotAFolder,
         "The specified folder does not exist or is not a folder."},
        {"/p/A.xojo_code", SessionOutcome::NotAFolder,
         "The specified folder does not exist or is not a folder."},
        {" /p ", SessionOutcome::NotAFolder,  // the blanks are part of the path
         "The specified folder does not exist or is not a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        RecordingFrontEnd frontEnd;
        EXPECT_EQ(RunAnalysis(fs, c.Path, frontEnd).Outcome, c.Outcome);
        // The message is the only event. A refused run has no "begin", so it must not send an
        // "end" either.
        EXPECT_EQ(frontEnd.Events, std::vector<std::string>{std::string("message: ") + c.Message});
    }
}

TEST(AnalysisSession, AFolderWithoutProjectFilesEndsWithTheEmptySummary) {
    FakeFileSystem fs;
    fs.AddFile("/p/Notes.txt");
    RecordingFrontEnd frontEnd;
    EXPECT_EQ(RunAnalysis(fs, "/p", frontEnd).Outcome, SessionOutcome::NoProjectFiles);
    // Unlike a refused path, this run has begun, so it must also end. Reading is not announced.
    const std::vector<std::string> expected{
        "begin", "status: Scanning for code files...",
        "message: No XOJO code files found in the selected folder.",
        "end 0: Analysis complete. No unused items found."};
    EXPECT_EQ(frontEnd.Events, expected);
}

TEST(AnalysisSession, AnErrorMidRunIsReportedAndTheRowsSoFarStay) {
    const FakeFileSystem fs = ProjectWith250Methods();
    RecordingFrontEnd frontEnd;
    // Yield 1 belongs to reading the only file, so yields 2 to 5 come after items 2, 4, 6 and 8.
    // The eight rows told by then are counted in the closing line.
    frontEnd.ThrowAtYield = 5;  // the fourth update of the testing phase, after eight items
    const SessionResult result = RunAnalysis(fs, "/p", frontEnd);
    EXPECT_EQ(result.Outcome, SessionOutcome::Failed);
    // The sizes are unsigned, so subtracting 2 from a shorter list would wrap around.
    ASSERT_GE(frontEnd.Events.size(), 2u);
    EXPECT_EQ(frontEnd.Events[frontEnd.Events.size() - 2], "message: Error during analysis: boom");
    EXPECT_EQ(frontEnd.Events.back(), "end 8: Analysis complete. Found 8 potential unused items.");
}

TEST(AnalysisSession, AFrontEndGoneDuringAYieldIsNotTouchedAgain) {
    const FakeFileSystem fs = ProjectWith250Methods();
    RecordingFrontEnd frontEnd;
    // The second yield is the first one of the testing phase here. The run stops there without an
    // "end", because the front end may no longer exist.
    frontEnd.CancelAtYield = 2;
    EXPECT_EQ(RunAnalysis(fs, "/p", frontEnd).Outcome, SessionOutcome::Cancelled);
    EXPECT_EQ(frontEnd.Events.back(), "yield");
}

TEST(AnalysisSession, AFailingErrorReportStillEndsTheRunThenPassesOn) {
    FakeFileSystem fs;
    // An empty folder makes the run show its message about missing code files, and showing it
    // throws. The front end must still get its "end" before the exception reaches the caller.
    fs.AddFolder("/p");
    RecordingFrontEnd frontEnd;
    frontEnd.ThrowOnMessage = true;
    EXPECT_THROW(RunAnalysis(fs, "/p", frontEnd), std::runtime_error);
    EXPECT_EQ(frontEnd.Events.back(), "end 0: Analysis complete. No unused items found.");
}

TEST(AnalysisSession, AFolderThatCannotBeListedEndsTheRunWithItsName) {
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code");
    fs.AddFile("/p/Locked/B.xojo_code");
    // A folder that cannot be listed fails the whole run, while an unreadable file is only named
    // in the result. Nobody could say which files are missing.
    fs.MakeUnlistable("/p/Locked");
    RecordingFrontEnd frontEnd;
    EXPECT_EQ(RunAnalysis(fs, "/p", frontEnd).Outcome, SessionOutcome::Failed);
    // The error comes just before the closing "end", and it names the folder by its full path.
    EXPECT_EQ(frontEnd.Events[frontEnd.Events.size() - 2],
              "message: Error during analysis: The folder \"/p/Locked\" cannot be listed: "
              "Permission denied");
}

}  // namespace
}  // namespace sweepwell
