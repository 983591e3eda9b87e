#pragma once

#include <QMainWindow>
#include <QString>
#include <string>

#include "UrlOpener.h"
#include "session/AnalysisSession.h"

class QLabel;
class QLineEdit;
class QMimeData;
class QProgressBar;
class QPushButton;

namespace sweepwell::shell {

class Dialogs;
class MainMenuBar;
class ResultsTable;

// The one working window: the folder field, the run with its progress, the results list and the
// export. It is the front end of the engine's analysis session.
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
    ResultsTable* lstResults_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* btnExport_ = nullptr;

    AnalysisMode mode_ = AnalysisMode::Classic;
    QString statusText_;           // the run's last status, shown while no row is selected
    std::string requestedFolder_;  // the path text of the run being started
    bool running_ = false;
    bool closed_ = false;
};

}  // namespace sweepwell::shell
