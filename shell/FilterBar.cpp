/*
 * Builds the row of filter controls and turns their state into a ResultsFilter on request. The
 * widgets themselves hold the state: a change emits FilterChanged without data, and the listener
 * calls Filter() to read everything afresh. OfferChoices adapts the kinds and projects to the
 * current rows. It keeps the toggles of kinds no longer offered, and chosenProject_ remembers the
 * user's project apart from the combo box's current item.
 */
#include "FilterBar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "ResultRowText.h"

namespace sweepwell::shell {
namespace {

// Indexed in step with access_. The same word serves as the toggle's caption, as part of its
// object name and as the value Filter() puts in HiddenAccess, so changing a caption here also
// changes what the filter compares.
const std::array<QString, 3> kAccessLevels = {QStringLiteral("Public"), QStringLiteral("Protected"),
                                              QStringLiteral("Private")};

// A menu of toggles that stays open while the user clicks several of them.
class ToggleMenu final : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // QMenu closes itself when the mouse is released over an action. Triggering the toggle here
    // and skipping the base handler keeps the menu open. Releases outside the menu, or on
    // something that cannot be toggled, still get the normal handling.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* action = activeAction();
        if (action != nullptr && action->isEnabled() && action->isCheckable() &&
            rect().contains(event->position().toPoint())) {
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
};

}  // namespace

// kindsMenu_ takes kindsButton_ as its parent, so the button must stay declared before the menu in
// the class. Initial states are set before the signals are connected, so construction does not run
// the change handlers.
FilterBar::FilterBar(const QFont& font, QWidget* parent)
    : QWidget(parent),
      text_(new QLineEdit(this)),
      kindsButton_(new QPushButton(this)),
      kindsMenu_(new ToggleMenu(kindsButton_)),
      project_(new QComboBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    text_->setObjectName(QStringLiteral("txtFilter"));
    text_->setFont(font);
    text_->setPlaceholderText(QStringLiteral("Filter by name, container, file or folder (Ctrl+F)"));
    text_->setClearButtonEnabled(true);
    layout->addWidget(text_, 1);

    kindsButton_->setObjectName(QStringLiteral("btnKinds"));
    kindsButton_->setFont(font);
    kindsButton_->setMenu(kindsMenu_);
    kindsButton_->setToolTip(QStringLiteral("Show or hide rows of each kind"));
    layout->addWidget(kindsButton_);
    kindsMenu_->setObjectName(QStringLiteral("KindsMenu"));
    kindsMenu_->setFont(font);

    for (std::size_t k = 0; k < access_.size(); ++k) {
        auto* toggle = new QToolButton(this);
        toggle->setObjectName(QStringLiteral("tgl") + kAccessLevels[k]);
        toggle->setText(kAccessLevels[k]);
        toggle->setFont(font);
        toggle->setCheckable(true);
        toggle->setChecked(true);
        toggle->setToolTip(QStringLiteral("Show or hide rows of this access level"));
        layout->addWidget(toggle);
        connect(toggle, &QToolButton::toggled, this, &FilterBar::FilterChanged);
        access_[k] = toggle;
    }

    project_->setObjectName(QStringLiteral("cmbProject"));
    project_->setFont(font);
    project_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    project_->setToolTip(QStringLiteral("Show the rows of one project"));
    // Item 0 stands for no restriction and carries no data. Code that reads or rebuilds the list
    // therefore treats only indexes from 1 up as projects.
    project_->addItem(QStringLiteral("All projects"));
    project_->setVisible(false);
    layout->addWidget(project_);
    // This runs for index changes made in code too, not just for the user's. OfferChoices blocks
    // the signal while it rebuilds the list, so that chosenProject_ changes only by a real choice.
    connect(project_, &QComboBox::currentIndexChanged, this, [this](int item) {
        chosenProject_ = item > 0 ? project_->itemData(item).toByteArray().toStdString() : "";
        emit FilterChanged();
    });

    // Tab goes from the field to the project, when there is a choice, and on to the rows; the
    // toggles are a click away.
    kindsButton_->setFocusPolicy(Qt::ClickFocus);
    for (QToolButton* toggle : access_) {
        toggle->setFocusPolicy(Qt::ClickFocus);
    }
    project_->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(text_, project_);
    setFocusProxy(text_);
    connect(text_, &QLineEdit::textChanged, this, &FilterBar::FilterChanged);
    // Creates the Method and Property toggles and sets the button's caption. With no projects
    // before or after, it returns early and emits nothing.
    OfferChoices({}, {});
}

QAction* FilterBar::KindToggle(const std::string& kind) {
    if (const auto known = kinds_.find(kind); known != kinds_.end()) {
        return known->second;
    }
    const QString caption = KindCaption(kind);
    // The bar owns the action, not the menu. QMenu::clear() deletes the actions a menu owns, so
    // this ownership is what lets a toggle, and its off state, outlive a rebuild of the menu.
    auto* toggle = new QAction(caption, this);
    toggle->setObjectName(QStringLiteral("tgl") + caption);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, this, [this] {
        ShowKindsCaption();
        emit FilterChanged();
    });
    kinds_.emplace(kind, toggle);
    return toggle;
}

