/*
 * Checks the main menu bar without a main window around it. DescribeBar flattens the bar into
 * lines of text, so one comparison covers names, captions, order and shortcuts; other tests reach
 * single items through FindItem and trigger them as a click would. The last test runs a real event
 * loop to see that Exit ends it, with a timer to keep a failure from hanging.
 */
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "MainMenuBar.h"

namespace {

using sweepwell::shell::MainMenuBar;

// The bar as lines: each menu ("name caption"), then its items indented
// ("name caption shortcut", separators as "name -").
QStringList DescribeBar(const QMenuBar& bar) {
    QStringList lines;
    for (const QAction* menuAction : bar.actions()) {
        lines << menuAction->objectName() + u' ' + menuAction->text();
        // Each entry of the bar must have a menu, as its pointer is used unchecked.
        for (const QAction* item : menuAction->menu()->actions()) {
            QString line = QStringLiteral("  ") + item->objectName() + u' ';
            if (item->isSeparator()) {
                line += u'-';
            } else {
                line += item->text();
                // None of the expected lines has a shortcut, so giving an item one changes its
                // line and fails the comparison.
                if (!item->shortcut().isEmpty()) {
                    // The portable form reads the same in every language and on every platform,
                    // for instance Ctrl+Q.
                    line += u' ' + item->shortcut().toString(QKeySequence::PortableText);
                }
            }
            lines << line;
        }
    }
    return lines;
}

}  // namespace

class MainMenuBarTests final : public QObject {
    Q_OBJECT

private slots:
    void barHoldsFileAnalysisAndHelpWithTheirItems() {
        const MainMenuBar bar;
        const QStringList expected = {
            QStringLiteral("FileMenu &File"),
            QStringLiteral("  FileQuit E&xit"),
            QStringLiteral("AnalysisMenu &Analysis"),
            QStringLiteral("  AnalysisClassic &Text Patterns (Classic)"),
            QStringLiteral("  AnalysisPrecise &Code References (Precise)"),
            QStringLiteral("HelpMenu &Help"),
            QStringLiteral("  HelpAbout About"),
            QStringLiteral("  HelpLicenseAgreement License Agreement"),
        };
        QCOMPARE(DescribeBar(bar), expected);
    }

    void findItemGivesMenusAndItemsByName() {
        const MainMenuBar bar;
        // The positions used below are the bar's order: File, Analysis, Help.
        const QList<QAction*> menus = bar.actions();
        QCOMPARE(bar.FindItem(QStringLiteral("FileMenu")), menus[0]);
        QCOMPARE(bar.FindItem(QStringLiteral("AnalysisMenu")), menus[1]);
        QCOMPARE(bar.FindItem(QStringLiteral("HelpMenu")), menus[2]);
        QCOMPARE(bar.FindItem(QStringLiteral("FileQuit")), menus[0]->menu()->actions()[0]);
        QCOMPARE(bar.FindItem(QStringLiteral("HelpAbout")), menus[2]->menu()->actions()[0]);
        // An unknown name gives null rather than some default item.
        QCOMPARE(bar.FindItem(QStringLiteral("NoSuchItem")), nullptr);
    }

    // The two analyses are checkable and exclude each other.
    void analysisItemsAreExclusive() {
        const MainMenuBar bar;
        QAction* classic = bar.FindItem(QStringLiteral("AnalysisClassic"));
        QAction* precise = bar.FindItem(QStringLiteral("AnalysisPrecise"));
        QVERIFY(classic->isCheckable() && precise->isCheckable());
        classic->trigger();
        QVERIFY(classic->isChecked() && !precise->isChecked());
        precise->trigger();
        QVERIFY(!classic->isChecked() && precise->isChecked());
        // Triggering the checked item again must leave it on; a checkable item outside an
        // exclusive group would switch off.
        precise->trigger();
        QVERIFY(precise->isChecked());
    }

    // Last: it runs and ends the application's event loop.
    void exitQuitsTheApplication() {
        MainMenuBar bar;
        QAction* exit = bar.FindItem(QStringLiteral("FileQuit"));
        // On macOS, Qt uses this role to move the item into the application menu.
        QCOMPARE(exit->menuRole(), QAction::QuitRole);
        // The timer fires only once exec runs, because a quit before the loop has started would be
        // lost.
        QTimer::singleShot(0, exit, &QAction::trigger);
        // Ends the loop with 1 should Exit not quit it.
        QTimer guard;
        guard.setSingleShot(true);
        bool timedOut = false;
        connect(&guard, &QTimer::timeout, this, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        // Exit gives 0 and the five-second guard gives 1, so the return value tells which of them
        // ended the loop.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }
};

QTEST_MAIN(MainMenuBarTests)
#include "MainMenuBarTests.moc"
