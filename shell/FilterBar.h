#pragma once

#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ResultsFilter.h"
#include "RowKinds.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace sweepwell::shell {

// Above the results: a field whose text rows must hold in their name, container, file or folder;
// a menu of toggles, one for each kind of row; a toggle for each access level; and, when the
// rows belong to projects, a choice of one project. Everything is shown at first.
class FilterBar final : public QWidget {
    Q_OBJECT

public:
    FilterBar(const QFont& font, QWidget* parent);

    [[nodiscard]] ResultsFilter Filter() const;
    // Puts the keyboard in the field, its text selected, to type a new one.
    void FocusText();
    // Offers a toggle for each kind (methods and properties always) and the projects to choose
    // from, in the order given; the project choice hides while there is none. A kind toggled
    // off stays off when it comes back. While the project the user chose is not offered, all
    // projects show; it is chosen again when it comes back.
    void OfferChoices(const std::vector<std::string>& kinds,
                      const std::vector<std::string>& projects);

signals:
    void FilterChanged();

private:
    QAction* KindToggle(const std::string& kind);
    void ShowKindsCaption();

    QLineEdit* text_;
    QPushButton* kindsButton_;
    QMenu* kindsMenu_;
    // Every kind offered so far, offered or not now.
    std::map<std::string, QAction*, KindOrder> kinds_;
    // Public, Protected, Private.
    std::array<QToolButton*, 3> access_{};
    QComboBox* project_;
    std::string chosenProject_;  // the user's choice; empty: all projects
};

}  // namespace sweepwell::shell
