// What a user does with the listed rows: sees where each one lives (tooltip and status line),
// sorts them by a column and back to the run's order, copies them, and opens their files.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "MainWindow.h"
#include "ShellTestSupport.h"

namespace {

using sweepwell::shell::MainWindow;

// Relative to the project folder, with forward slashes. It is both where the file is written and
// the text the tooltips, the status line and the copied rows must show; ProjectPath turns it into
// a path on disk.
const QString kOrdersFile = QStringLiteral("Desktop/Database/Orders.xojo_code");
// The 3 counts the methods of WriteOrdersProject. Run compares against this text, so a fourth
// unused member there would fail the tests at their start.
const QString kSummary = QStringLiteral("Analysis complete. Found 3 potential unused items.");

// Three private methods nobody calls, declared out of alphabetical order on lines 4, 9 and 14
// (their #tag lines 3, 8 and 13).
void WriteOrdersProject(const QString& dir) {
    // The module is named by nothing: listing members only keeps its methods as rows.
    WriteFile(dir, QStringLiteral("sweepwell.toml"), "kinds = [\"Method\", \"Property\"]\n");
    WriteFile(dir, kOrdersFile, CrLf(R"(#tag Module
Protected Module Orders
	#tag Method, Flags = &h21
		Private Sub Zeta()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub Alpha()
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub Middle()
		End Sub
	#tag EndMethod
End Module
#tag EndModule
)"));
}

}  // namespace

// The project is written once and shared, while the window is built anew by Run in each test and
// dropped by cleanup. Tests act through mouse, keys and menu actions, then read the model, the
// status label, the clipboard, dialogs_ or opened_. A test that changes the project must put it
// back for the next one.
class RowActionsTests : public QObject {
    Q_OBJECT

private:
    TemporarySettings settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    QTemporaryDir project_;
    // Null until Run has been called, so the helpers below that look for controls need Run first.
    // It is declared after dialogs_ and fs_, which it is given, so it is destroyed before them.
    std::unique_ptr<MainWindow> window_;
    QList<QUrl> opened_;
    // The answer the window gets when it asks for a URL to be opened; a test sets it to false to
    // play a desktop that refuses.
    bool openSucceeds_ = true;

    QTableView& List() const { return *FindControl<QTableView>(*window_, "lstResults"); }
    QString Status() const { return FindControl<QLabel>(*window_, "lblStatus")->text(); }
    QAction& RowAction(const char* name) const {
        return *FindControl<QAction>(*FindControl<QMenu>(List(), "ResultsMenu"), name);
    }

    // Opens the window on the project with that analysis and runs it.
    void Run(const QString& mode) {
        // Both values go into the command line in one arg call, so a "%1" inside the path would
        // not be replaced by mistake.
        window_ = std::make_unique<MainWindow>(
            dialogs_, *fs_,
            QStringLiteral("sweepwell -mode=%1 -path=%2").arg(mode, project_.path()),
            [this](const QUrl& url) {
                // Recorded before the answer is given, so opened_ lists attempts, including those
                // that are then reported as failed.
                opened_.append(url);
                return openSucceeds_;
            });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTest::mouseClick(FindControl<QPushButton>(*window_, "btnAnalyze"), Qt::LeftButton);
        // Compared without waiting: the run takes place inside the click and is over when
        // mouseClick returns.
        QCOMPARE(Status(), kSummary);
    }

