/*
 * Builds the main window and shows the progress and results of an analysis started from it. The
 * constructor creates the menu bar and the controls, connects them, then applies the command line.
 * A folder comes from typing, browsing, a drop or a path option and ends up in txtFolderPath, from
 * which DoAnalysis takes it. DoAnalysis passes the window itself to RunAnalysis, which reports
 * through members such as BeginRun, AddResultRow and EndRun. Two flags are shared between them:
 * running_ keeps runs from nesting, and closed_ tells the run through Yield that the window was
 * closed.
 */
#include "winMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <limits>

#include "Anchoring.h"
#include "Dialogs.h"
#include "FolderDrop.h"
#include "InfoWindows.h"
#include "MainMenuBar.h"
#include "ReadCommandLine.h"
#include "ResultsExport.h"
#include "Text.h"

namespace {

// Both the first size of the content area and the size the control rectangles are written for:
// Browse ends at 680 + 80 = 760, which leaves a margin of 20.
constexpr QSize kContentSize(780, 600);
// The timer fires from the event loop, so a run asked for on the command line starts after the
// constructor has returned.
constexpr int kAutoRunDelayMs = 1000;

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The system font at 12 points of the layout's own unit, the device-independent pixel, so the
// texts fit the controls as they were laid out.
QFont ControlFont(bool bold) {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// Focus by click keeps the button out of the Tab order, and without a default button the Enter key
// presses none of them.
QPushButton* MakeButton(QWidget* parent, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setFont(ControlFont(true));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

// A read-only table whose four columns have the order in which AddResultRow fills its cells.
QTableWidget* MakeResultsList(QWidget* parent) {
    auto* list = new QTableWidget(0, 4, parent);
    list->setFont(ControlFont(false));
    list->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Type"),
                                     QStringLiteral("Name"), QStringLiteral("Status")});
    list->horizontalHeader()->setFont(ControlFont(false));
    list->verticalHeader()->hide();
    // Rows as high as their text needs, not the style's roomy default.
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(ControlFont(false)).height() + 8);
    QHeaderView* header = list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    // The last column takes what the three fixed widths leave: of 740 pixels, 200 + 200 + 150 are
    // set, so Status gets about 190 less the frame and scroll bar.
    header->setStretchLastSection(true);
    list->setColumnWidth(0, 200);
    list->setColumnWidth(1, 200);
    list->setColumnWidth(2, 150);
    list->setShowGrid(true);
    // With sorting on, the table could move a row as soon as one cell is set, and the index
    // AddResultRow still holds would point to another row.
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setDropIndicatorShown(false);
    // The viewport receives the drag events of a scroll area, so both refuse drops and the drag
    // passes on to the window.
    list->setAcceptDrops(false);
    list->viewport()->setAcceptDrops(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setWordWrap(false);
    list->setFocusPolicy(Qt::ClickFocus);
    return list;
}

}  // namespace

winMain::winMain(Dialogs& dialogs, const sweepwell::FileSystem& fileSystem,
                 const QString& commandLine)
    : dialogs_(dialogs), fileSystem_(fileSystem) {
    setWindowTitle(QStringLiteral("Sweepwell - XOJO Code Analyzer"));
    menuBar_ = new MainMenuBar(this);
    setMenuBar(menuBar_);
    setCentralWidget(new QWidget(this));
    // The sizes are those of the content area, below the menu bar.
    const int menuHeight = menuBar_->sizeHint().height();
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // With a menu bar 22 pixels high, for example, the window becomes 780 by 622 and the content
    // keeps its 600.
    resize(kContentSize.width(), kContentSize.height() + menuHeight);
    // Without a screen the pointer is null and the window stays where the platform puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
    // The order matters: Opening hides the progress bar and may set the folder text, so the
    // controls and their connections must exist by then.
    CreateControls();
    ConnectMenuHandlers();
    Opening(commandLine);
}

winMain::~winMain() = default;

