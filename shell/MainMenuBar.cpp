#include "MainMenuBar.h"

#include <QAction>

// TODO(menu bar): build the menus.
MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {}

QAction* MainMenuBar::FindItem(const QString& name) const {
    return findChild<QAction*>(name);
}
