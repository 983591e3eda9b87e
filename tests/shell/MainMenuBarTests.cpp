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

// A text control of the given kind holding "hello".
QWidget* MakeEditor(const QString& kind, QWidget* parent) {
    if (kind == u"QLineEdit") {
        return new QLineEdit(QStringLiteral("hello"), parent);
    }
    if (kind == u"QTextEdit") {
        auto* area = new QTextEdit(parent);
        area->setPlainText(QStringLiteral("hello"));
        return area;
    }
    auto* plainArea = new QPlainTextEdit(parent);
    plainArea->setPlainText(QStringLiteral("hello"));
    return plainArea;
}

QString TextOf(const QWidget* editor) {
    if (const auto* field = qobject_cast<const QLineEdit*>(editor)) {
        return field->text();
    }
    if (const auto* area = qobject_cast<const QTextEdit*>(editor)) {
        return area->toPlainText();
    }
    return qobject_cast<const QPlainTextEdit*>(editor)->toPlainText();
}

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
        QWidget window;
        const MainMenuBar bar(&window);
        QWidget* editor = MakeEditor(kind, &window);
        editor->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
        QCOMPARE(QApplication::focusWidget(), editor);
        QGuiApplication::clipboard()->clear();
        const auto trigger = [&bar](const char* name) {
            bar.FindItem(QString::fromLatin1(name))->trigger();
        };

        trigger("EditSelectAll");
        trigger("EditCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        trigger("EditClear");
        QCOMPARE(TextOf(editor), QString());
        trigger("EditUndo");
        QCOMPARE(TextOf(editor), QStringLiteral("hello"));

        trigger("EditSelectAll");
        trigger("EditCut");
        QCOMPARE(TextOf(editor), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        trigger("EditPaste");
        trigger("EditPaste");
        QCOMPARE(TextOf(editor), QStringLiteral("abab"));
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
        // Ends the loop with 1 should Exit not quit it.
        QTimer guard;
        guard.setSingleShot(true);
        bool timedOut = false;
        connect(&guard, &QTimer::timeout, this, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }
};

QTEST_MAIN(MainMenuBarTests)
#include "MainMenuBarTests.moc"