void winMain::CreateControls() {
    QWidget* content = centralWidget();
    content->resize(kContentSize);
    auto* anchors = new AnchorLayout(*content, kContentSize);  // owned by content

    lblFolderPath = new QLabel(QStringLiteral("XOJO Project Folder:"), content);
    lblFolderPath->setFont(ControlFont(true));
    anchors->Add(*lblFolderPath, {20, 20, 150, 20}, {true, true, false, false});

    txtFolderPath = new QLineEdit(content);
    txtFolderPath->setFont(ControlFont(false));
    txtFolderPath->setPlaceholderText(
        QStringLiteral("Select or drag XOJO text project folder here"));
    // No length limit: Qt's default would cut a long path at 32767 characters.
    txtFolderPath->setMaxLength(std::numeric_limits<int>::max());
    // Drops go to the window, which takes folders only.
    txtFolderPath->setAcceptDrops(false);
    anchors->Add(*txtFolderPath, {180, 20, 480, 22}, {true, true, true, false});

    btnBrowse = MakeButton(content, QStringLiteral("Browse..."));
    anchors->Add(*btnBrowse, {680, 20, 80, 22}, {false, true, true, false});

    btnAnalyze = MakeButton(content, QStringLiteral("Analyze Project"));
    // Starts disabled to match the empty folder field, since textChanged is not emitted until the
    // text changes.
    btnAnalyze->setEnabled(false);
    anchors->Add(*btnAnalyze, {20, 60, 120, 30}, {true, true, false, false});

    pbProgress = new QProgressBar(content);
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    anchors->Add(*pbProgress, {160, 65, 600, 20}, {true, true, true, false});

    lstResults = MakeResultsList(content);
    anchors->Add(*lstResults, {20, 110, 740, 400}, {true, true, true, true});

    lblStatus = new QLabel(QStringLiteral("Ready to analyze XOJO project..."), content);
    lblStatus->setFont(ControlFont(true));
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors->Add(*lblStatus, {20, 530, 740, 20}, {true, false, true, true});

    btnExport = MakeButton(content, QStringLiteral("Export Results"));
    btnExport->setEnabled(false);
    anchors->Add(*btnExport, {640, 560, 120, 30}, {false, false, true, true});

    // The object names equal the member names, so findChild can reach a control by name.
    lblFolderPath->setObjectName(QStringLiteral("lblFolderPath"));
    txtFolderPath->setObjectName(QStringLiteral("txtFolderPath"));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnAnalyze->setObjectName(QStringLiteral("btnAnalyze"));
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnExport->setObjectName(QStringLiteral("btnExport"));

    // Connected once all controls exist, because the slot for the folder text uses btnAnalyze. A
    // later setText triggers it just as typing does.
    connect(txtFolderPath, &QLineEdit::textChanged, this, &winMain::txtFolderPath_TextChanged);
    connect(btnBrowse, &QPushButton::clicked, this, &winMain::btnBrowse_Pressed);
    connect(btnAnalyze, &QPushButton::clicked, this, &winMain::btnAnalyze_Pressed);
    connect(btnExport, &QPushButton::clicked, this, &winMain::btnExport_Pressed);
}

// A menu item that is not found is left unconnected. Passing the window as context ends the
// connections when it is destroyed.
void winMain::ConnectMenuHandlers() {
    if (QAction* about = menuBar_->FindItem(QStringLiteral("HelpAbout"))) {
        connect(about, &QAction::triggered, this, [] { ShowAboutWindow(); });
    }
    if (QAction* license = menuBar_->FindItem(QStringLiteral("HelpLicenseAgreement"))) {
        connect(license, &QAction::triggered, this, [] { ShowLicenseWindow(); });
    }
}

void winMain::Opening(const QString& commandLine) {
    setAcceptDrops(true);
    lstResults->setRowCount(0);
    // The bar is visible during a run: BeginRun shows it and EndRun hides it again.
    pbProgress->hide();
    if (QAction* edit = menuBar_->FindItem(QStringLiteral("EditMenu"))) {
        edit->setVisible(false);
    }
    // Whatever goes wrong with the command line, the window opens as usual.
    try {
        ReadCommandLine::CommandLineLoad(commandLine);
        ApplyCommandLineOptions();
    } catch (...) {
    }
}

// Goes through the arguments in order and skips those it does not know. The case of an option is
// ignored, so -AUTO works like --auto.
void winMain::ApplyCommandLineOptions() {
    for (const QString& argument : ReadCommandLine::args) {
        if (argument.startsWith(QLatin1String("-path="), Qt::CaseInsensitive) ||
            argument.startsWith(QLatin1String("--path="), Qt::CaseInsensitive)) {
            const QStringList parts = argument.split(u'=');
            if (parts.size() >= 2) {
                txtFolderPath->setText(parts.at(1));
                btnAnalyze->setEnabled(true);
            }
        } else if (argument.compare(QLatin1String("-auto"), Qt::CaseInsensitive) == 0 ||
                   argument.compare(QLatin1String("--auto"), Qt::CaseInsensitive) == 0) {
            // The folder text is read when the timer fires, so -auto may stand before -path. The
            // timer is dropped if the window is destroyed first.
            QTimer::singleShot(kAutoRunDelayMs, this, &winMain::DoAnalysis);
        }
    }
}

