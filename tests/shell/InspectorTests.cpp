// The results as an inspector: the selected row's place, reason and code; the filter and the
// counts; natural order; the keyboard on the rows; and a run cancelled half way.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "MainMenuBar.h"
#include "MainWindow.h"
#include "ShellTestSupport.h"

namespace {

using sweepwell::shell::MainWindow;

QByteArray Method(const QByteArray& header, const QByteArray& body = {}) {
    return "\t#tag Method, Flags = &h21\n\t\t" + header + "\n" + body +
           "\t\tEnd Sub\n\t#tag EndMethod\n\n";
}

// These projects' modules are named by nothing: listing members only keeps their methods as rows.
void ListMembersOnly(const QString& dir) {
    WriteFile(dir, QStringLiteral("sweepwell.toml"), "kinds = [\"Method\", \"Property\"]\n");
}

// Unused private methods named to sort in natural order, one that only calls itself, one marked
// to be kept, and a comment and a string in the first one's body.
void WriteAccountsProject(const QString& dir) {
    ListMembersOnly(dir);
    WriteFile(dir, QStringLiteral("Desktop/Accounts.xojo_code"),
              "#tag Module\nProtected Module Accounts\n" +
                  Method("Private Sub Account104()",
                         "\t\t  // totals\n\t\t  Var s As String = \"a ' b\"\n") +
                  Method("Private Sub Account1031()") + Method("Private Sub account2()") +
                  Method("Private Sub Account100(n As Integer)",
                         "\t\t  If n > 0 Then Account100(n - 1)\n") +
                  Method("Private Sub Kept()", "\t\t  // sweepwell: keep\n") +
                  "End Module\n#tag EndModule\n");
}

// Sixty files of one unused method each: a run with yields to cancel at.
void WriteManyFiles(const QString& dir) {
    ListMembersOnly(dir);
    for (int k = 0; k < 60; ++k) {
        WriteFile(dir, QStringLiteral("M%1.xojo_code").arg(k),
                  "#tag Module\nProtected Module M" + QByteArray::number(k) + "\n" +
                      Method("Private Sub Unused" + QByteArray::number(k) + "()") +
                      "End Module\n#tag EndModule\n");
    }
}

// Some megabytes of modules whose methods nothing calls: a run that lists rows for a while.
void WriteBigProject(const QString& dir) {
    ListMembersOnly(dir);
    const QByteArray body = QByteArray("\t\t  Var total As Integer = 0\n").repeated(40);
    for (int file = 0; file < 150; ++file) {
        QByteArray code = "#tag Module\nProtected Module Big" + QByteArray::number(file) + "\n";
        for (int method = 0; method < 20; ++method) {
            code += Method("Private Sub Work" + QByteArray::number(method) + "()", body);
        }
        WriteFile(dir, QStringLiteral("Big%1.xojo_code").arg(file),
                  code + "End Module\n#tag EndModule\n");
    }
}

// Presses a key on the window at one of the run's yields.
class KeyedWindow final : public MainWindow {
public:
    using MainWindow::MainWindow;

    int PressAtYield = -1;
    bool PressWhenRowsShown = false;  // at the first yield after rows show in the list
    bool UseButton = false;           // Cancel's button rather than Escape
    bool MenuOffDuringRun = true;
    int RowsAtPress = 0;
    int YieldsAfterPress = 0;

    bool Yield() override {
        MenuOffDuringRun =
            MenuOffDuringRun && !MenuBar().FindItem(QStringLiteral("AnalysisClassic"))->isEnabled();
        const int rows =
            FindControl<QTableView>(*this, QStringLiteral("lstResults"))->model()->rowCount();
        YieldsAfterPress += pressed_ ? 1 : 0;
        if (!pressed_ && (++yields_ == PressAtYield || (PressWhenRowsShown && rows > 0))) {
            pressed_ = true;
            RowsAtPress = rows;
            if (UseButton) {
                FindControl<QPushButton>(*this, QStringLiteral("btnCancel"))->click();
            } else {
                QTest::keyClick(this, Qt::Key_Escape);
            }
        }
        return MainWindow::Yield();
    }

private:
    int yields_ = 0;
    bool pressed_ = false;
};

}  // namespace

class InspectorTests : public QObject {
    Q_OBJECT

private:
    TemporarySettings settings_;
    FakeDialogs dialogs_;
    std::unique_ptr<sweepwell::FileSystem> fs_ = sweepwell::MakeDiskFileSystem();
    QTemporaryDir accounts_;
    QTemporaryDir many_;
    QTemporaryDir big_;
    std::unique_ptr<KeyedWindow> window_;
    QList<QUrl> opened_;

