/*
 * Runs one analysis on behalf of a front end, from the typed folder text to the closing summary.
 * RunAnalysis turns away unusable input before BeginRun, then puts a counting observer between the
 * analysis and the front end, so the row count comes from what was forwarded. Exceptions from the
 * analysis become a message, and EndRun still follows them.
 */
#include "AnalysisSession.h"

#include <exception>
#include <string>

#include "Text.h"

namespace sweepwell {

std::string RunSummary(std::size_t rowCount) {
    if (rowCount == 0) {
        return "Analysis complete. No unused items found.";
    }
    return "Analysis complete. Found " + std::to_string(rowCount) + " potential unused items.";
}

namespace {

// Counts the rows on their way to the front end, so the summary needs nothing from it.
class CountingObserver final : public RunObserver {
public:
    // Holds only a reference, so the front end must outlive this observer.
    explicit CountingObserver(AnalysisFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

    void SetStatus(std::string_view text) override { frontEnd_.SetStatus(text); }
    void SetProgress(double value) override { frontEnd_.SetProgress(value); }
    bool Yield() override { return frontEnd_.Yield(); }
    void AddResultRow(const ResultRow& row) override {
        frontEnd_.AddResultRow(row);
        // Counted after the front end took the row, so a row whose delivery throws is not
        // included.
        ++rows_;
    }
    void ShowMessage(std::string_view text) override { frontEnd_.ShowMessage(text); }

    [[nodiscard]] std::size_t Rows() const { return rows_; }

private:
    AnalysisFrontEnd& frontEnd_;
    std::size_t rows_ = 0;
};

// Rethrowing is how the type behind an exception_ptr is found. The second handler covers thrown
// values not derived from std::exception, which carry no text to show. error must not be null.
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
    // Trimming serves this test only: "   " is turned away as empty, while " proj" goes on with
    // its leading blank.
    if (Trim(pathText).empty()) {
        frontEnd.ShowMessage("Please select a XOJO project folder first.");
        return {SessionOutcome::EmptyPath, 0, {}};
    }
    // The folder is taken from the text as typed; blanks around it are part of the path.
    const std::string folder(pathText);
    if (fs.KindOf(folder) != EntryKind::Folder) {
        frontEnd.ShowMessage("The specified folder does not exist or is not a folder.");
        return {SessionOutcome::NotAFolder, 0, {}};
    }

    // Both early returns above come before this call, so the front end sees only their message,
    // with neither BeginRun nor EndRun.
    frontEnd.BeginRun();
    CountingObserver observer(frontEnd);
    SessionOutcome outcome = SessionOutcome::Completed;
    // Stays null unless showing the error message itself throws; it carries that second exception
    // past EndRun.
    std::exception_ptr reportFailure;
    try {
        switch (AnalyzeProject(fs, folder, observer, options)) {
            case RunEnd::Completed:
                break;
            case RunEnd::NoProjectFiles:
                outcome = SessionOutcome::NoProjectFiles;
                break;
            case RunEnd::Cancelled:
                return {SessionOutcome::Cancelled, observer.Rows(), {}};
        }
    } catch (...) {
        outcome = SessionOutcome::Failed;
        try {
            frontEnd.ShowMessage("Error during analysis: " + ErrorText(std::current_exception()));
        } catch (...) {
            // The window is put back in order first; the failure to report goes on afterwards.
            reportFailure = std::current_exception();
        }
    }
    // Reached after completion, an empty project or a failure, with the rows delivered so far; a
    // cancelled run has already returned without this call.
    frontEnd.EndRun(observer.Rows(), RunSummary(observer.Rows()));
    if (reportFailure) {
        std::rethrow_exception(reportFailure);
    }
    return {outcome, observer.Rows(), {}};
}

}  // namespace sweepwell
