// The main window without a run: its start state, the layout as it resizes, and the three ways
// of naming a folder by hand (typing, Browse, dropping).

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "MainMenuBar.h"
#include "MainWindow.h"
#include "ReadCommandLine.h"
#include "ShellTestSupport.h"

namespace {

namespace ReadCommandLine = sweepwell::shell::ReadCommandLine;
using sweepwell::shell::MainWindow;

// Covers three widget kinds and answers an empty text for the others, so the progress bar and the
// table match the "" in their startState rows; QString treats a null and an empty text as equal.
// The casts go through Qt's own type information, so a subclass of QLabel, QLineEdit or
// QPushButton is read too.
QString ControlText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        return field->text();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        return button->text();
    }
    return {};
}

}  // namespace

// Checks an idle main window through its named child widgets, with folder choosers answered by
// FakeDialogs. Qt Test calls each private slot as a test, feeds it the rows of the slot of the
// same name ending in _data, and runs init and cleanup around every row. So each row starts with a
// new window and an empty dialog record, while the settings folder and dir_ last for the whole
// program and keep the files earlier rows wrote.
class WindowTests : public QObject {
    Q_OBJECT

private:
    // Stands first so that the settings already point at the temporary folder when init builds a
    // window.
    TemporarySettings settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    // Declared after dialogs_ and fs_, which it is built from: members go in reverse order, so a
    // window still alive at the end is destroyed before them.
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir dir_;

    // For tests that need the widget's own type. A missing name, or one of another type, ends the
    // whole program through FindControl instead of failing one test.
    template <typename T>
    T* Control(const char* name) {
        return FindControl<T>(*window_, QString::fromLatin1(name));
    }

private slots:
    void init() {
        // Assigned in place, which drops the answers left over and the requests recorded by the
        // row before. Tests that expect exactly one folder request depend on this.
        dialogs_ = FakeDialogs();
        window_ = std::make_unique<MainWindow>(dialogs_, *fs_, QStringLiteral("sweepwell"));
        window_->show();
        // Visibility, placement and focus are only meaningful once the window is on screen, so no
        // test body starts before that.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Destroys the window here, so that none is alive when the next init replaces the contents of
    // dialogs_.
    void cleanup() { window_.reset(); }

    // Each rectangle is x, y, width, height in the content area, where a zero size means "not
    // checked". The progress bar and Cancel share their strip with lblAnalysis: the bar spans 160
    // to 670 and Cancel 680 to 760, while the label spans 160 to 760. That is why the first two
    // are expected hidden while the label shows.
    void startState_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("lblFolderPath")
            << "lblFolderPath"
            << "XOJO Project Folder:" << true << true << true << QRect(20, 20, 150, 20);
        QTest::newRow("txtFolderPath") << "txtFolderPath"
                                       << "" << true << true << false << QRect(180, 20, 480, 22);
        QTest::newRow("btnBrowse") << "btnBrowse"
                                   << "Browse..." << true << true << true << QRect(680, 20, 80, 22);
        QTest::newRow("btnAnalyze")
            << "btnAnalyze"
            << "Analyze Project" << false << true << true << QRect(20, 60, 120, 30);
        QTest::newRow("pbProgress") << "pbProgress"
                                    << "" << true << false << false << QRect(160, 65, 510, 20);
        QTest::newRow("btnCancel") << "btnCancel"
                                   << "Cancel" << false << false << true << QRect(680, 60, 80, 30);
        QTest::newRow("lblAnalysis") << "lblAnalysis"
                                     << "Analysis: Code References (Precise)" << true << true
                                     << false << QRect(160, 60, 600, 30);
        QTest::newRow("txtFilter") << "txtFilter"
                                   << "" << true << true << false << QRect(20, 101, 0, 0);
        QTest::newRow("lstResults") << "lstResults"
                                    << "" << true << true << false << QRect(20, 132, 740, 0);
        QTest::newRow("lblStatus") << "lblStatus"
                                   << "Ready to analyze XOJO project..." << true << true << true
                                   << QRect(20, 520, 740, 20);
        QTest::newRow("btnExport")
            << "btnExport"
            << "Export Results" << false << true << true << QRect(640, 560, 120, 30);
    }

