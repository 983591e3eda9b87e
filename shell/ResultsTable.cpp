#include "ResultsTable.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QSortFilterProxyModel>
#include <algorithm>

#include "ResultRowText.h"
#include "ResultsModel.h"

namespace sweepwell::shell {
namespace {

QAction* AddAction(QMenu& menu, const QString& name, const QString& caption) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

ResultsTable::ResultsTable(const QFont& font, QWidget* parent)
    : QTableView(parent),
      results_(new ResultsModel(this)),
      shown_(new QSortFilterProxyModel(this)) {
    shown_->setSourceModel(results_);
    shown_->setSortCaseSensitivity(Qt::CaseInsensitive);
    shown_->setSortLocaleAware(true);
    setModel(shown_);

    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->hide();
    // Rows as high as their text needs, not the style's roomy default.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    header->setStretchLastSection(true);
    setColumnWidth(0, 200);
    setColumnWidth(1, 200);
    setColumnWidth(2, 150);
    // No column is sorted at first; the third click on a header returns to the run's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    setSortingEnabled(true);

    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setFocusPolicy(Qt::ClickFocus);

    CreateRowActions();
    const auto selectionChanged = [this] {
        UpdateRowActions();
        emit FocusedRowChanged();
    };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, selectionChanged);
    // A new run empties the list, and with it the selection, without a selection signal.
    connect(shown_, &QAbstractItemModel::modelReset, this, selectionChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ResultsTable::FocusedRowChanged);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenFile(shown_->mapToSource(index).row()); });
}

void ResultsTable::CreateRowActions() {
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("ResultsMenu"));
    openFile_ = AddAction(*rowMenu_, QStringLiteral("OpenFile"), QStringLiteral("&Open File"));
    showInFolder_ =
        AddAction(*rowMenu_, QStringLiteral("ShowInFolder"), QStringLiteral("Show in &Folder"));
    rowMenu_->addSeparator();
    copyRows_ = AddAction(*rowMenu_, QStringLiteral("CopyRows"), QStringLiteral("&Copy"));
    // Shown in the menu; the key itself is handled by the list (keyPressEvent).
    copyRows_->setShortcut(QKeySequence::Copy);
    copyRows_->setShortcutContext(Qt::WidgetShortcut);
    copyRows_->setShortcutVisibleInContextMenu(true);
    copyPaths_ = AddAction(*rowMenu_, QStringLiteral("CopyPaths"), QStringLiteral("Copy &Path"));

    // Open File and Show in Folder act on the row the user is on, the copies on every selected
    // row.
    connect(openFile_, &QAction::triggered, this, [this] {
        if (const std::optional<int> row = FocusedRow()) {
            OpenFile(*row);
        }
    });
    connect(showInFolder_, &QAction::triggered, this, [this] {
        if (const std::optional<int> row = FocusedRow()) {
            ShowInFolder(*row);
        }
    });
    connect(copyRows_, &QAction::triggered, this, &ResultsTable::CopyRows);
    connect(copyPaths_, &QAction::triggered, this, &ResultsTable::CopyPaths);
    UpdateRowActions();
}

void ResultsTable::UpdateRowActions() {
    const bool any = selectionModel()->hasSelection();
    for (QAction* action : {openFile_, showInFolder_, copyRows_, copyPaths_}) {
        action->setEnabled(any);
    }
}

std::optional<int> ResultsTable::FocusedRow() const {
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row())) {
        return shown_->mapToSource(current).row();
    }
    const std::vector<int> selected = SelectedRows();
    return selected.empty() ? std::nullopt : std::optional<int>(selected.front());
}

std::vector<int> ResultsTable::SelectedRows() const {
    QModelIndexList shownRows = selectionModel()->selectedRows();
    std::sort(shownRows.begin(), shownRows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(shownRows.size()));
    for (const QModelIndex& index : shownRows) {
        rows.push_back(shown_->mapToSource(index).row());
    }
    return rows;
}

void ResultsTable::CopyRows() const {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) {
        return;
    }
    std::vector<const ResultRow*> rows;
    rows.reserve(selected.size());
    for (const int row : selected) {
        rows.push_back(&results_->Rows()[static_cast<std::size_t>(row)]);
    }
    QGuiApplication::clipboard()->setText(RowsAsTabSeparatedText(rows));
}

void ResultsTable::CopyPaths() const {
    QStringList paths;
    QSet<QString> seen;  // a selection of many thousand rows names each file once, quickly
    for (const int row : SelectedRows()) {
        const QString path = QDir::toNativeSeparators(results_->FilePath(row));
        if (!seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
    if (!paths.isEmpty()) {
        QGuiApplication::clipboard()->setText(paths.join(u'\n'));
    }
}

void ResultsTable::OpenFile(int row) {
    emit OpenRequested(QUrl::fromLocalFile(results_->FilePath(row)));
}

void ResultsTable::ShowInFolder(int row) {
    emit OpenRequested(QUrl::fromLocalFile(QFileInfo(results_->FilePath(row)).absolutePath()));
}

void ResultsTable::keyPressEvent(QKeyEvent* event) {
    // Whole rows, not the view's default of the current cell alone.
    if (event->matches(QKeySequence::Copy)) {
        CopyRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultsTable::contextMenuEvent(QContextMenuEvent* event) {
    UpdateRowActions();
    rowMenu_->popup(event->globalPos());
    event->accept();
}

}  // namespace sweepwell::shell