void FilterBar::OfferChoices(const std::vector<std::string>& kinds,
                             const std::vector<std::string>& projects) {
    // A kind named twice, such as Method passed in again, does no harm: KindToggle returns the
    // existing action, and the loop over kinds_ adds each one to the menu once.
    std::vector<const QAction*> offered{KindToggle("Method"), KindToggle("Property")};
    for (const std::string& kind : kinds) {
        offered.push_back(KindToggle(kind));
    }
    // The menu lists the kinds offered, in the kinds' order.
    kindsMenu_->clear();
    for (const auto& [kind, toggle] : kinds_) {
        if (std::ranges::find(offered, toggle) != offered.end()) {
            kindsMenu_->addAction(toggle);
        }
    }
    // Must follow the refill, because the caption is counted from the menu's actions.
    ShowKindsCaption();

    // Each item keeps the project's name as the rows spell it.
    std::vector<std::string> listed;
    for (int item = 1; item < project_->count(); ++item) {
        listed.push_back(project_->itemData(item).toByteArray().toStdString());
    }
    // An unchanged list leaves the combo box and its selection untouched.
    if (projects == listed) {
        return;
    }
    // The project in effect before the rebuild, which can differ from chosenProject_. With B
    // chosen, a list of only A selects item 0 and the effective project becomes empty, while
    // chosenProject_ stays B. When A and B are offered again, B is at position 1 and so becomes
    // item 2.
    const std::string before = Filter().Project;
    const auto chosen = std::ranges::find(projects, chosenProject_);
    {
        // Removing the selected item moves the current index. Without the blocker that would
        // overwrite chosenProject_ and emit FilterChanged halfway through the rebuild.
        const QSignalBlocker quiet(project_);
        while (project_->count() > 1) {
            project_->removeItem(1);
        }
        for (const std::string& project : projects) {
            project_->addItem(FromUtf8(project), QByteArray::fromStdString(project));
        }
        project_->setCurrentIndex(chosenProject_.empty() || chosen == projects.end()
                                      ? 0
                                      : static_cast<int>(chosen - projects.begin()) + 1);
    }
    project_->setVisible(!projects.empty());
    // One signal for the whole rebuild, and only if the project in effect has changed.
    if (Filter().Project != before) {
        emit FilterChanged();
    }
}

void FilterBar::ShowKindsCaption() {
    const QList<QAction*> offered = kindsMenu_->actions();
    // Only kinds now in the menu count. With Method off and Property on, the caption reads "Kinds:
    // 1 of 2"; a switched-off kind that is not offered is left out.
    const auto hidden =
        std::ranges::count_if(offered, [](const QAction* toggle) { return !toggle->isChecked(); });
    kindsButton_->setText(
        hidden == 0
            ? QStringLiteral("All kinds")
            : QStringLiteral("Kinds: %1 of %2").arg(offered.size() - hidden).arg(offered.size()));
}

ResultsFilter FilterBar::Filter() const {
    ResultsFilter filter{.Text = text_->text().toStdString()};
    // Goes through every kind offered so far, so HiddenKinds can name a kind that is missing from
    // the menu at present.
    for (const auto& [kind, toggle] : kinds_) {
        if (!toggle->isChecked()) {
            filter.HiddenKinds.push_back(kind);
        }
    }
    for (std::size_t k = 0; k < access_.size(); ++k) {
        if (!access_[k]->isChecked()) {
            filter.HiddenAccess.push_back(kAccessLevels[k].toStdString());
        }
    }
    // Reads the selected item and not chosenProject_, so a remembered project that is not offered
    // does not hide all the rows.
    if (project_->currentIndex() > 0) {
        filter.Project = project_->currentData().toByteArray().toStdString();
    }
    return filter;
}

void FilterBar::FocusText() {
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

}  // namespace sweepwell::shell
