#include "MainMenuBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace sweepwell::shell {
namespace {

QMenu* AddMenu(QMenuBar& bar, const QString& name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddItem(QMenu& menu, const QString& name, const QString& caption) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(name);
    return item;
}

}  // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    QMenu* fileMenu = AddMenu(*this, QStringLiteral("FileMenu"), QStringLiteral("&File"));
    QAction* quit = AddItem(*fileMenu, QStringLiteral("FileQuit"), QStringLiteral("E&xit"));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, quit, [] { QCoreApplication::quit(); });

    // The window connects these two to the About and licence windows.
    QMenu* helpMenu = AddMenu(*this, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    AddItem(*helpMenu, QStringLiteral("HelpAbout"), QStringLiteral("About"));
    AddItem(*helpMenu, QStringLiteral("HelpLicenseAgreement"), QStringLiteral("License Agreement"));
}

QAction* MainMenuBar::FindItem(const QString& name) const {
    return findChild<QAction*>(name);
}

}  // namespace sweepwell::shell
