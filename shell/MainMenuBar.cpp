/*
 * Builds a fixed menu bar in its constructor and gives each menu and item an object name that
 * serves as its lookup key. Only Exit is connected here; the other items do nothing until a caller
 * fetches them through FindItem and connects to them. Qt's parent ownership frees the menus, items
 * and group along with the bar.
 */
#include "MainMenuBar.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace sweepwell::shell {
namespace {

QMenu* AddMenu(QMenuBar& bar, const QString& name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    // The name goes on the menu's action, not on the menu, because FindItem looks for QAction
    // objects only.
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

    // Checkable, one at a time; the window checks the one it runs and connects both.
    QMenu* analysisMenu =
        AddMenu(*this, QStringLiteral("AnalysisMenu"), QStringLiteral("&Analysis"));
    auto* analyses = new QActionGroup(analysisMenu);
    // Choosing the item that is already checked leaves it checked, so there is no way to click
    // into having no analysis.
    analyses->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* item : {AddItem(*analysisMenu, QStringLiteral("AnalysisClassic"),
                                  QStringLiteral("&Text Patterns (Classic)")),
                          AddItem(*analysisMenu, QStringLiteral("AnalysisPrecise"),
                                  QStringLiteral("&Code References (Precise)"))}) {
        item->setCheckable(true);
        analyses->addAction(item);
    }

    // The window connects these two to the About and licence windows.
    QMenu* helpMenu = AddMenu(*this, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    AddItem(*helpMenu, QStringLiteral("HelpAbout"), QStringLiteral("About"));
    AddItem(*helpMenu, QStringLiteral("HelpLicenseAgreement"), QStringLiteral("License Agreement"));
}

QAction* MainMenuBar::FindItem(const QString& name) const {
    // The search has to be recursive, as findChild is by default: the items are children of their
    // menus, not of the bar.
    return findChild<QAction*>(name);
}

}  // namespace sweepwell::shell
