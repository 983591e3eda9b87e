// A run as the window shows it: what it sees during the run, the rows and the summary, the
// checks before a run, a failure in the middle, and the two ways a run may be interrupted (a
// second start, the window closing).

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "MainWindow.h"
#include "ShellTestSupport.h"

namespace {

using sweepwell::shell::MainWindow;

// The window with a recorder in front of the run's calls; hooks let a test act during a yield.
class ProbedWindow final : public MainWindow {
public:
    using MainWindow::MainWindow;

    void SetStatus(std::string_view text) override {
        // Built with the view's length, because a string_view need not end in a null character.
        Statuses.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        MainWindow::SetStatus(text);
    }
    void SetProgress(double value) override {
        Progress.push_back(value);
        MainWindow::SetProgress(value);
    }
    // The hook runs inside the run and before the window's own yield. What it throws goes straight
    // to the run's code, and what it does to the window, such as closing it, is already done when
    // the base class decides what to return.
    bool Yield() override {
        ++Yields;
        if (OnYield) {
            OnYield();
        }
        return MainWindow::Yield();
    }
    // Counting here separates a start that was refused by the checks, which leaves 0, from a run
    // that began and then found nothing.
    void BeginRun() override {
        ++BeginRuns;
        MainWindow::BeginRun();
    }
    void EndRun(std::size_t rowCount, std::string_view summary) override {
        ++EndRuns;
        MainWindow::EndRun(rowCount, summary);
    }
    void ShowMessage(std::string_view text) override {
        const auto* bar = Control<QProgressBar>("pbProgress");
        // Read before the message is passed on, so it is the state the user sees behind the
        // message. isVisible is also false for a window that was never shown, which gives -1 as
        // well.
        BarAtMessage.push_back(bar->isVisible() ? bar->value() : -1);
        MainWindow::ShowMessage(text);
    }

    template <typename T>
    T* Control(const char* name) const {
        return FindControl<T>(*this, QString::fromLatin1(name));
    }

    // Texts that came through SetStatus, in order. The closing summary is not among them: it
    // reaches the label through EndRun.
    QStringList Statuses;
    std::vector<double> Progress;
    int Yields = 0;
    int BeginRuns = 0;
    int EndRuns = 0;
    // The progress bar's value when each message came; -1 while it was hidden.
    std::vector<int> BarAtMessage;
    // May stay empty, and Yield then skips it; calling an empty std::function would throw. Hooks
    // capture a test's locals by reference, so they must not run after that test has returned.
    std::function<void()> OnYield;
};

// The list's rows as shown, top to bottom: their first four cells, the export's.
QList<QStringList> Rows(const QTableView& list) {
    const QAbstractItemModel& model = *list.model();
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column) {
            cells.append(model.index(row, column).data().toString());
        }
        rows.append(cells);
    }
    return rows;
}

// With false it asks whether each control is disabled, which is more than "not all are enabled":
// one control in the wrong state is enough to fail. Each name in kControlNames must exist in the
// window, as the result of findChild is used directly.
bool AllControlsEnabled(const QWidget& window, bool enabled) {
    for (const QString& name : kControlNames) {
        if (window.findChild<QWidget*>(name)->isEnabled() != enabled) {
            return false;
        }
    }
    return true;
}

// The disk, except that files whose own name is in Refused cannot be read.
class RefusingFileSystem final : public sweepwell::FileSystem {
public:
    // Bare file names, not paths: "MainWindow.xojo_window" refuses that file in whichever folder
    // it lies.
    QStringList Refused;

    sweepwell::EntryKind KindOf(const std::string& path) const override {
        return disk_->KindOf(path);
    }
    std::unique_ptr<sweepwell::Folder> OpenFolder(const std::string& path) const override {
        return disk_->OpenFolder(path);
    }
    std::string Resolve(const std::string& path) const override { return disk_->Resolve(path); }
    std::optional<sweepwell::FileIdentity> IdentityOf(const std::string& path) const override {
        return disk_->IdentityOf(path);
    }
    sweepwell::FileContent ReadAll(const std::string& path) const override {
        // Only reading fails. Folders still list the file and KindOf still knows it, so a run
        // finds it, tries to read it and gets no text but a reason, which ends up in the message
        // to the user.
        if (Refused.contains(QString::fromStdString(sweepwell::BaseName(path)))) {
            return {std::nullopt, "Permission denied"};
        }
        return disk_->ReadAll(path);
    }

private:
    std::unique_ptr<sweepwell::FileSystem> disk_ = sweepwell::MakeDiskFileSystem();
};

