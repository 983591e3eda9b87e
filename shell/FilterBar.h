#pragma once

#include <QWidget>
#include <array>

#include "report/RowFilter.h"

class QLineEdit;
class QToolButton;

namespace sweepwell::shell {

// Above the results: a field whose text rows must hold in their name, container, file or folder,
// and a toggle for each kind and access level, all on at first.
class FilterBar final : public QWidget {
    Q_OBJECT

public:
    FilterBar(const QFont& font, QWidget* parent);

    [[nodiscard]] RowFilter Filter() const;
    // Puts the keyboard in the field, its text selected, to type a new one.
    void FocusText();

signals:
    void FilterChanged();

private:
    QLineEdit* text_;
    // Methods, Properties, Public, Protected, Private.
    std::array<QToolButton*, 5> toggles_{};
};

}  // namespace sweepwell::shell
