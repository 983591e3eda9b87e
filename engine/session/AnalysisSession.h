#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/ProjectFiles.h"
#include "run/AnalysisRun.h"
#include "run/RunOptions.h"

namespace sweepwell {

// A front end that shows an analysis: the window, or the command line.
class AnalysisFrontEnd : public RunObserver {
public:
    // The path passed the checks: clear the rows, disable export, show the progress at 0 and
    // disable every control.
    virtual void BeginRun() = 0;
    // The run ended, normally or with an error: enable every control, hide the progress, enable
    // export exactly when rowCount > 0 and show the summary.
    virtual void EndRun(std::size_t rowCount, std::string_view summary) = 0;
};

enum class SessionOutcome {
    EmptyPath,       // nothing started
    NotAFolder,      // nothing started
    NoProjectFiles,  // ended with no rows
    Failed,          // "Error during analysis: ..." was shown
    Cancelled,       // the front end went away during a yield; it was not touched again
    Completed,
};

struct SessionResult {
    SessionOutcome Outcome = SessionOutcome::Completed;
    std::size_t RowCount = 0;
    // Project files that could not be read: rows may be wrong, since their code was not seen.
    std::vector<UnreadFile> UnreadFiles;
    std::string Error;  // when Failed: what went wrong, as shown after "Error during analysis: "
    // Of the run: see RunResult.
    std::vector<std::string> Warnings;
    HiddenCounts Hidden;
};

// The summary of a run that listed rowCount rows: "Analysis complete. Found 3 potential unused
// items."
[[nodiscard]] std::string RunSummary(std::size_t rowCount);

// The one message a window shows after a run that could not read some files: how many, that
// the rows may be wrong, and the first ten with their reasons, then "and N more.".
[[nodiscard]] std::string UnreadFilesMessage(std::span<const UnreadFile> files);

// One sentence for a status line after such a run: "The rows may be wrong: 2 project files
// could not be read."
[[nodiscard]] std::string UnreadFilesNote(std::span<const UnreadFile> files);

// Checks the path text, runs the analysis under the run-wide error handler and reports the
// summary: the whole of an analysis as either front end starts it.
SessionResult RunAnalysis(const FileSystem& fs, std::string_view pathText,
                          AnalysisFrontEnd& frontEnd, const RunOptions& options = {});

}  // namespace sweepwell