    void startState() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(bool, bold);
        QFETCH(QRect, geometry);
        // Looked up as a plain QWidget because the rows mix widget types; a missing control fails
        // just its own row.
        const QWidget* control = window_->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(ControlText(control), text);
        QCOMPARE(control->isEnabled(), enabled);
        QCOMPARE(control->isVisible(), visible);
        // Where it stands in the content area; a zero width or height is left to the layout.
        const QRect placed(control->mapTo(window_->centralWidget(), QPoint(0, 0)), control->size());
        QCOMPARE(placed.topLeft(), geometry.topLeft());
        // A zero in the row makes the placed size compare with itself, which passes. For
        // lstResults the width must be 740 while the height, given as 0, may be anything.
        QCOMPARE(placed.width(), geometry.width() == 0 ? placed.width() : geometry.width());
        QCOMPARE(placed.height(), geometry.height() == 0 ? placed.height() : geometry.height());
        // The progress bar's font is left out, so the bold value in its row has no effect.
        if (name != QLatin1String("pbProgress")) {
            QCOMPARE(control->font().pixelSize(), 12);
            QCOMPARE(control->font().bold(), bold);
        }
        const QStringList tabbed = {"txtFolderPath", "btnBrowse",  "btnAnalyze", "btnCancel",
                                    "txtFilter",     "lstResults", "btnExport"};
        // Tests the one bit for Tab, so Qt::StrongFocus, which contains it, counts as reachable
        // and Qt::ClickFocus does not. Cancel must have it even while hidden, since the policy
        // does not depend on visibility.
        QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabbed.contains(name));
    }

    void windowAndListSettings() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Sweepwell - XOJO Code Analyzer"));
        QCOMPARE(window_->centralWidget()->size(), QSize(780, 600));
        QCOMPARE(window_->minimumSize(), QSize(64, 64));
        QCOMPARE(window_->maximumSize(), QSize(32000, 32000));
        QVERIFY(window_->acceptDrops());
        QCOMPARE(Control<QLineEdit>("txtFolderPath")->placeholderText(),
                 QStringLiteral("Select or drag XOJO text project folder here"));
        // The field takes a path of any length whole.
        const QString longPath = QStringLiteral("/p").repeated(20000);
        // 20000 repeats of two characters make 40000, more than the 32767 a QLineEdit holds by
        // default; with that limit the text would come back cut short.
        Control<QLineEdit>("txtFolderPath")->setText(longPath);
        QCOMPARE(Control<QLineEdit>("txtFolderPath")->text(), longPath);
        const auto* bar = Control<QProgressBar>("pbProgress");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);

        // The window's own order, which the run's enabling and disabling walks, is tab order.
        QStringList order;
        // Direct children only, so txtFilter and lstResults, which sit deeper, do not appear while
        // filterBar and splitResults do. Qt lists children in the order they were added, and
        // raising or lowering a widget changes that order, so either kind of edit to the window
        // can break this check.
        for (const QWidget* child :
             window_->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            order.append(child->objectName());
        }
        QCOMPARE(order, QStringList({"lblFolderPath", "txtFolderPath", "btnBrowse", "btnAnalyze",
                                     "pbProgress", "btnCancel", "lblAnalysis", "filterBar",
                                     "splitResults", "lblStatus", "lblCounts", "btnExport"}));

        auto* list = Control<QTableView>("lstResults");
        QCOMPARE(list->model()->rowCount(), 0);
        QStringList headers;
        // Reads the titles from the model, column by column, so an added, dropped or moved column
        // fails here.
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            headers.append(list->model()->headerData(column, Qt::Horizontal).toString());
        }
        QCOMPARE(headers, QStringList({"File", "Type", "Name", "Status", "Folder", "Line",
                                       "Container", "Signature"}));
        QCOMPARE(list->columnWidth(0), 200);
        QCOMPARE(list->columnWidth(1), 200);
        QCOMPARE(list->columnWidth(2), 150);
        // Spare room goes to File and Name, not to the last column.
        QVERIFY(!list->horizontalHeader()->stretchLastSection());
        // The user resizes the columns and sorts by them, but does not reorder them; no column
        // is sorted at first.
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(list->horizontalHeader()->sectionResizeMode(column), QHeaderView::Interactive);
        }
        QVERIFY(!list->horizontalHeader()->sectionsMovable());
        QVERIFY(list->isSortingEnabled());
        // Qt's -1 means no section; 0 would mean that File is the sorted column.
        QCOMPARE(list->horizontalHeader()->sortIndicatorSection(), -1);
        QVERIFY(list->showGrid());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Compares object names, not captions, and in bar order. A hidden menu may be on the bar
    // without failing the test.
    void menusShowFileAnalysisHelp() {
        QStringList shown;
        for (const QAction* menu : window_->MenuBar().actions()) {
            if (menu->isVisible()) {
                shown.append(menu->objectName());
            }
        }
        QCOMPARE(shown, QStringList({"FileMenu", "AnalysisMenu", "HelpMenu"}));
    }

    // The content area goes from 780 x 600 to 880 x 650. A stretching control gains width
    // (txtFolderPath 480 to 580), one tied to the right moves (btnBrowse x 680 to 780), and one
    // tied to the bottom moves down (lblStatus y 520 to 570). The gaps hold as well: splitResults
    // ends at 132 + 430 = 562, 8 above lblStatus.
    void resizingKeepsAnchoredDistances_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // The content area grows by 100 to the right and 50 downwards.
        QTest::newRow("lblFolderPath stays") << "lblFolderPath" << QRect(20, 20, 150, 20);
        QTest::newRow("txtFolderPath stretches") << "txtFolderPath" << QRect(180, 20, 580, 22);
        QTest::newRow("btnBrowse follows right") << "btnBrowse" << QRect(780, 20, 80, 22);
        QTest::newRow("btnAnalyze stays") << "btnAnalyze" << QRect(20, 60, 120, 30);
        QTest::newRow("pbProgress stretches") << "pbProgress" << QRect(160, 65, 610, 20);
        QTest::newRow("btnCancel follows right") << "btnCancel" << QRect(780, 60, 80, 30);
        QTest::newRow("filterBar stretches") << "filterBar" << QRect(20, 100, 840, 24);
        QTest::newRow("splitResults stretches both ways")
            << "splitResults" << QRect(20, 132, 840, 430);
        QTest::newRow("lblStatus stretches, follows bottom")
            << "lblStatus" << QRect(20, 570, 840, 20);
        QTest::newRow("btnExport follows corner") << "btnExport" << QRect(740, 610, 120, 30);
    }

    void resizingKeepsAnchoredDistances() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // What the window needs beyond its content area, such as room for a menu bar. Adding it to
        // the wanted size makes the content area itself come out at 880 x 650.
        const QSize frame = window_->size() - window_->centralWidget()->size();
        window_->resize(QSize(880, 650) + frame);
        // The new size may arrive only after events are handled, so this keeps processing them
        // until it matches or times out.
        QTRY_COMPARE(window_->centralWidget()->size(), QSize(880, 650));
        // geometry() is relative to the parent. The names in the rows are direct children of the
        // central widget, so no mapping is needed as in startState.
        QCOMPARE(window_->findChild<QWidget*>(name)->geometry(), geometry);
    }

    void typingEnablesAnalyzeForNonBlankText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("one character") << "x" << true;
        QTest::newRow("path between blanks") << "  /tmp/app  " << true;
        QTest::newRow("blank before a character") << " x" << true;
    }

    void typingEnablesAnalyzeForNonBlankText() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        auto* field = Control<QLineEdit>("txtFolderPath");
        // Real key events, one per character, so the button is driven by typing and not by a
        // single setText.
        QTest::keyClicks(field, typed);
        // Blanks must stay in the field as typed; they are ignored only when deciding whether
        // Analyze is on.
        QCOMPARE(field->text(), typed);
        QCOMPARE(Control<QPushButton>("btnAnalyze")->isEnabled(), enabled);
        field->clear();
        QVERIFY(!Control<QPushButton>("btnAnalyze")->isEnabled());
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    void browseCancelledChangesNothing() {
        auto* field = Control<QLineEdit>("txtFolderPath");
        // Three blanks rather than nothing, so that a cancelled chooser that cleared or trimmed
        // the field would show.
        field->setText(QStringLiteral("   "));
        dialogs_.setNextFolder(std::nullopt);
        QTest::mouseClick(Control<QPushButton>("btnBrowse"), Qt::LeftButton);
        QCOMPARE(dialogs_.FolderRequests.size(), 1u);
        QCOMPARE(dialogs_.FolderRequests[0].Title, QStringLiteral("Select XOJO Project Folder"));
        QCOMPARE(dialogs_.FolderRequests[0].Detail,
                 QStringLiteral("Choose the folder containing your XOJO text project files:"));
        QCOMPARE(field->text(), QStringLiteral("   "));
        QVERIFY(!Control<QPushButton>("btnAnalyze")->isEnabled());
    }

    // The chooser opens at the folder the field names, when there is one.
    void browseStartsAtTheFieldsFolder_data() {
        // An empty startFolder means the chooser is given no folder to open at. The "missing" row
        // relies on no test creating that name in dir_, which the rows share.
        QTest::addColumn<QString>("field");  // "@" stands for the temporary folder
        QTest::addColumn<QString>("startFolder");
        QTest::newRow("existing folder") << "@"
                                         << "@";
        QTest::newRow("missing folder") << "@/missing"
                                        << "";
        QTest::newRow("a file") << "@/note.txt"
                                << "";
        QTest::newRow("empty field") << ""
                                     << "";
    }
    void browseStartsAtTheFieldsFolder() {
        QFETCH(QString, field);
        QFETCH(QString, startFolder);
        // The file has to exist, or the "a file" row would only repeat the "missing folder" one.
        WriteFile(dir_.path(), QStringLiteral("note.txt"), "note");
        Control<QLineEdit>("txtFolderPath")->setText(field.replace(u'@', dir_.path()));
        dialogs_.setNextFolder(std::nullopt);
        QTest::mouseClick(Control<QPushButton>("btnBrowse"), Qt::LeftButton);
        QCOMPARE(dialogs_.FolderRequests.size(), 1u);
        QCOMPARE(dialogs_.FolderRequests[0].StartFolder, startFolder.replace(u'@', dir_.path()));
    }

    void browseChosenFillsFieldWithoutRunning() {
        dialogs_.setNextFolder(dir_.path());
        QTest::mouseClick(Control<QPushButton>("btnBrowse"), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>("txtFolderPath")->text(), dir_.path());
        QVERIFY(Control<QPushButton>("btnAnalyze")->isEnabled());
        // The status text is still the one from the start, which is how the test sees that
        // choosing a folder began no run.
        QCOMPARE(Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Ready to analyze XOJO project..."));
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    void dropTakesOnlyAFirstFolder_data() {
        QTest::addColumn<QStringList>("dropped");  // relative to the temporary folder
        QTest::addColumn<QString>("expected");     // the field afterwards; empty: refused
        QTest::newRow("one folder") << QStringList{"First"} << "First";
        QTest::newRow("two folders, first wins") << QStringList{"First", "Second"} << "First";
        QTest::newRow("a file") << QStringList{"note.txt"} << "";
        // Only the first item decides: a folder further back does not rescue the drop.
        QTest::newRow("a file before a folder") << QStringList{"note.txt", "First"} << "";
        QTest::newRow("nothing there") << QStringList{"Missing"} << "";
    }

    void dropTakesOnlyAFirstFolder() {
        QFETCH(QStringList, dropped);
        QFETCH(QString, expected);
        // Making a folder that exists already succeeds, so repeating this for every row is
        // harmless. "Missing" must never be made here.
        QDir(dir_.path()).mkpath(QStringLiteral("First"));
        QDir(dir_.path()).mkpath(QStringLiteral("Second"));
        WriteFile(dir_.path(), QStringLiteral("note.txt"), "note");
        QList<QUrl> urls;
        for (const QString& name : dropped) {
            urls.append(QUrl::fromLocalFile(QDir(dir_.path()).filePath(name)));
        }
        // Dropped on the path field, the drop reaches the window, which takes folders.
        const bool accepted = DropOn(*Control<QLineEdit>("txtFolderPath"), urls);
        // The empty text marks a refused drop; joining it to the folder path would otherwise give
        // dir_ itself as the wanted field text.
        const QString want = expected.isEmpty() ? QString() : QDir(dir_.path()).filePath(expected);
        QCOMPARE(accepted, !expected.isEmpty());
        QCOMPARE(Control<QLineEdit>("txtFolderPath")->text(), want);
        QCOMPARE(Control<QPushButton>("btnAnalyze")->isEnabled(), !expected.isEmpty());
        QCOMPARE(Control<QLabel>("lblStatus")->text(),
                 QStringLiteral("Ready to analyze XOJO project..."));
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    // Tab walks the window top to bottom, into the rows and the code beside them; controls that
    // are off or hidden (Analyze without a folder, Cancel between runs) are passed over.
    void tabReachesEveryPartInOrder() {
        // Having a folder in the field turns Analyze on, which makes it one of the stops expected
        // below.
        Control<QLineEdit>("txtFolderPath")->setText(dir_.path());
        Control<QLineEdit>("txtFolderPath")->setFocus();
        QStringList visited = {QApplication::focusWidget()->objectName()};
        for (int k = 0; k < 5; ++k) {
            // Asks for the focused widget anew each time, because every Tab moves it; five presses
            // after the start give six names. The table has no rows here, so Tab among filled rows
            // is not covered.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, QStringList({"txtFolderPath", "btnBrowse", "btnAnalyze", "txtFilter",
                                       "lstResults", "txtInspector"}));
        // Ctrl+F goes to the filter from anywhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtFilter"));
    }

    // The eight are those in kControlNames, so Cancel is not checked. The menu bar must stay
    // usable while they are off. Enabling does not bring back the earlier state: Analyze and
    // Export start disabled, and here both must come on although the field is empty.
    void disableAndEnableAllControlsSwitchAllEight() {
        ReadCommandLine::DisableAllControls(*window_);
        for (const QString& name : kControlNames) {
            QVERIFY2(!window_->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
        }
        QVERIFY(window_->MenuBar().isEnabled());
        ReadCommandLine::EnableAllControls(*window_);
        for (const QString& name : kControlNames) {
            QVERIFY2(window_->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
        }
    }
};

// Builds the QApplication before the test object, then runs its slots. The class is defined in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(WindowTests)
#include "WindowTests.moc"