    template <typename T>
    T& Control(const char* name) const {
        return *FindControl<T>(*window_, QString::fromLatin1(name));
    }
    QTableView& List() const { return Control<QTableView>("lstResults"); }

    void Open(const QString& folder) {
        window_ = std::make_unique<KeyedWindow>(dialogs_, *fs_,
                                                QStringLiteral("sweepwell -path=%1").arg(folder),
                                                [this](const QUrl& url) {
                                                    opened_.append(url);
                                                    return true;
                                                });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void Analyze() { QTest::mouseClick(&Control<QPushButton>("btnAnalyze"), Qt::LeftButton); }

    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < List().model()->rowCount(); ++row) {
            names.append(List().model()->index(row, 2).data().toString());
        }
        return names;
    }
    void Select(const QString& name) {
        const int row = static_cast<int>(Names().indexOf(name));
        QVERIFY(row >= 0);
        List().setFocus();
        List().setCurrentIndex(List().model()->index(row, 0));
    }
    QString Inspected() const { return Control<QTextEdit>("txtInspector").toPlainText(); }

private slots:
    void initTestCase() {
        WriteAccountsProject(accounts_.path());
        WriteManyFiles(many_.path());
        WriteBigProject(big_.path());
    }
    void init() {
        dialogs_ = FakeDialogs();
        opened_.clear();
    }
    void cleanup() {
        window_.reset();
        QVERIFY(dialogs_.Messages.isEmpty());
    }

    // Every row tells itself apart: folder, line, container and signature in columns of their
    // own; the inspector shows its place, why it is listed and its code.
    void inspectorShowsPlaceReasonAndCode() {
        Open(accounts_.path());
        Analyze();
        const QAbstractItemModel& model = *List().model();
        const int row = static_cast<int>(Names().indexOf(QStringLiteral("Account100")));
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.append(model.index(row, column).data().toString());
        }
        QCOMPARE(cells, QStringList({"Accounts.xojo_code", "Method", "Account100",
                                     "Unused (Private)", "Desktop", "21", "Accounts", ""}));

        Select(QStringLiteral("Account100"));
        QVERIFY2(Inspected().contains(QStringLiteral("Desktop/Accounts.xojo_code:21")),
                 qPrintable(Inspected()));
        QVERIFY(Inspected().contains(QStringLiteral("Method Accounts.Account100 (Private)")));
        QVERIFY(
            Inspected().contains(QStringLiteral("Listed because only its own body refers to it.")));
        QVERIFY(Inspected().contains(QStringLiteral("Private Sub Account100(n As Integer)")));
        QVERIFY(Inspected().contains(QStringLiteral("If n > 0 Then Account100(n - 1)")));

        // The declaration's line is marked; the comment and the string are coloured.
        Select(QStringLiteral("Account104"));
        const QString html = Control<QTextEdit>("txtInspector").toHtml();
        QVERIFY(html.contains(QStringLiteral("#fff2b3")));
        QVERIFY(html.contains(QStringLiteral("#5f8a3a")));
        QVERIFY(html.contains(QStringLiteral("#a0522d")));
        QVERIFY(Inspected().contains(QStringLiteral("Listed because no code refers to it.")));

        List().clearSelection();
        QVERIFY(Inspected().startsWith(QStringLiteral("Select a row")));
    }

    // Name sorts as people read numbers, letter case aside.
    void namesSortInNaturalOrder() {
        Open(accounts_.path());
        Analyze();
        List().sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(Names(), QStringList({"account2", "Account100", "Account104", "Account1031"}));
    }

    // The filter keeps the rows whose name, container, file or folder hold its text, and the
    // toggles drop kinds and access levels; the counts follow, with what keep markers hid.
    void filterAndTogglesNarrowTheRowsAndTheCountsFollow() {
        Open(accounts_.path());
        Analyze();
        QCOMPARE(Control<QLabel>("lblCounts").text(),
                 QStringLiteral("Showing all 4 rows (4 methods, 0 properties). Keep markers hid 1 "
                                "more."));
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ACCOUNT10"));
        QCOMPARE(Names(), QStringList({"Account104", "Account1031", "Account100"}));
        QVERIFY(
            Control<QLabel>("lblCounts").text().startsWith(QStringLiteral("Showing 3 of 4 rows")));
        QApplication::focusWidget()->setProperty("text", QStringLiteral("desktop"));
        QCOMPARE(Names().size(), 4);
        Control<QToolButton>("tglPrivate").click();
        QCOMPARE(Names(), QStringList());
        Control<QToolButton>("tglPrivate").click();
        Control<QAction>("tglMethods").trigger();
        QCOMPARE(Names(), QStringList());
    }

    // A column hidden from the header's menu stays hidden in the next window; Name cannot go.
    void hiddenColumnsAreRemembered() {
        Open(accounts_.path());
        auto& columns = *FindControl<QMenu>(List(), QStringLiteral("ColumnsMenu"));
        FindControl<QAction>(columns, QStringLiteral("ColumnFolder"))->trigger();
        QVERIFY(List().isColumnHidden(4));
        QVERIFY(!FindControl<QAction>(columns, QStringLiteral("ColumnName"))->isEnabled());
        Open(accounts_.path());
        QVERIFY(List().isColumnHidden(4));
        QVERIFY(!List().isColumnHidden(5));
        FindControl<QAction>(*FindControl<QMenu>(List(), QStringLiteral("ColumnsMenu")),
                             QStringLiteral("ColumnFolder"))
            ->trigger();
        QVERIFY(!List().isColumnHidden(4));
    }

    // The split between the list and the inspector, dragged by the user, is the next window's.
    void splitIsRemembered() {
        Open(accounts_.path());
        auto* split = FindControl<QSplitter>(*window_, QStringLiteral("splitResults"));
        const QList<int> before = split->sizes();
        QSplitterHandle* handle = split->handle(1);
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseMove(handle, middle + QPoint(0, 60));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, middle + QPoint(0, 60));
        const QList<int> dragged = split->sizes();
        QCOMPARE(dragged.at(0), before.at(0) + 60);

        Open(accounts_.path());
        QCOMPARE(FindControl<QSplitter>(*window_, QStringLiteral("splitResults"))->sizes(),
                 dragged);
    }

    // Enter opens the row's file; the Menu key opens the row menu beside the row.
    void keyboardOpensFilesAndTheRowMenu() {
        Open(accounts_.path());
        Analyze();
        Select(QStringLiteral("account2"));
        QTest::keyClick(&List(), Qt::Key_Return);
        QCOMPARE(opened_, QList<QUrl>({QUrl::fromLocalFile(
                              QDir(accounts_.path()).filePath("Desktop/Accounts.xojo_code"))}));
        auto& menu = *FindControl<QMenu>(List(), QStringLiteral("ResultsMenu"));
        QContextMenuEvent press(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
        QApplication::sendEvent(List().viewport(), &press);
        QVERIFY(menu.isVisible());
        const QRect row = List().visualRect(List().currentIndex());
        QCOMPARE(menu.pos(), List().viewport()->mapToGlobal(row.bottomLeft()));
        menu.close();
    }

    // Escape (or Cancel) stops the run at its next yield: no partial rows, the window ready for
    // the next run; the Analysis menu is off while it runs.
    void cancelStopsTheRunAndKeepsNoRows_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("Escape") << false;
        QTest::newRow("Cancel") << true;
    }
    void cancelStopsTheRunAndKeepsNoRows() {
        QFETCH(bool, button);
        Open(many_.path());
        window_->PressAtYield = 3;
        window_->UseButton = button;
        Analyze();
        QCOMPARE(List().model()->rowCount(), 0);
        QCOMPARE(Control<QLabel>("lblStatus").text(),
                 QStringLiteral("Analysis cancelled. No rows are listed."));
        QVERIFY(window_->MenuOffDuringRun);
        QVERIFY(window_->MenuBar().FindItem(QStringLiteral("AnalysisClassic"))->isEnabled());
        QVERIFY(Control<QPushButton>("btnAnalyze").isEnabled());
        QVERIFY(!Control<QPushButton>("btnExport").isEnabled());
        QVERIFY(!Control<QPushButton>("btnCancel").isVisible());
        // The next run goes to the end.
        window_->PressAtYield = -1;
        Analyze();
        QCOMPARE(List().model()->rowCount(), 60);
    }

    // Cancelled while a big run is listing its rows: the run stops at that yield, and the rows
    // it had listed go.
    void cancelDropsTheRowsOfABigRun() {
        Open(big_.path());
        window_->PressWhenRowsShown = true;
        Analyze();
        QVERIFY(window_->RowsAtPress > 0);
        QCOMPARE(window_->YieldsAfterPress, 0);
        QCOMPARE(List().model()->rowCount(), 0);
        QCOMPARE(Control<QLabel>("lblStatus").text(),
                 QStringLiteral("Analysis cancelled. No rows are listed."));
        QCOMPARE(Control<QLabel>("lblCounts").text(), QString());
        QVERIFY(!Control<QPushButton>("btnExport").isEnabled());
    }
};

QTEST_MAIN(InspectorTests)
#include "InspectorTests.moc"
