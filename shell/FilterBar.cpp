#include "FilterBar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace sweepwell::shell {

FilterBar::FilterBar(const QFont& font, QWidget* parent)
    : QWidget(parent), text_(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    text_->setObjectName(QStringLiteral("txtFilter"));
    text_->setFont(font);
    text_->setPlaceholderText(QStringLiteral("Filter by name, container, file or folder (Ctrl+F)"));
    text_->setClearButtonEnabled(true);
    layout->addWidget(text_, 1);
    const std::array<QString, 5> captions = {
        QStringLiteral("Methods"), QStringLiteral("Properties"), QStringLiteral("Public"),
        QStringLiteral("Protected"), QStringLiteral("Private")};
    for (std::size_t k = 0; k < toggles_.size(); ++k) {
        auto* toggle = new QToolButton(this);
        toggle->setObjectName(QStringLiteral("tgl") + captions[k]);
        toggle->setText(captions[k]);
        toggle->setFont(font);
        toggle->setCheckable(true);
        toggle->setChecked(true);
        // Tab goes from the field to the rows; the toggles are a click away.
        toggle->setFocusPolicy(Qt::ClickFocus);
        toggle->setToolTip(QStringLiteral("Show or hide rows of this kind or access level"));
        layout->addWidget(toggle);
        connect(toggle, &QToolButton::toggled, this, &FilterBar::FilterChanged);
        toggles_[k] = toggle;
    }
    setFocusProxy(text_);
    connect(text_, &QLineEdit::textChanged, this, &FilterBar::FilterChanged);
}

RowFilter FilterBar::Filter() const {
    return RowFilter{.Text = text_->text().toStdString(),
                     .Methods = toggles_[0]->isChecked(),
                     .Properties = toggles_[1]->isChecked(),
                     .Public = toggles_[2]->isChecked(),
                     .Protected = toggles_[3]->isChecked(),
                     .Private = toggles_[4]->isChecked()};
}

void FilterBar::FocusText() {
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

}  // namespace sweepwell::shell