    // The Name column, top to bottom.
    QStringList Names() const {
        QStringList names;
        // Reads the view's own model, so the names come in the order shown, which after a header
        // click differs from the run's order.
        for (int row = 0; row < List().model()->rowCount(); ++row) {
            names.append(List().model()->index(row, 2).data().toString());
        }
        return names;
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        // The row is counted as shown, so after sorting by name row 0 is Alpha. visualRect answers
        // in viewport coordinates, which is why the click goes to the viewport and not to the
        // table itself.
        const QRect cell = List().visualRect(List().model()->index(row, 0));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    void ClickHeader(int column) {
        QHeaderView* header = List().horizontalHeader();
        // The middle of the section keeps the click off its edges, where a header takes a press as
        // the start of resizing. A section at 100 that is 80 wide is clicked at 140.
        const QPoint middle(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }

    QString ProjectPath(const QString& relative) const {
        return QDir(project_.path()).filePath(relative);
    }

private slots:
    void initTestCase() { WriteOrdersProject(project_.path()); }
    void init() {
        dialogs_ = FakeDialogs();
        opened_.clear();
        openSucceeds_ = true;
        // Text left by an earlier test could otherwise make a copy check pass.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { window_.reset(); }

    void everyCellAndTheStatusLineSayWhereTheRowLives_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QStringList>("lines");
        // The classic analysis does not know the declaring module, and gives the #tag lines.
        QTest::newRow("classic") << "classic"
                                 << "" << QStringList({"3", "8", "13"});
        QTest::newRow("precise") << "precise"
                                 << ", in Orders" << QStringList({"4", "9", "14"});
    }
    void everyCellAndTheStatusLineSayWhereTheRowLives() {
        QFETCH(QString, mode);
        QFETCH(QString, container);
        QFETCH(QStringList, lines);
        Run(mode);
        QCOMPARE(Names(), QStringList({"Zeta", "Alpha", "Middle"}));
        for (int row = 0; row < 3; ++row) {
            // For the first precise row this gives "Desktop/Database/Orders.xojo_code:4, in
            // Orders". The line numbers stand in the run's order, the same as the names checked
            // above.
            const QString where = kOrdersFile + u':' + lines[row] + container;
            for (int column = 0; column < 4; ++column) {
                QCOMPARE(List().model()->index(row, column).data(Qt::ToolTipRole).toString(),
                         where);
            }
        }
        // The cell still shows only the file's name.
        QCOMPARE(List().model()->index(0, 0).data().toString(), QStringLiteral("Orders.xojo_code"));

        ClickRow(1);
        QCOMPARE(Status(), kOrdersFile + u':' + lines[1] + container);
        ClickRow(2);
        QCOMPARE(Status(), kOrdersFile + u':' + lines[2] + container);
        // With nothing selected the status line must go back to the run's summary, not keep the
        // last row's place.
        List().clearSelection();
        QCOMPARE(Status(), kSummary);
    }

    // Sorting changes only what is shown: the export keeps the run's order.
    void headerClicksSortReverseAndRestoreTheRunsOrder() {
        Run("precise");
        const QStringList runOrder = {"Zeta", "Alpha", "Middle"};
        // Clicks on one header go round in three steps: ascending, descending, then unsorted.
        ClickHeader(2);
        QCOMPARE(Names(), QStringList({"Alpha", "Middle", "Zeta"}));
        ClickHeader(2);
        QCOMPARE(Names(), QStringList({"Zeta", "Middle", "Alpha"}));

        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("sorted.csv"));
        // Set before the click, because the export asks for its file while the click is being
        // handled.
        dialogs_.setNextSaveFile(csv);
        QTest::mouseClick(FindControl<QPushButton>(*window_, "btnExport"), Qt::LeftButton);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The list shows Zeta, Middle, Alpha at this point, so the Zeta, Alpha, Middle in the file
        // can only be the run's order.
        QCOMPARE(file.readAll(), QByteArray("File,Type,Name,Status\r\n"
                                            "Orders.xojo_code,Method,Zeta,Unused (Private)\r\n"
                                            "Orders.xojo_code,Method,Alpha,Unused (Private)\r\n"
                                            "Orders.xojo_code,Method,Middle,Unused (Private)\r\n"));
        dialogs_.Messages.clear();

        ClickHeader(2);
        QCOMPARE(Names(), runOrder);
        // Qt uses -1 for no sorted column, so the arrow must be gone along with the sorting.
        QCOMPARE(List().horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(Status(), kSummary);

        // A new run into a sorted list shows its rows sorted.
        ClickHeader(2);
        QTest::mouseClick(FindControl<QPushButton>(*window_, "btnAnalyze"), Qt::LeftButton);
        QCOMPARE(Names(), QStringList({"Alpha", "Middle", "Zeta"}));
    }

    // Tab-separated lines in the order shown: path, line, type, name, status.
    void copyPutsTheSelectedRowsOnTheClipboard() {
        Run("precise");
        ClickHeader(2);  // Alpha, Middle, Zeta
        ClickRow(2);
        // Ctrl adds to the selection. Zeta is picked first and Alpha second, yet Alpha is expected
        // first: the copy follows the list, not the order of the clicks.
        ClickRow(0, Qt::ControlModifier);
        // The lines are 9 and 4 because the precise analysis gives the declaration and not its
        // #tag. There is no line break after the last row.
        const QString expected = kOrdersFile + "\t9\tMethod\tAlpha\tUnused (Private)\n" +
                                 kOrdersFile + "\t4\tMethod\tZeta\tUnused (Private)";
        QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        // Emptied so that the menu action has to fill it again; the text from Ctrl+C would pass
        // the same check.
        QGuiApplication::clipboard()->clear();
        RowAction("CopyRows").trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        // Both rows live in one file: its path once.
        RowAction("CopyPaths").trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QDir::toNativeSeparators(ProjectPath(kOrdersFile)));
    }

    void openFileShowInFolderAndDoubleClickOpenTheRowsFile() {
        Run("classic");
        ClickRow(1);
        RowAction("OpenFile").trigger();
        RowAction("ShowInFolder").trigger();
        // The last column, to show that a double click need not hit the file's name.
        const QRect cell = List().visualRect(List().model()->index(2, 3));
        // A double click as the platform delivers it: a click, then the double click.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, cell.center());
        const QUrl file = QUrl::fromLocalFile(ProjectPath(kOrdersFile));
        // Three entries in this order: OpenFile, the folder from ShowInFolder, and one for the
        // double click. If the plain click before it opened the file too, there would be a fourth.
        QCOMPARE(opened_,
                 QList<QUrl>({file, QUrl::fromLocalFile(ProjectPath("Desktop/Database")), file}));
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    void aFileThatCannotBeOpenedIsReported() {
        Run("classic");
        ClickRow(0);
        openSucceeds_ = false;
        RowAction("OpenFile").trigger();
        const QString message = QStringLiteral("Could not open %1.")
                                    .arg(QDir::toNativeSeparators(ProjectPath(kOrdersFile)));
        QCOMPARE(dialogs_.Messages, QStringList({message}));

        // Gone since the run: not handed to the desktop at all.
        openSucceeds_ = true;
        opened_.clear();
        QTemporaryDir other;
        const QString moved = other.filePath(QStringLiteral("Orders.xojo_code"));
        QVERIFY(QFile::rename(ProjectPath(kOrdersFile), moved));
        RowAction("OpenFile").trigger();
        // Moved back before the checks, since a failed check leaves the test at once and later
        // tests need the file.
        QVERIFY(QFile::rename(moved, ProjectPath(kOrdersFile)));
        QVERIFY(opened_.isEmpty());
        // The messages add up, so the same text twice means that the missing file gave the same
        // report as the refusal.
        QCOMPARE(dialogs_.Messages, QStringList({message, message}));
    }

    void contextMenuOffersTheRowCommandsForASelection() {
        Run("classic");
        QMenu* menu = FindControl<QMenu>(List(), "ResultsMenu");
        QStringList items;
        for (const QAction* action : menu->actions()) {
            items.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        }
        QCOMPARE(items, QStringList({"OpenFile", "ShowInFolder", "-", "CopyRows", "CopyPaths"}));
        // No row has been clicked since the run, so the commands have nothing to work on and must
        // be disabled.
        for (const char* name : {"OpenFile", "ShowInFolder", "CopyRows", "CopyPaths"}) {
            QVERIFY2(!RowAction(name).isEnabled(), name);
        }

        ClickRow(0);
        const QPoint at = List().visualRect(List().model()->index(0, 1)).center();
        // The event carries the point twice: in viewport coordinates, to match the widget it is
        // sent to, and in screen coordinates, where a menu is placed.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, List().viewport()->mapToGlobal(at));
        QApplication::sendEvent(List().viewport(), &event);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        for (const char* name : {"OpenFile", "ShowInFolder", "CopyRows", "CopyPaths"}) {
            QVERIFY2(RowAction(name).isEnabled(), name);
        }
    }
};

// Supplies main, which makes this file a test program of its own. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(RowActionsTests)
#include "RowActionsTests.moc"
