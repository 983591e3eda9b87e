#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "MainMenuBar.h"

namespace {

// The bar as lines: each menu ("name caption"), then its items indented
// ("name caption shortcut", separators as "name -").
QStringList DescribeBar(const QMenuBar& bar) {
    QStringList lines;
    for (const QAction* menuAction : bar.actions()) {
        lines << menuAction->objectName() + u' ' + menuAction->text();
        for (const QAction* item : menuAction->menu()->actions()) {
            QString line = QStringLiteral("  ") + item->objectName() + u' ';
            if (item->isSeparator()) {
                line += u'-';
            } else {
                line += item->text();
                if (!item->shortcut().isEmpty()) {
                    line += u' ' + item->shortcut().toString(QKeySequence::PortableText);
                }
            }
            lines << line;
        }
    }
    return lines;
}

// A window holding the menu bar and one text control, with the control focused.
struct EditWindow {
    QWidget window;
    MainMenuBar bar{&window};
    QWidget* editor = nullptr;

    void Trigger(const char* name) { bar.FindItem(QString::fromLatin1(name))->trigger(); }
};

}  // namespace

class MainMenuBarTests final : public QObject {
    Q_OBJECT

  private slots:
    void BarHoldsFileEditHelpWithTheirItems() {
        const MainMenuBar bar;
        const QStringList expected = {
            QStringLiteral("FileMenu &File"),
            QStringLiteral("  FileQuit E&xit"),
            QStringLiteral("EditMenu &Edit"),
            QStringLiteral("  EditUndo &Undo Ctrl+Z"),
            QStringLiteral("  EditSeparator1 -"),
            QStringLiteral("  EditCut Cu&t Ctrl+X"),
            QStringLiteral("  EditCopy &Copy Ctrl+C"),
            QStringLiteral("  EditPaste &Paste Ctrl+V"),
            QStringLiteral("  EditClear &Delete"),
            QStringLiteral("  EditSeparator2 -"),
            QStringLiteral("  EditSelectAll Select &All Ctrl+A"),
            QStringLiteral("HelpMenu &Help"),
            QStringLiteral("  HelpAbout About"),
            QStringLiteral("  HelpLicenseAgreement License Agreement"),
        };
        QCOMPARE(DescribeBar(bar), expected);
    }

    void FindItemGivesMenusAndItemsByName() {
        MainMenuBar bar;
        const QList<QAction*> menus = bar.actions();
        QCOMPARE(bar.FindItem(QStringLiteral("FileMenu")), menus[0]);
        QCOMPARE(bar.FindItem(QStringLiteral("EditMenu")), menus[1]);
        QCOMPARE(bar.FindItem(QStringLiteral("HelpMenu")), menus[2]);
        QCOMPARE(bar.FindItem(QStringLiteral("HelpAbout")), menus[2]->menu()->actions()[0]);
        QCOMPARE(bar.FindItem(QStringLiteral("EditSeparator2")), menus[1]->menu()->actions()[6]);
        QCOMPARE(bar.FindItem(QStringLiteral("NoSuchItem")), nullptr);

        // What the main window does when it opens: only File and Help remain.
        bar.FindItem(QStringLiteral("EditMenu"))->setVisible(false);
        QStringList shown;
        for (const QAction* menu : bar.actions()) {
            if (menu->isVisible()) {
                shown << menu->text();
            }
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    }

    void EditCommandsActOnTheFocusedTextControl_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line edit") << QStringLiteral("QLineEdit");
        QTest::newRow("text edit") << QStringLiteral("QTextEdit");
        QTest::newRow("plain text edit") << QStringLiteral("QPlainTextEdit");
    }
    void EditCommandsActOnTheFocusedTextControl() {
        QFETCH(QString, kind);
        EditWindow w;
        QLineEdit* field = nullptr;
        QTextEdit* area = nullptr;
        QPlainTextEdit* plainArea = nullptr;
        if (kind == u"QLineEdit") {
            w.editor = field = new QLineEdit(QStringLiteral("hello"), &w.window);
        } else if (kind == u"QTextEdit") {
            w.editor = area = new QTextEdit(&w.window);
            area->setPlainText(QStringLiteral("hello"));
        } else {
            w.editor = plainArea = new QPlainTextEdit(&w.window);
            plainArea->setPlainText(QStringLiteral("hello"));
        }
        const std::function<QString()> text = [&] {
            return field != nullptr  ? field->text()
                   : area != nullptr ? area->toPlainText()
                                     : plainArea->toPlainText();
        };
        w.editor->move(0, 40);
        w.window.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.editor->setFocus();
        QCOMPARE(QApplication::focusWidget(), w.editor);
        QGuiApplication::clipboard()->clear();

        w.Trigger("EditSelectAll");
        w.Trigger("EditCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        w.Trigger("EditClear");
        QCOMPARE(text(), QString());
        w.Trigger("EditUndo");
        QCOMPARE(text(), QStringLiteral("hello"));

        w.Trigger("EditSelectAll");
        w.Trigger("EditCut");
        QCOMPARE(text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        w.Trigger("EditPaste");
        w.Trigger("EditPaste");
        QCOMPARE(text(), QStringLiteral("abab"));
    }

    void EditCommandsWithoutAFocusedTextControlDoNothing() {
        QWidget window;
        MainMenuBar bar(&window);
        window.show();
        for (const QAction* item : bar.FindItem(QStringLiteral("EditMenu"))->menu()->actions()) {
            const_cast<QAction*>(item)->trigger();
        }
        QVERIFY(window.isVisible());
    }

    // Last: it runs and ends the application's event loop.
    void ExitQuitsTheApplication() {
        MainMenuBar bar;
        QAction* exit = bar.FindItem(QStringLiteral("FileQuit"));
        QCOMPARE(exit->menuRole(), QAction::QuitRole);
        QTimer::singleShot(0, exit, &QAction::trigger);
        bool timedOut = false;
        QTimer::singleShot(5000, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }
};

QTEST_MAIN(MainMenuBarTests)
#include "MainMenuBarTests.moc"
