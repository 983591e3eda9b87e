/*
 * Drives analysis runs from a window and shows their rows. DoAnalysis hands the window itself to
 * RunAnalysis as its front end; the run reports back through BeginRun, AddResultRow, SetProgress,
 * Yield and EndRun, and AfterRun then settles labels, counts and notes by outcome. Yield processes
 * pending events, so clicks, keys, drops and closing can arrive in the middle of a run; running_,
 * cancelRequested_ and closed_ keep such nested calls in order. rowsMadeBy_ is set only once a run
 * has ended, and the analysis label and the counts depend on it.
 */
#include "MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <limits>
#include <utility>

#include "AnalysisModeSetting.h"
#include "AnchorLayout.h"
#include "Dialogs.h"
#include "FilterBar.h"
#include "FolderDrop.h"
#include "InfoWindows.h"
#include "MainMenuBar.h"
#include "ReadCommandLine.h"
#include "ResultRowText.h"
#include "ResultsExport.h"
#include "ResultsModel.h"
#include "ResultsTable.h"
#include "RowInspector.h"
#include "report/CodeExcerpt.h"
#include "scope/ProjectConfig.h"
#include "text/Text.h"

namespace sweepwell::shell {
namespace {

constexpr QSize kContentSize(780, 600);
constexpr int kAutoRunDelayMs = 1000;
const QString kSplitterKey = QStringLiteral("Window/ResultsSplitter");

// The system font at 12 points of the layout's own unit, the device-independent pixel, so the
// texts fit the controls as they were laid out.
QFont ControlFont(bool bold) {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// The Analysis menu's item for an analysis.
QString AnalysisItemName(AnalysisMode mode) {
    return mode == AnalysisMode::Precise ? QStringLiteral("AnalysisPrecise")
                                         : QStringLiteral("AnalysisClassic");
}

QPushButton* MakeButton(QWidget* parent, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setFont(ControlFont(true));
    button->setAutoDefault(false);
    button->setDefault(false);
    // Reachable by Tab and by click on every platform; some styles leave buttons out by default,
    // and the tab order set in CreateControls runs through them.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace

// The order of the calls matters. The menu bar comes first because its height enters the window
// size and its items are looked up later. CreateControls must precede ConnectMenuHandlers, which
// ends by writing to lblAnalysis_, and ConnectKeys, which connects to filterBar_. Opening comes
// last because it touches the list, the path field and the buttons.
MainWindow::MainWindow(Dialogs& dialogs, const FileSystem& fileSystem, const QString& commandLine,
                       UrlOpener openUrl)
    : dialogs_(dialogs),
      fileSystem_(fileSystem),
      openUrl_(std::move(openUrl)),
      mode_(RememberedAnalysisMode()),
      statusText_(QStringLiteral("Ready to analyze XOJO project...")) {
    setWindowTitle(QStringLiteral("Sweepwell - XOJO Code Analyzer"));
    menuBar_ = new MainMenuBar(this);
    setMenuBar(menuBar_);
    setCentralWidget(new QWidget(this));
    // The sizes are those of the content area, below the menu bar.
    const int menuHeight = menuBar_->sizeHint().height();
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // With a menu bar 22 pixels high, for example, the window becomes 780 by 622, which leaves 780
    // by 600 for the content.
    resize(kContentSize.width(), kContentSize.height() + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
    CreateControls();
    ConnectMenuHandlers();
    ConnectKeys();
    Opening(commandLine);
}

MainWindow::~MainWindow() = default;

// Places the controls in the coordinates of the 780 by 600 content area, then sets names and tab
// order. The connections come last, so the initial texts, sizes and restored splitter state set
// off none of the window's slots.
void MainWindow::CreateControls() {
    QWidget* content = centralWidget();
    content->resize(kContentSize);
    auto* anchors = new AnchorLayout(*content, kContentSize);  // owned by content

    lblFolderPath_ = new QLabel(QStringLiteral("XOJO Project Folder:"), content);
    lblFolderPath_->setFont(ControlFont(true));
    // Each entry gives x, y, width and height, then the edges the control holds on to: left, top,
    // right, bottom. Holding both left and right makes a control widen with the window, as the
    // path field does; holding only the right makes it move along, as Browse does.
    anchors->Add(*lblFolderPath_, {20, 20, 150, 20}, {true, true, false, false});

    txtFolderPath_ = new QLineEdit(content);
    txtFolderPath_->setFont(ControlFont(false));
    txtFolderPath_->setPlaceholderText(
        QStringLiteral("Select or drag XOJO text project folder here"));
    // No length limit: Qt's default would cut a long path at 32767 characters.
    txtFolderPath_->setMaxLength(std::numeric_limits<int>::max());
    // Drops go to the window, which takes folders only.
    txtFolderPath_->setAcceptDrops(false);
    anchors->Add(*txtFolderPath_, {180, 20, 480, 22}, {true, true, true, false});

    btnBrowse_ = MakeButton(content, QStringLiteral("Browse..."));
    anchors->Add(*btnBrowse_, {680, 20, 80, 22}, {false, true, true, false});

    btnAnalyze_ = MakeButton(content, QStringLiteral("Analyze Project"));
    btnAnalyze_->setEnabled(false);
    anchors->Add(*btnAnalyze_, {20, 60, 120, 30}, {true, true, false, false});

    pbProgress_ = new QProgressBar(content);
    pbProgress_->setRange(0, 100);
    pbProgress_->setValue(0);
    pbProgress_->setTextVisible(false);
    anchors->Add(*pbProgress_, {160, 65, 510, 20}, {true, true, true, false});

    btnCancel_ = MakeButton(content, QStringLiteral("Cancel"));
    btnCancel_->setToolTip(QStringLiteral("Stop the run (Esc)"));
    anchors->Add(*btnCancel_, {680, 60, 80, 30}, {false, true, true, false});

    lblAnalysis_ = new QLabel(content);
    lblAnalysis_->setFont(ControlFont(false));
    // Lies over the same strip as the progress bar (160 to 670) and Cancel (680 to 760).
    // ShowRunning shows either this label or those two, never both.
    anchors->Add(*lblAnalysis_, {160, 60, 600, 30}, {true, true, true, false});

    filterBar_ = new FilterBar(ControlFont(false), content);
    anchors->Add(*filterBar_, {20, 100, 740, 24}, {true, true, true, false});

    // The list above, the selected row's code below; the user's split is kept.
    splitResults_ = new QSplitter(Qt::Vertical, content);
    splitResults_->setChildrenCollapsible(false);
    lstResults_ = new ResultsTable(ControlFont(false), splitResults_);
    inspector_ = new RowInspector(splitResults_);
    inspector_->setFont(ControlFont(false));
    splitResults_->setStretchFactor(0, 3);
    splitResults_->setStretchFactor(1, 2);
    // The split for a first launch; the two heights add up to the 380 of the splitter's rectangle.
    // With nothing saved, restoreState gets an empty array, fails and leaves these sizes, so it
    // has to come second.
    splitResults_->setSizes({230, 150});
    splitResults_->restoreState(QSettings().value(kSplitterKey).toByteArray());
    anchors->Add(*splitResults_, {20, 132, 740, 380}, {true, true, true, true});

    lblStatus_ = new QLabel(statusText_, content);
    lblStatus_->setFont(ControlFont(true));
    lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors->Add(*lblStatus_, {20, 520, 740, 20}, {true, false, true, true});

    lblCounts_ = new QLabel(content);
    lblCounts_->setFont(ControlFont(false));
    lblCounts_->setWordWrap(true);
    lblCounts_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    anchors->Add(*lblCounts_, {20, 545, 610, 45}, {true, false, true, true});

    btnExport_ = MakeButton(content, QStringLiteral("Export Results"));
    btnExport_->setEnabled(false);
    anchors->Add(*btnExport_, {640, 560, 120, 30}, {false, false, true, true});

    lblFolderPath_->setObjectName(QStringLiteral("lblFolderPath"));
    txtFolderPath_->setObjectName(QStringLiteral("txtFolderPath"));
    btnBrowse_->setObjectName(QStringLiteral("btnBrowse"));
    btnAnalyze_->setObjectName(QStringLiteral("btnAnalyze"));
    pbProgress_->setObjectName(QStringLiteral("pbProgress"));
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    lblAnalysis_->setObjectName(QStringLiteral("lblAnalysis"));
    filterBar_->setObjectName(QStringLiteral("filterBar"));
    splitResults_->setObjectName(QStringLiteral("splitResults"));
    lstResults_->setObjectName(QStringLiteral("lstResults"));
    inspector_->setObjectName(QStringLiteral("txtInspector"));
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblCounts_->setObjectName(QStringLiteral("lblCounts"));
    btnExport_->setObjectName(QStringLiteral("btnExport"));

    // The keyboard's way through the window, top to bottom.
    QWidget::setTabOrder(txtFolderPath_, btnBrowse_);
    QWidget::setTabOrder(btnBrowse_, btnAnalyze_);
    QWidget::setTabOrder(btnAnalyze_, btnCancel_);
    QWidget::setTabOrder(btnCancel_, filterBar_);
    QWidget::setTabOrder(filterBar_, lstResults_);
    QWidget::setTabOrder(lstResults_, inspector_);
    QWidget::setTabOrder(inspector_, btnExport_);

    // textChanged also fires for setText, unlike textEdited, so a folder that is dropped, browsed
    // for or given on the command line goes through the same slot as typing.
    connect(txtFolderPath_, &QLineEdit::textChanged, this, &MainWindow::txtFolderPath_TextChanged);
    connect(btnBrowse_, &QPushButton::clicked, this, &MainWindow::btnBrowse_Pressed);
    connect(btnAnalyze_, &QPushButton::clicked, this, &MainWindow::btnAnalyze_Pressed);
    connect(btnExport_, &QPushButton::clicked, this, &MainWindow::btnExport_Pressed);
    connect(txtFolderPath_, &QLineEdit::returnPressed, this,
            &MainWindow::txtFolderPath_ReturnPressed);
    connect(lstResults_, &ResultsTable::FocusedRowChanged, this,
            &MainWindow::lstResults_FocusedRowChanged);
    connect(lstResults_, &ResultsTable::OpenRequested, this, &MainWindow::lstResults_OpenRequested);
    connect(btnCancel_, &QPushButton::clicked, this, &MainWindow::CancelRun);
    // A new filter changes how many rows show but not how many there are, so the counts text is
    // written again here.
    connect(filterBar_, &FilterBar::FilterChanged, this, [this] {
        lstResults_->ShowOnly(filterBar_->Filter());
        ShowCounts();
    });
    // The filter offers the kinds and projects of the rows there are.
    const ResultsModel& rows = lstResults_->Results();
    // Reads the model afresh at each call. Both signals below come after the model has changed, so
    // new rows are already counted, and a reset to no rows empties the choices.
    const auto offerChoices = [this] {
        const ResultsModel& results = lstResults_->Results();
        std::vector<std::string> kinds;
        for (const auto& [kind, count] : results.KindCounts()) {
            kinds.push_back(kind);
        }
        filterBar_->OfferChoices(kinds, {results.Projects().begin(), results.Projects().end()});
    };
    connect(&rows, &QAbstractItemModel::rowsInserted, this, offerChoices);
    connect(&rows, &QAbstractItemModel::modelReset, this, offerChoices);
    connect(splitResults_, &QSplitter::splitterMoved, this,
            [this] { QSettings().setValue(kSplitterKey, splitResults_->saveState()); });
}

void MainWindow::ConnectMenuHandlers() {
    if (QAction* about = menuBar_->FindItem(QStringLiteral("HelpAbout"))) {
        connect(about, &QAction::triggered, this, [] { ShowAboutWindow(); });
    }
    if (QAction* license = menuBar_->FindItem(QStringLiteral("HelpLicenseAgreement"))) {
        connect(license, &QAction::triggered, this, [] { ShowLicenseWindow(); });
    }
    for (const AnalysisMode mode : {AnalysisMode::Classic, AnalysisMode::Precise}) {
        if (QAction* item = menuBar_->FindItem(AnalysisItemName(mode))) {
            // triggered fires for the user's choice only, not for setChecked, so ShowMode can
            // check an item without coming back into ChooseMode. It also fires when the checked
            // item is chosen again, which is why ChooseMode tests for a change.
            connect(item, &QAction::triggered, this, [this, mode] { ChooseMode(mode); });
        }
    }
    ShowMode();
}

// The shortcuts work wherever the focus is in the window. Escape can stay connected all the time
// because CancelRun does nothing between runs.
void MainWindow::ConnectKeys() {
    auto* rerun = new QShortcut(this);
    rerun->setKeys({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    connect(rerun, &QShortcut::activated, this, &MainWindow::AnalyzeIfEnabled);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, filterBar_, &FilterBar::FocusText);
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, this, &MainWindow::CancelRun);
}

// Saves the choice and, when the listed rows came from the other analysis, starts a new run. With
// Classic rows listed, choosing Precise runs again. Before the first run rowsMadeBy_ is empty, so
// only the label changes. If Analyze was disabled at that switch, going back to Classic finds the
// rows already match and runs nothing.
void MainWindow::ChooseMode(AnalysisMode mode) {
    const bool changed = mode != mode_;
    mode_ = mode;
    RememberAnalysisMode(mode);
    ShowMode();
    // The rows shown were made by the other analysis: make them again with this one, once the
    // menu has closed.
    if (changed && rowsMadeBy_ && *rowsMadeBy_ != mode && !running_ && btnAnalyze_->isEnabled()) {
        // A zero delay queues the call for the event loop. AnalyzeIfEnabled tests the button again
        // at that point, since its state may have changed in between.
        QTimer::singleShot(0, this, &MainWindow::AnalyzeIfEnabled);
    }
}

void MainWindow::ShowMode() {
    if (QAction* item = menuBar_->FindItem(AnalysisItemName(mode_))) {
        // The action group is exclusive, so checking this item unchecks the other one.
        item->setChecked(true);
    }
    ShowAnalysisLabel();
}

// Takes the name from the menu item so both read alike, without the mnemonic mark: "&Code
// References (Precise)" becomes "Code References (Precise)". After a Classic run and a switch to
// Precise, the text names Classic as the maker of the rows and Precise as the analysis of the next
// run.
void MainWindow::ShowAnalysisLabel() {
    const auto name = [this](AnalysisMode mode) {
        const QAction* item = menuBar_->FindItem(AnalysisItemName(mode));
        return item == nullptr ? AnalysisModeName(mode) : QString(item->text()).remove(u'&');
    };
    if (!rowsMadeBy_) {
        lblAnalysis_->setText(QStringLiteral("Analysis: %1").arg(name(mode_)));
    } else if (*rowsMadeBy_ == mode_) {
        lblAnalysis_->setText(QStringLiteral("Rows made by %1").arg(name(mode_)));
    } else {
        lblAnalysis_->setText(QStringLiteral("Rows made by %1; the next run uses %2")
                                  .arg(name(*rowsMadeBy_), name(mode_)));
    }
}

void MainWindow::ShowRunning(bool running) {
    pbProgress_->setVisible(running);
    btnCancel_->setVisible(running);
    btnCancel_->setEnabled(running);
    lblAnalysis_->setVisible(!running);
    // The choices must stay locked during a run: AfterRun records mode_ as the analysis that made
    // the rows, which holds only if mode_ is still the one the run started with.
    for (const AnalysisMode mode : {AnalysisMode::Classic, AnalysisMode::Precise}) {
        if (QAction* item = menuBar_->FindItem(AnalysisItemName(mode))) {
            item->setEnabled(!running);
        }
    }
}

// Blank while rowsMadeBy_ is empty, so callers must set or reset rowsMadeBy_, and hiddenRows_ too,
// before they call this.
void MainWindow::ShowCounts() {
    if (!rowsMadeBy_) {
        lblCounts_->clear();
        return;
    }
    const ResultsModel& results = lstResults_->Results();
    lblCounts_->setText(CountsText({.Shown = static_cast<std::size_t>(lstResults_->ShownCount()),
                                    .Total = results.Rows().size(),
                                    .Kinds = results.KindCounts(),
                                    .Hidden = hiddenRows_}));
}

// Only raises a flag; the run learns of it when Yield returns false. The disabled button and the
// status show that the request was taken, and a second Escape changes nothing.
void MainWindow::CancelRun() {
    if (running_) {
        cancelRequested_ = true;
        btnCancel_->setEnabled(false);
        ShowStatus(QStringLiteral("Cancelling..."));
    }
}

RunOptions MainWindow::CurrentRunOptions() const {
    return RunOptions{.Mode = mode_};
}

void MainWindow::AnalyzeIfEnabled() {
    if (btnAnalyze_->isEnabled()) {
        DoAnalysis();
    }
}

void MainWindow::Opening(const QString& commandLine) {
    setAcceptDrops(true);
    lstResults_->Results().Reset({});
    ShowRunning(false);
    // Whatever goes wrong with the command line, the window opens as usual.
    try {
        // Has to come before ApplyCommandLineOptions, which reads its options from
        // ReadCommandLine::args.
        ReadCommandLine::CommandLineLoad(commandLine);
        ApplyCommandLineOptions();
    } catch (...) {
    }
}

void MainWindow::ApplyCommandLineOptions() {
    const ReadCommandLine::Options options = ReadCommandLine::ReadOptions(ReadCommandLine::args);
    if (options.Path) {
        // setText runs txtFolderPath_TextChanged, which disables Analyze for a blank text, so the
        // button must be enabled after it, not before.
        txtFolderPath_->setText(*options.Path);
        // Also for an empty value: the run then asks for a folder.
        btnAnalyze_->setEnabled(true);
    }
    if (options.Mode) {
        // For this launch only; the remembered choice stays.
        mode_ = *options.Mode;
        ShowMode();
    }
    for (int run = 0; run < options.AutoRuns; ++run) {
        // Calls DoAnalysis directly, so a disabled Analyze does not hold the run back. The timer
        // fires from the event loop, after the constructor has returned.
        QTimer::singleShot(kAutoRunDelayMs, this, &MainWindow::DoAnalysis);
    }
}

void MainWindow::DoAnalysis() {
    // One run at a time, whoever asks: a late delayed call, or Analyze re-enabled by a drop.
    if (running_) {
        return;
    }
    // Puts running_ back to false on every way out, including the return for bad settings and an
    // exception. It stays true through AfterRun, so nothing can start a second run while
    // AfterRun's message is open.
    const QScopedValueRollback<bool> running(running_, true);
    // A copy taken once: BeginRun labels the rows with this folder, whatever the field says later.
    requestedFolder_ = txtFolderPath_->text().toStdString();
    RunOptions options = CurrentRunOptions();
    // The project's own sweepwell.toml scopes the window's runs as it scopes the command line's;
    // its mode and format are the command line's defaults only.
    try {
        // Without a config the options keep their default scope. A ConfigError returns before
        // RunAnalysis is called, so the earlier rows, counts and label stay as they are.
        if (const std::optional<ProjectConfig> config = FindProjectConfig(requestedFolder_)) {
            options.Scope = config->Scope;
        }
    } catch (const ConfigError& error) {
        ShowMessage(std::string("The project's settings cannot be used: ") + error.what());
        return;
    }
    // A cancelled run leaves the flag set. Without this line the next run would be told to stop at
    // its first Yield.
    cancelRequested_ = false;
    const SessionResult result = RunAnalysis(fileSystem_, requestedFolder_, *this, options);
    // A window closed during the run gets no more labels, counts or message boxes.
    if (!closed_) {
        AfterRun(result);
    }
}

void MainWindow::AfterRun(const SessionResult& result) {
    // A refused path returns without touching anything: the earlier rows are still listed, and
    // rowsMadeBy_, unreadFiles_ and hiddenRows_ still describe them. A cancelled run clears the
    // list. The other three outcomes, a failed run among them, count as a run that ended.
    switch (result.Outcome) {
        case SessionOutcome::EmptyPath:
        case SessionOutcome::NotAFolder:
            return;
        case SessionOutcome::Cancelled:
            // The run left the window as it was mid-run: no partial rows pass for a result.
            lstResults_->Results().Reset(lstResults_->Results().Folder());
            ReadCommandLine::EnableAllControls(*this);
            ShowRunning(false);
            // Comes after EnableAllControls so that this line decides the button's state: with no
            // rows there is nothing to export.
            btnExport_->setEnabled(false);
            rowsMadeBy_.reset();
            unreadFiles_.clear();
            ShowAnalysisLabel();
            ShowCounts();
            ShowStatus(QStringLiteral("Analysis cancelled. No rows are listed."));
            return;
        case SessionOutcome::NoProjectFiles:
        case SessionOutcome::Failed:
        case SessionOutcome::Completed:
            break;
    }
    // Set before the calls below, because ShowAnalysisLabel and ShowCounts both read it.
    rowsMadeBy_ = mode_;
    unreadFiles_ = result.UnreadFiles;
    hiddenRows_ = result.Hidden;
    ShowAnalysisLabel();
    lstResults_->FitColumns();
    ShowCounts();
    if (!unreadFiles_.empty()) {
        // The status keeps saying so after the message is gone.
        ShowStatus(statusText_ + u' ' + FromUtf8(UnreadFilesNote(unreadFiles_)));
        ShowMessage(UnreadFilesMessage(unreadFiles_));
    }
}

void MainWindow::SetStatus(std::string_view text) {
    ShowStatus(FromUtf8(text));
}

// Keeps the text as well as showing it. lstResults_FocusedRowChanged writes a row's location to
// the label alone, so the kept text can return when no row is selected.
void MainWindow::ShowStatus(const QString& text) {
    statusText_ = text;
    lblStatus_->setText(text);
}

void MainWindow::SetProgress(double value) {
    // Rounds to the nearest whole step, so 49.6 shows as 50. The bar's range is 0 to 100, and
    // QProgressBar ignores a value outside it.
    pbProgress_->setValue(static_cast<int>(std::lround(value)));
}

// Shows the rows gathered since the last call, lets waiting events run, and only then reads the
// flags. A click on Cancel that is handled inside this very call therefore already makes it return
// false. Once the window is closed, the list is left alone and no more events are processed.
bool MainWindow::Yield() {
    if (!closed_) {
        lstResults_->Results().Flush();
        QCoreApplication::processEvents();
    }
    return !closed_ && !cancelRequested_;
}

void MainWindow::AddResultRow(const ResultRow& row) {
    lstResults_->Results().Append(row);
    // A run shows its rows at its yields and its end; a row from elsewhere shows at once.
    if (!running_) {
        lstResults_->Results().Flush();
    }
}

void MainWindow::ShowMessage(std::string_view text) {
    dialogs_.ShowMessage(this, FromUtf8(text));
}

// Clears what belongs to the earlier run before locking the controls. rowsMadeBy_ is reset ahead
// of ShowCounts so that the counts go blank.
void MainWindow::BeginRun() {
    // The path passed its checks: the rows to come are this folder's. A refused path leaves the
    // earlier rows with the folder they came from.
    lstResults_->Results().Reset(requestedFolder_);
    btnExport_->setEnabled(false);
    rowsMadeBy_.reset();
    ShowCounts();
    inspector_->ShowNothing();
    pbProgress_->setValue(0);
    // ShowRunning must follow this call, since it enables Cancel again. Cancel can take the focus
    // only once it is visible and enabled, so setFocus comes last.
    ReadCommandLine::DisableAllControls(*this);
    ShowRunning(true);
    btnCancel_->setFocus();
}

void MainWindow::EndRun(std::size_t rowCount, std::string_view summary) {
    // Brings in the rows appended since the last Yield, which would otherwise stay out of the
    // list.
    lstResults_->Results().Flush();
    ReadCommandLine::EnableAllControls(*this);
    ShowRunning(false);
    // After EnableAllControls, so that a run without rows leaves Export disabled.
    btnExport_->setEnabled(rowCount > 0);
    ShowStatus(FromUtf8(summary));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing may happen inside Yield's event processing. With the flag set, that Yield returns
    // false and DoAnalysis skips AfterRun.
    closed_ = true;
    event->accept();
    emit Closing();
}

// Qt sends no drop to a widget that ignored the drag's entry, so anything but a folder is turned
// away here.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && DroppedFolder(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (event->mimeData() != nullptr && DropObject(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

bool MainWindow::DropObject(const QMimeData& data) {
    const std::optional<QString> folder = DroppedFolder(data);
    if (!folder) {
        return false;
    }
    txtFolderPath_->setText(*folder);
    // setText emits nothing when the same folder is dropped again, so the button is enabled
    // directly rather than through the text slot.
    btnAnalyze_->setEnabled(true);
    return true;
}

void MainWindow::txtFolderPath_TextChanged() {
    // Trimmed as the run trims it, so Analyze is enabled exactly for the texts it accepts.
    btnAnalyze_->setEnabled(!Trim(txtFolderPath_->text().toStdString()).empty());
}

void MainWindow::txtFolderPath_ReturnPressed() {
    AnalyzeIfEnabled();
}

void MainWindow::btnBrowse_Pressed() {
    // The dialog starts in the folder named in the field, made absolute. A half-typed path or an
    // empty field is not a directory and passes an empty string instead.
    const QFileInfo named(txtFolderPath_->text());
    const std::optional<QString> folder = dialogs_.ChooseFolder(
        this, QStringLiteral("Select XOJO Project Folder"),
        QStringLiteral("Choose the folder containing your XOJO text project files:"),
        named.isDir() ? named.absoluteFilePath() : QString());
    if (!folder) {
        return;
    }
    txtFolderPath_->setText(*folder);
    btnAnalyze_->setEnabled(true);
}

void MainWindow::btnAnalyze_Pressed() {
    DoAnalysis();
}

// Exports all the rows of the run, including those the filter hides. The folder is the one stored
// with the rows, since the field may name another by now.
void MainWindow::btnExport_Pressed() {
    const ResultsModel& results = lstResults_->Results();
    ExportResults(
        *this,
        {.Rows = results.Rows(), .UnreadFiles = unreadFiles_, .PathPrefix = {}, .RunError = {}},
        dialogs_, fileSystem_, results.Folder());
}

void MainWindow::lstResults_FocusedRowChanged() {
    const std::optional<int> row = lstResults_->FocusedRow();
    // Writes to the label only; going through ShowStatus would overwrite the run's status that is
    // shown again when the selection goes away.
    lblStatus_->setText(row ? RowLocation(lstResults_->Results().Row(*row)) : statusText_);
    ShowInspected();
}

void MainWindow::ShowInspected() {
    const std::optional<int> index = lstResults_->FocusedRow();
    if (!index) {
        inspector_->ShowNothing();
        return;
    }
    const ResultsModel& results = lstResults_->Results();
    const ResultRow& row = results.Row(*index);
    // A row without a path is looked up by its file name. Either one is joined to the folder the
    // rows came from, not to the folder now in the field.
    const std::string& relative = row.Path.empty() ? row.File : row.Path;
    inspector_->ShowRow(
        row, ReadCodeExcerpt(fileSystem_, JoinPath(results.Folder(), relative), row.Line));
}

void MainWindow::lstResults_OpenRequested(const QUrl& url) {
    // The project may have changed since the run.
    if (!QFileInfo::exists(url.toLocalFile()) || !openUrl_(url)) {
        dialogs_.ShowMessage(
            this,
            QStringLiteral("Could not open %1.").arg(QDir::toNativeSeparators(url.toLocalFile())));
    }
}

}  // namespace sweepwell::shell