// Returns when the run has ended. Meanwhile Yield handles events, so a click or a timer can call
// this method again from inside the run, and running_ turns that call away.
void winMain::DoAnalysis() {
    // One run at a time, whoever asks: a late delayed call, or Analyze re-enabled by a drop.
    if (running_) {
        return;
    }
    running_ = true;
    // The destructor clears the flag on each way out, an exception included; otherwise one failed
    // run would block all later ones.
    struct RunningReset {
        bool& flag;
        ~RunningReset() { flag = false; }
    } reset{running_};
    // Kept apart from the text field, so that an export after the run still uses the folder the
    // rows came from, even if the text has changed since.
    runFolder_ = txtFolderPath->text().toStdString();
    sweepwell::RunAnalysis(fileSystem_, runFolder_, *this, {});
}

void winMain::SetStatus(std::string_view text) {
    lblStatus->setText(FromUtf8(text));
}

// Rounded to the nearest whole step, so 99.5 shows as 100. The bar's range is 0 to 100.
void winMain::SetProgress(double value) {
    pbProgress->setValue(static_cast<int>(std::lround(value)));
}

// Lets the window repaint and react during a run, then says whether to go on. Closing can happen
// inside processEvents, so closed_ is read again afterwards; once it is set, no more events are
// handled here.
bool winMain::Yield() {
    if (!closed_) {
        QCoreApplication::processEvents();
    }
    return !closed_;
}

// Appends at the end, so the rows keep the order in which the run reports them. The table takes
// ownership of the items.
void winMain::AddResultRow(const sweepwell::ResultRow& row) {
    const int index = lstResults->rowCount();
    lstResults->insertRow(index);
    const QString cells[] = {FromUtf8(row.File), FromUtf8(row.Type), FromUtf8(row.Name),
                             FromUtf8(row.Status)};
    for (int column = 0; column < 4; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // Replaces the default flags, which would also allow editing and dragging.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        lstResults->setItem(index, column, item);
    }
}

void winMain::ShowMessage(std::string_view text) {
    dialogs_.ShowMessage(this, FromUtf8(text));
}

void winMain::BeginRun() {
    lstResults->setRowCount(0);
    btnExport->setEnabled(false);
    pbProgress->show();
    pbProgress->setValue(0);
    ReadCommandLine::DisableAllControls(*this);
}

// All controls are enabled first and Export is set after that; in the other order a run with no
// rows would leave Export enabled.
void winMain::EndRun(std::size_t rowCount, std::string_view summary) {
    ReadCommandLine::EnableAllControls(*this);
    pbProgress->hide();
    btnExport->setEnabled(rowCount > 0);
    lblStatus->setText(FromUtf8(summary));
}

// The window may close in the middle of a run, from inside Yield. The flag makes that Yield return
// false.
void winMain::closeEvent(QCloseEvent* event) {
    closed_ = true;
    event->accept();
    emit Closing();
}

// Checks for a folder while the drag enters, so that other content is refused before it can be
// dropped.
void winMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && DroppedFolder(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void winMain::dropEvent(QDropEvent* event) {
    if (event->mimeData() != nullptr && DropObject(*event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Without a folder in the data, the text and the button stay as they are and the caller refuses
// the drop.
bool winMain::DropObject(const QMimeData& data) {
    const std::optional<QString> folder = DroppedFolder(data);
    if (!folder) {
        return false;
    }
    txtFolderPath->setText(*folder);
    // Needed besides setText, which emits no textChanged when the same folder is dropped again.
    btnAnalyze->setEnabled(true);
    return true;
}

void winMain::txtFolderPath_TextChanged() {
    // Trimmed as the run trims it, so Analyze is enabled exactly for the texts it accepts.
    btnAnalyze->setEnabled(!sweepwell::Trim(txtFolderPath->text().toStdString()).empty());
}

// A cancelled dialog gives no value and leaves the earlier folder in place.
void winMain::btnBrowse_Pressed() {
    const std::optional<QString> folder = dialogs_.ChooseFolder(
        this, QStringLiteral("Select XOJO Project Folder"),
        QStringLiteral("Choose the folder containing your XOJO text project files:"));
    if (!folder) {
        return;
    }
    txtFolderPath->setText(*folder);
    btnAnalyze->setEnabled(true);
}

void winMain::btnAnalyze_Pressed() {
    DoAnalysis();
}

// Exports the rows in the table with the folder of the last run, not the current text of the
// field.
void winMain::btnExport_Pressed() {
    ExportResults(*this, *lstResults, dialogs_, fileSystem_, runFolder_);
}