// The rows expected from WriteSmallProject, in the run's order: FormatTotal is found before
// Counter. The failure test relies on that order to stop between the two.
const QStringList kUnusedFormatTotal = {"Helpers.xojo_code", "Method", "FormatTotal",
                                        "Unused (Private)"};
const QStringList kUnusedCounter = {"Helpers.xojo_code", "Property", "Counter", "Unused (Public)"};

}  // namespace

// Each test gets a fresh ProbedWindow on a project that is written once and shared. A run happens
// wholly inside the click or the DoAnalysis call that starts it, so tests check results right
// after the call and use OnYield to act in the middle. What the window showed is read from its
// controls, and what the run asked of it from the recorder's lists and counters.
class RunTests : public QObject {
    Q_OBJECT

private:
    TemporarySettings settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    // Declared after dialogs_ and fs_, which it is given by init, so that it goes first on
    // destruction too.
    std::unique_ptr<ProbedWindow> window_;
    QTemporaryDir project_;

    // Returns when the run is over, refused or abandoned; nothing is left to wait for.
    void Analyze(const QString& path) {
        window_->Control<QLineEdit>("txtFolderPath")->setText(path);
        QTest::mouseClick(window_->Control<QPushButton>("btnAnalyze"), Qt::LeftButton);
    }

    // Rows left by an earlier run, which the checks before a run must keep.
    void SeedRow() {
        // Uses the calls a run makes, but without BeginRun and EndRun, so both counters stay at 0
        // and Export stays disabled. The status set here is also recorded in Statuses.
        sweepwell::ResultRow row;
        row.File = "Old.xojo_code";
        row.Type = "Method";
        row.Name = "Old";
        row.Status = "Unused (Private)";
        window_->AddResultRow(row);
        window_->SetProgress(100);
        window_->SetStatus("Analysis complete. Found 1 potential unused items.");
    }

private slots:
    void initTestCase() { WriteSmallProject(project_.path()); }

