#pragma once

#include <QMenuBar>
#include <QString>

class QAction;

namespace sweepwell::shell {

// The main window's menu bar: File (Exit), Analysis (the two analyses, one of them checked) and
// Help (About, License Agreement). Every menu and item carries its item name as its object name.
class MainMenuBar final : public QMenuBar {
public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // The action of the menu or item with that item name ("FileMenu", "HelpAbout", ...), or
    // nullptr when there is none.
    [[nodiscard]] QAction* FindItem(const QString& name) const;
};

}  // namespace sweepwell::shell
