#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "UrlOpener.h"
#include "session/AnalysisSession.h"

class QLabel;
class QLineEdit;
class QMimeData;
class QProgressBar;
class QPushButton;
class QSplitter;

namespace sweepwell::shell {

class Dialogs;
class FilterBar;
class MainMenuBar;
class ResultsTable;
class RowInspector;

// The one working window: the folder field, the run with its progress and Cancel, the filter,
// the results list with the inspector of the selected row, and the export. It is the front end
// of the engine's analysis session, and wires its parts together.
class MainWindow : public QMainWindow, public AnalysisFrontEnd {
    Q_OBJECT

public:
    // commandLine is the whole command line as one string, program path first; the window
    // applies its options when it opens. fileSystem is where runs look for the project; openUrl
    // opens a listed row's file or folder.
    MainWindow(Dialogs& dialogs, const FileSystem& fileSystem, const QString& commandLine,
               UrlOpener openUrl = OpenWithDesktop);
    ~MainWindow() override;

    // Starts a run on the path field's folder, scoped by the folder's sweepwell.toml when it has
    // one; returns at once while a run is in progress.
    void DoAnalysis();
    // The analysis the next run uses.
    [[nodiscard]] AnalysisMode Mode() const { return mode_; }
    // Asks the run in progress to stop at its next yield; its rows are then dropped.
    void CancelRun();

    [[nodiscard]] MainMenuBar& MenuBar() const { return *menuBar_; }

    // The run's view of the window.
    void SetStatus(std::string_view text) override;
    void SetProgress(double value) override;
    [[nodiscard]] bool Yield() override;
    void AddResultRow(const ResultRow& row) override;
    void ShowMessage(std::string_view text) override;
    void BeginRun() override;
    void EndRun(std::size_t rowCount, std::string_view summary) override;

signals:
    // The window was closed: the application ends.
    void Closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void Opening(const QString& commandLine);
    void ApplyCommandLineOptions();
    void ConnectMenuHandlers();
    void ConnectKeys();
    // The user's choice of analysis, remembered for the next launch.
    void ChooseMode(AnalysisMode mode);
    void ShowMode();
    // Everything besides the folder that decides what a run does.
    [[nodiscard]] RunOptions CurrentRunOptions() const;
    // What the keyboard starts: a run, when Analyze could start one.
    void AnalyzeIfEnabled();
    void ShowStatus(const QString& text);
    // The run's controls: Cancel and the progress while one runs, the analysis label otherwise;
    // the Analysis menu's choices only between runs.
    void ShowRunning(bool running);
    // Names the analysis that made the rows shown, and the next run's when it differs.
    void ShowAnalysisLabel();
    // How many rows show, of how many, by kind, and what the scope hid.
    void ShowCounts();
    void AfterRun(const SessionResult& result);
    void ShowInspected();

    void txtFolderPath_TextChanged();
    void txtFolderPath_ReturnPressed();
    void btnBrowse_Pressed();
    void btnAnalyze_Pressed();
    void btnExport_Pressed();
    void lstResults_FocusedRowChanged();
    void lstResults_OpenRequested(const QUrl& url);
    // A folder dropped anywhere on the window names the project; false when refused.
    bool DropObject(const QMimeData& data);

    Dialogs& dialogs_;
    const FileSystem& fileSystem_;
    UrlOpener openUrl_;
    MainMenuBar* menuBar_ = nullptr;

    QLabel* lblFolderPath_ = nullptr;
    QLineEdit* txtFolderPath_ = nullptr;
    QPushButton* btnBrowse_ = nullptr;
    QPushButton* btnAnalyze_ = nullptr;
    QProgressBar* pbProgress_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QLabel* lblAnalysis_ = nullptr;
    FilterBar* filterBar_ = nullptr;
    QSplitter* splitResults_ = nullptr;
    ResultsTable* lstResults_ = nullptr;
    RowInspector* inspector_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblCounts_ = nullptr;
    QPushButton* btnExport_ = nullptr;

    AnalysisMode mode_ = AnalysisMode::Precise;
    std::optional<AnalysisMode> rowsMadeBy_;  // the analysis of the last run that ended
    std::vector<UnreadFile> unreadFiles_;     // the last run's
    HiddenCounts hiddenRows_;                 // the last run's
    bool cancelRequested_ = false;
    QString statusText_;           // the run's last status, shown while no row is selected
    std::string requestedFolder_;  // the path text of the run being started
    bool running_ = false;
    bool closed_ = false;
};

}  // namespace sweepwell::shell