    void init() {
        dialogs_ = FakeDialogs();
        // The run's phases and rows here are the classic analysis's.
        window_ = std::make_unique<ProbedWindow>(dialogs_, *fs_,
                                                 QStringLiteral("sweepwell -mode=classic"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void wholeRunShowsPhasesRowsAndSummary() {
        // These start as true and are joined with each yield's state, so a single wrong yield
        // leaves them false. Without yields they would stay true, which is why the number of
        // yields is checked as well.
        bool disabledDuringRun = true;
        bool barShownDuringRun = true;
        std::vector<int> barAtYields;
        window_->OnYield = [&] {
            const auto* bar = window_->Control<QProgressBar>("pbProgress");
            disabledDuringRun = disabledDuringRun && AllControlsEnabled(*window_, false);
            barShownDuringRun = barShownDuringRun && bar->isVisible();
            barAtYields.push_back(bar->value());
        };
        Analyze(project_.path());

        QCOMPARE(window_->Statuses,
                 QStringList({"Scanning for code files...", "Reading 2 code files...",
                              "Combining code files...", "Analyzing 4 code items..."}));
        // Two files bring the bar to 40 in steps of 20, and four items share the remaining 60 in
        // steps of 15: 55, 70, 85, 100. Another file or item in the small project changes these
        // numbers.
        QCOMPARE(window_->Progress, std::vector<double>({20, 40, 55, 70, 85, 100}));
        // Once after the first file, then once per item.
        QCOMPARE(window_->Yields, 5);
        // What the screen shows at each yield.
        QCOMPARE(barAtYields, std::vector<int>({20, 55, 70, 85, 100}));
        QVERIFY(disabledDuringRun);
        QVERIFY(barShownDuringRun);

        QCOMPARE(Rows(*window_->Control<QTableView>("lstResults")),
                 QList<QStringList>({kUnusedFormatTotal, kUnusedCounter}));
        QCOMPARE(window_->Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Analysis complete. Found 2 potential unused items."));
        QVERIFY(AllControlsEnabled(*window_, true));
        QVERIFY(window_->Control<QProgressBar>("pbProgress")->isHidden());
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    // The folder's sweepwell.toml scopes the run; a file that cannot be used stops it with the
    // file's own reason, before anything changes.
    void projectSettingsScopeTheRun() {
        const QByteArray settings[] = {"ignore = [\"FormatTotal\"]\n", "ignroe = []\n"};
        WriteFile(project_.path(), QStringLiteral("sweepwell.toml"), settings[0]);
        Analyze(project_.path());
        QCOMPARE(Rows(*window_->Control<QTableView>("lstResults")),
                 QList<QStringList>({kUnusedCounter}));

        WriteFile(project_.path(), QStringLiteral("sweepwell.toml"), settings[1]);
        Analyze(project_.path());
        // Removed before the checks: a failed check returns at once, and the bad settings would
        // then stop the runs of later tests on the same folder.
        QFile::remove(QDir(project_.path()).filePath(QStringLiteral("sweepwell.toml")));
        // The 1 is the first run. The second stopped before BeginRun, so the first run's row is
        // still listed below.
        QCOMPARE(window_->BeginRuns, 1);
        QCOMPARE(dialogs_.Messages.size(), 1);
        // Only the start and the end of the file's name with its line are compared, because the
        // temporary folder's path differs from run to run.
        QVERIFY2(dialogs_.Messages[0].startsWith(
                     QStringLiteral("The project's settings cannot be used: ")) &&
                     dialogs_.Messages[0].contains(QStringLiteral("sweepwell.toml:1")),
                 qPrintable(dialogs_.Messages[0]));
        QCOMPARE(Rows(*window_->Control<QTableView>("lstResults")),
                 QList<QStringList>({kUnusedCounter}));
    }

    // A file that cannot be read is named after the run, in one message, with the rows of the
    // files that could be read.
    void unreadFilesAreNamedAfterTheRun() {
        // Declared before the window that uses it, so it is destroyed after it. The window from
        // init is left alone in this test.
        RefusingFileSystem fs;
        fs.Refused = {QStringLiteral("MainWindow.xojo_window")};
        ProbedWindow window(dialogs_, fs, QStringLiteral("sweepwell -mode=classic"));
        window.Control<QLineEdit>("txtFolderPath")->setText(project_.path());
        // Called directly, as this window is never shown and gets no mouse events.
        window.DoAnalysis();
        QCOMPARE(dialogs_.Messages,
                 QStringList({"1 project file could not be read, so the rows may be wrong: what "
                              "their code uses was not seen.\n\nMainWindow.xojo_window: "
                              "Permission denied"}));
        // Without the window's code, Limit looks unused too.
        QCOMPARE(
            Rows(*window.Control<QTableView>("lstResults")),
            QList<QStringList>({kUnusedFormatTotal,
                                kUnusedCounter,
                                {"Helpers.xojo_code", "Property", "Limit", "Unused (Public)"}}));
        QVERIFY(AllControlsEnabled(window, true));
        // Once the message is closed, the status line still says so.
        QCOMPARE(window.Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Analysis complete. Found 3 potential unused items. The rows may "
                                "be wrong: 1 project file could not be read."));
    }

    // Enter in the path field, and F5 or Ctrl+R anywhere in the window, start a run as Analyze
    // does, and only when Analyze could.
    void keyboardStartsARun_data() {
        QTest::addColumn<QString>("path");  // "@" stands for the project
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Enter") << "@"
                               << "txtFolderPath" << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("keypad Enter") << "@"
                                      << "txtFolderPath" << int(Qt::Key_Enter) << 0 << true;
        QTest::newRow("F5") << "@"
                            << "txtFolderPath" << int(Qt::Key_F5) << 0 << true;
        QTest::newRow("F5 in the list") << "@"
                                        << "lstResults" << int(Qt::Key_F5) << 0 << true;
        QTest::newRow("Ctrl+R") << "@"
                                << "lstResults" << int(Qt::Key_R) << int(Qt::ControlModifier)
                                << true;
        QTest::newRow("Enter on blanks") << "  "
                                         << "txtFolderPath" << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("F5 without a path") << ""
                                           << "lstResults" << int(Qt::Key_F5) << 0 << false;
    }
    void keyboardStartsARun() {
        QFETCH(QString, path);
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, runs);
        // Qt gives focus and shortcuts to the active window, so the keys would be lost without
        // this and the wait after it.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Works on the fetched copy. A path without "@", such as the blank ones, goes in
        // unchanged.
        window_->Control<QLineEdit>("txtFolderPath")->setText(path.replace(u'@', project_.path()));
        auto* widget = FindControl<QWidget>(*window_, target);
        widget->setFocus();
        QTest::keyClick(widget, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        // Exactly 1, so a key that is handled both by the field and by a shortcut of the window
        // would fail here.
        QCOMPARE(window_->BeginRuns, runs ? 1 : 0);
        QCOMPARE(
            Rows(*window_->Control<QTableView>("lstResults")),
            runs ? QList<QStringList>({kUnusedFormatTotal, kUnusedCounter}) : QList<QStringList>());
        // For the two blank paths this means that the key did nothing at all; DoAnalysis called
        // directly would answer with a message instead.
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    void checksBeforeARunKeepEverything_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("Please select a XOJO project folder first.");
        const QString notFolder =
            QStringLiteral("The specified folder does not exist or is not a folder.");
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("blanks only") << "   " << empty;
        QTest::newRow("names nothing") << "/no/such/sweepwell/folder" << notFolder;
        QTest::newRow("names a file") << "Helpers.xojo_code" << notFolder;
        // The folder exists, but the blanks count as part of the path and are not trimmed, so it
        // is refused. Only a path of nothing but blanks is treated as empty.
        QTest::newRow("folder between blanks") << " " + project_.path() + " " << notFolder;
        // A QString can hold a null character, while a C string would end at it and name "/tmp/a".
        // The path has to be refused as a whole.
        QTest::newRow("no possible path") << QStringLiteral("/tmp/a") + QChar(0) + "b" << notFolder;
    }

    void checksBeforeARunKeepEverything() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        if (path == QLatin1String("Helpers.xojo_code")) {
            path = QDir(project_.path()).filePath(path);
        }
        SeedRow();
        window_->Control<QLineEdit>("txtFolderPath")->setText(path);
        // Called directly, because a blank path cannot start a run from the keyboard and the
        // checks inside DoAnalysis would not be reached.
        window_->DoAnalysis();
        QCOMPARE(dialogs_.Messages, QStringList({message}));
        // One message, with the bar hidden. The 100 set by SeedRow must not bring the bar into
        // view.
        QCOMPARE(window_->BarAtMessage, std::vector<int>({-1}));
        QCOMPARE(window_->BeginRuns, 0);
        QCOMPARE(window_->Control<QTableView>("lstResults")->model()->rowCount(), 1);
        QCOMPARE(window_->Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Analysis complete. Found 1 potential unused items."));
        QVERIFY(!window_->Control<QPushButton>("btnExport")->isEnabled());
    }

    void folderWithoutProjectFilesEmptiesTheList() {
        QTemporaryDir empty;
        WriteFile(empty.path(), QStringLiteral("readme.txt"), "not a project file");
        // The old row shows the difference from a refused start: here the run begins, so the list
        // must lose it.
        SeedRow();
        Analyze(empty.path());
        QCOMPARE(dialogs_.Messages,
                 QStringList({"No XOJO code files found in the selected folder."}));
        // Shown over the run's own bar, started afresh at 0.
        QCOMPARE(window_->BarAtMessage, std::vector<int>({0}));
        QCOMPARE(window_->Control<QTableView>("lstResults")->model()->rowCount(), 0);
        QCOMPARE(window_->Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Analysis complete. No unused items found."));
        QVERIFY(!window_->Control<QPushButton>("btnExport")->isEnabled());
        QVERIFY(window_->Control<QProgressBar>("pbProgress")->isHidden());
        QVERIFY(window_->Control<QPushButton>("btnAnalyze")->isEnabled());
    }

    void failureWhileTestingKeepsEarlierRows() {
        // The first yield after a row was found, in the middle of the testing phase.
        window_->OnYield = [&] {
            if (window_->Control<QTableView>("lstResults")->model()->rowCount() > 0) {
                // Leaves through Yield into the run, which has to catch it and still finish:
                // controls enabled, bar hidden, rows kept. At the yield after the first file the
                // list is still empty, so nothing is thrown there.
                throw std::runtime_error("the item list went away");
            }
        };
        Analyze(project_.path());
        QCOMPARE(dialogs_.Messages,
                 QStringList({"Error during analysis: the item list went away"}));
        QCOMPARE(Rows(*window_->Control<QTableView>("lstResults")),
                 QList<QStringList>({kUnusedFormatTotal}));
        // The summary counts the rows found before the failure. Counter was not reached, so it
        // says 1 and not 2.
        QCOMPARE(window_->Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Analysis complete. Found 1 potential unused items."));
        QVERIFY(AllControlsEnabled(*window_, true));
        QVERIFY(window_->Control<QProgressBar>("pbProgress")->isHidden());
    }

    void secondStartDuringAYieldIsRefused() {
        QTemporaryDir other;
        QDir(other.path()).mkpath(QStringLiteral("Elsewhere"));
        const QString elsewhere = QDir(other.path()).filePath(QStringLiteral("Elsewhere"));
        bool analyzeReenabled = false;
        window_->OnYield = [&] {
            // Acts at the first yield only; the later ones of the same run would otherwise repeat
            // the drop and the click.
            if (window_->Yields != 1) {
                return;
            }
            // A late delayed call, and Analyze pressed after a drop re-enabled it.
            QTimer::singleShot(0, window_.get(), &MainWindow::DoAnalysis);
            // Dropped on the disabled list, the folder still reaches the window.
            QVERIFY(DropOn(*window_->Control<QTableView>("lstResults")->viewport(),
                           {QUrl::fromLocalFile(elsewhere)}));
            // Kept for a check after the run. click() does nothing on a disabled button, so the
            // refusal proves something only if the button was enabled at this moment.
            analyzeReenabled = window_->Control<QPushButton>("btnAnalyze")->isEnabled();
            window_->Control<QPushButton>("btnAnalyze")->click();
        };
        Analyze(project_.path());
        QVERIFY(analyzeReenabled);
        QCOMPARE(window_->BeginRuns, 1);
        // The refused starts must not end the running one either: one begin and one end, and
        // below, a single scan.
        QCOMPARE(window_->EndRuns, 1);
        QCOMPARE(window_->Statuses.count(QStringLiteral("Scanning for code files...")), 1);
        // The drop was taken, but the run went on with the folder it started on.
        QCOMPARE(window_->Control<QLineEdit>("txtFolderPath")->text(), elsewhere);
        QCOMPARE(window_->Statuses.at(1), QStringLiteral("Reading 2 code files..."));
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    void closingDuringAYieldEndsTheRunUntouched() {
        QSignalSpy closing(window_.get(), &MainWindow::Closing);
        // Closes the window from inside its own run. The object itself lives on, owned by window_,
        // so it can still be examined afterwards.
        window_->OnYield = [&] { window_->close(); };
        Analyze(project_.path());
        QCOMPARE(closing.count(), 1);
        QCOMPARE(window_->Yields, 1);
        // After the close the run stops at that same yield and leaves the window as it was: no
        // EndRun, no summary and no further status.
        QCOMPARE(window_->EndRuns, 0);
        QCOMPARE(window_->Statuses.last(), QStringLiteral("Reading 2 code files..."));
        QCOMPARE(window_->Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Reading 2 code files..."));
        // isHidden tells whether the bar itself was hidden. isVisible would be of no use here, as
        // it is false for whatever lies in a closed window.
        QVERIFY(!window_->Control<QProgressBar>("pbProgress")->isHidden());
        QVERIFY(dialogs_.Messages.isEmpty());
    }
};

// Makes this file a separate test program with its own main, so the two test classes share no
// state.
QTEST_MAIN(RunTests)
#include "RunTests.moc"
