#include "MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <type_traits>

namespace {

enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };

// Runs the command on a text control: a line edit, or a text area of either kind (their cursor
// types are the same).
template <typename TextControl>
void ApplyToText(TextControl& control, EditCommand command) {
    switch (command) {
        case EditCommand::Undo:
            control.undo();
            break;
        case EditCommand::Cut:
            control.cut();
            break;
        case EditCommand::Copy:
            control.copy();
            break;
        case EditCommand::Paste:
            control.paste();
            break;
        case EditCommand::Clear:
            if constexpr (std::is_same_v<TextControl, QLineEdit>) {
                control.del();
            } else {
                control.textCursor().removeSelectedText();
            }
            break;
        case EditCommand::SelectAll:
            control.selectAll();
            break;
    }
}

// The editing commands act on the focused text control; anywhere else they do nothing.
void ApplyToFocusedText(EditCommand command) {
    QWidget* focused = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        ApplyToText(*field, command);
    } else if (auto* area = qobject_cast<QTextEdit*>(focused)) {
        ApplyToText(*area, command);
    } else if (auto* plainArea = qobject_cast<QPlainTextEdit*>(focused)) {
        ApplyToText(*plainArea, command);
    }
}

QMenu* AddMenu(QMenuBar& bar, const QString& name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddItem(QMenu& menu, const QString& name, const QString& caption,
                 const QString& shortcut = QString()) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        item->setShortcut(QKeySequence(shortcut));
    }
    return item;
}

void AddEditItem(QMenu& menu, const QString& name, const QString& caption, const QString& shortcut,
                 EditCommand command) {
    QAction* item = AddItem(menu, name, caption, shortcut);
    QObject::connect(item, &QAction::triggered, item, [command] { ApplyToFocusedText(command); });
}

void AddSeparator(QMenu& menu, const QString& name) {
    menu.addSeparator()->setObjectName(name);
}

}  // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    QMenu* fileMenu = AddMenu(*this, QStringLiteral("FileMenu"), QStringLiteral("&File"));
    QAction* quit = AddItem(*fileMenu, QStringLiteral("FileQuit"), QStringLiteral("E&xit"));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, quit, [] { QCoreApplication::quit(); });

    QMenu* editMenu = AddMenu(*this, QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    AddEditItem(*editMenu, QStringLiteral("EditUndo"), QStringLiteral("&Undo"),
                QStringLiteral("Ctrl+Z"), EditCommand::Undo);
    AddSeparator(*editMenu, QStringLiteral("EditSeparator1"));
    AddEditItem(*editMenu, QStringLiteral("EditCut"), QStringLiteral("Cu&t"),
                QStringLiteral("Ctrl+X"), EditCommand::Cut);
    AddEditItem(*editMenu, QStringLiteral("EditCopy"), QStringLiteral("&Copy"),
                QStringLiteral("Ctrl+C"), EditCommand::Copy);
    AddEditItem(*editMenu, QStringLiteral("EditPaste"), QStringLiteral("&Paste"),
                QStringLiteral("Ctrl+V"), EditCommand::Paste);
    AddEditItem(*editMenu, QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString(),
                EditCommand::Clear);
    AddSeparator(*editMenu, QStringLiteral("EditSeparator2"));
    AddEditItem(*editMenu, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
                QStringLiteral("Ctrl+A"), EditCommand::SelectAll);

    // The window connects these two to the About and licence windows.
    QMenu* helpMenu = AddMenu(*this, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    AddItem(*helpMenu, QStringLiteral("HelpAbout"), QStringLiteral("About"));
    AddItem(*helpMenu, QStringLiteral("HelpLicenseAgreement"), QStringLiteral("License Agreement"));
}

QAction* MainMenuBar::FindItem(const QString& name) const {
    return findChild<QAction*>(name);
}
