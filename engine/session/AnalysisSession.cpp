/*
 * Runs one analysis for a front end, from the typed path to the closing summary. RunAnalysis
 * checks the path, announces the run and passes AnalyzeProject an observer that forwards
 * everything to the front end while counting rows. That count gives the summary and the result.
 * Errors thrown by the analysis become a Failed outcome, and apart from a cancelled run, a run
 * that began is closed with EndRun once the analysis is over.
 */
#include "session/AnalysisSession.h"

#include <exception>
#include <string>

#include "run/RunMessages.h"
#include "session/AnalyzeProject.h"
#include "text/Text.h"

namespace sweepwell {

std::string RunSummary(std::size_t rowCount) {
    if (rowCount == 0) {
        return "Analysis complete. No unused items found.";
    }
    return "Analysis complete. Found " + std::to_string(rowCount) + " potential unused items.";
}

std::string UnreadFilesMessage(std::span<const UnreadFile> files) {
    constexpr std::size_t kNamed = 10;
    std::string message = files.size() == 1
                              ? "1 project file could not be read"
                              : std::to_string(files.size()) + " project files could not be read";
    message += ", so the rows may be wrong: what their code uses was not seen.\n";
    for (std::size_t k = 0; k < files.size() && k < kNamed; ++k) {
        message += "\n" + files[k].RelativePath + ": " + files[k].Reason;
    }
    // With 12 unread files the first ten are listed, followed by "and 2 more.".
    if (files.size() > kNamed) {
        message += "\nand " + std::to_string(files.size() - kNamed) + " more.";
    }
    return message;
}

std::string UnreadFilesNote(std::span<const UnreadFile> files) {
    return "The rows may be wrong: " +
           (files.size() == 1 ? std::string("1 project file")
                              : std::to_string(files.size()) + " project files") +
           " could not be read.";
}

namespace {

// Counts the rows on their way to the front end, so the summary needs nothing from it.
class CountingObserver final : public RunObserver {
public:
    explicit CountingObserver(AnalysisFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

    void SetStatus(std::string_view text) override { frontEnd_.SetStatus(text); }
    void SetProgress(double value) override { frontEnd_.SetProgress(value); }
    bool Yield() override { return frontEnd_.Yield(); }
    void AddResultRow(const ResultRow& row) override {
        // Counted only after the front end has taken the row: if it throws, the row is not in the
        // total.
        frontEnd_.AddResultRow(row);
        ++rows_;
    }
    void ShowMessage(std::string_view text) override { frontEnd_.ShowMessage(text); }

    [[nodiscard]] std::size_t Rows() const { return rows_; }

private:
    AnalysisFrontEnd& frontEnd_;
    std::size_t rows_ = 0;
};

// An exception_ptr cannot be looked into directly, so the error is thrown again here and caught by
// type.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

SessionResult RunAnalysis(const FileSystem& fs, std::string_view pathText,
                          AnalysisFrontEnd& frontEnd, const RunOptions& options) {
    // Trimming serves this test alone: a path of blanks counts as empty.
    if (Trim(pathText).empty()) {
        frontEnd.ShowMessage(kNoFolderChosen);
        return {SessionOutcome::EmptyPath, 0, {}, {}, {}, {}};
    }
    // The folder is taken from the text as typed; blanks around it are part of the path.
    const std::string folder(pathText);
    if (fs.KindOf(folder) != EntryKind::Folder) {
        frontEnd.ShowMessage(kNotAFolder);
        return {SessionOutcome::NotAFolder, 0, {}, {}, {}, {}};
    }

    // Both refusals come before this call, so they return without an EndRun.
    frontEnd.BeginRun();
    CountingObserver observer(frontEnd);
    SessionResult result;
    std::exception_ptr reportFailure;
    try {
        RunResult run = AnalyzeProject(fs, folder, observer, options);
        // Taken over before the switch, so a cancelled run also reports its unread files and
        // warnings.
        result.UnreadFiles = std::move(run.UnreadFiles);
        result.Warnings = std::move(run.Warnings);
        result.Hidden = run.Hidden;
        switch (run.End) {
            case RunEnd::Completed:
                break;
            case RunEnd::NoProjectFiles:
                result.Outcome = SessionOutcome::NoProjectFiles;
                break;
            case RunEnd::Cancelled:
                result.Outcome = SessionOutcome::Cancelled;
                result.RowCount = observer.Rows();
                // Returns past EndRun, since a cancelled run means the front end is gone and must
                // not be called again.
                return result;
        }
    } catch (...) {
        result.Outcome = SessionOutcome::Failed;
        result.Error = ErrorText(std::current_exception());
        try {
            frontEnd.ShowMessage("Error during analysis: " + result.Error);
        } catch (...) {
            // The window is put back in order first; the failure to report goes on afterwards.
            reportFailure = std::current_exception();
        }
    }
    // Reached after a failure as well: rows delivered before the error stay listed and are counted
    // in the summary.
    result.RowCount = observer.Rows();
    frontEnd.EndRun(result.RowCount, RunSummary(result.RowCount));
    // Only when showing the error message itself threw: the caller then gets that exception
    // instead of a result.
    if (reportFailure) {
        std::rethrow_exception(reportFailure);
    }
    return result;
}

}  // namespace sweepwell
