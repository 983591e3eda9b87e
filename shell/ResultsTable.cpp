/*
 * Shows a run's rows through two stacked models: results_ holds them in run order, and shown_
 * filters and sorts them for the view. Indexes from the view or its selection are places in shown_
 * and go through mapToSource before results_ is asked; the row numbers passed between the methods
 * here are run-order ones. Opening a file or folder is left to whoever listens to OpenRequested.
 * Column widths follow the contents until userSized_ is set, and fitting_ marks the width changes
 * the list makes itself.
 */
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
#include <QScopedValueRollback>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <array>
#include <utility>

#include "ResultRowText.h"
#include "ResultsFilterModel.h"
#include "ResultsModel.h"

namespace sweepwell::shell {
namespace {

// The menu owns the action; the object name lets findChild find it.
QAction* AddAction(QMenu& menu, const QString& name, const QString& caption) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    return action;
}

// Holds the header texts of the hidden columns; under another key the saved choice would no longer
// be found.
const QString kHiddenColumnsKey = QStringLiteral("Results/HiddenColumns");
// A fitted column is never wider than this, so one long signature does not push the rest away.
constexpr int kMaxFittedWidth = 360;

}  // namespace

ResultsTable::ResultsTable(const QFont& font, QWidget* parent)
    : QTableView(parent),
      results_(new ResultsModel(this)),
      shown_(new ResultsFilterModel(*results_, this)) {
    // This creates the selection model that the connections below and UpdateRowActions use, so it
    // comes first. A later setModel would make a new selection model and leave those connections
    // on the old one.
    setModel(shown_);

    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->hide();
    // Rows as high as their text needs, not the style's roomy default.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    // Spare room goes to File and Name (GiveSpareWidth), not to the last column.
    header->setStretchLastSection(false);
    setColumnWidth(ResultsModel::FileColumn, 200);
    setColumnWidth(ResultsModel::TypeColumn, 200);
    setColumnWidth(ResultsModel::NameColumn, 150);
    setColumnWidth(ResultsModel::StatusColumn, 120);
    // No column is sorted at first; the third click on a header returns to the run's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    // Enabling sorting sorts at once by the indicator's section, so the indicator is cleared
    // before. Its -1 reaches the filter model as a column out of range, which means the run's
    // order.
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
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);  // Tab goes on to the next control, not the next cell

    CreateRowActions();
    CreateColumnMenu();
    // The signal is the same for a drag and for setColumnWidth; fitting_ tells them apart. It is
    // connected after the starting widths and the saved hidden columns are applied, so neither can
    // pass for the user's doing.
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!fitting_) {
            userSized_ = true;
        }
    });
    const auto selectionChanged = [this] {
        UpdateRowActions();
        emit FocusedRowChanged();
    };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, selectionChanged);
    // A new run empties the list, and a filter may drop selected rows, without a selection
    // signal.
    connect(shown_, &QAbstractItemModel::modelReset, this, selectionChanged);
    connect(shown_, &QAbstractItemModel::layoutChanged, this, selectionChanged);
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
    // The action belongs to the menu alone, so with this context the key does not trigger it while
    // the list has the focus, and keyPressEvent gets it.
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
    // Comes last because it uses all four actions.
    UpdateRowActions();
}

void ResultsTable::CreateColumnMenu() {
    columnMenu_ = new QMenu(this);
    columnMenu_->setObjectName(QStringLiteral("ColumnsMenu"));
    // Columns are saved by header text, not number, so reordering them hides no wrong one. A
    // column the list does not name is shown, and a name that fits no column is ignored.
    const QStringList hidden = QSettings().value(kHiddenColumnsKey).toStringList();
    for (int column = 0; column < ResultsModel::ColumnCount; ++column) {
        const QString name =
            results_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QAction* item = columnMenu_->addAction(name);
        item->setObjectName(QStringLiteral("Column") + name);
        item->setCheckable(true);
        item->setChecked(!hidden.contains(name));
        // The name says which row is which: it stays.
        item->setEnabled(column != ResultsModel::NameColumn);
        setColumnHidden(column, !item->isChecked() && column != ResultsModel::NameColumn);
        // Connected after setChecked, so that restoring the saved state does not write the
        // settings again for each column.
        connect(item, &QAction::toggled, this,
                [this, column](bool shown) { SetColumnShown(column, shown); });
    }
    QHeaderView* header = horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint& at) { columnMenu_->popup(header->mapToGlobal(at)); });
}

void ResultsTable::SetColumnShown(int column, bool shown) {
    setColumnHidden(column, !shown);
    // The list is rebuilt from what the view hides now rather than edited, so names that fit no
    // column drop out of the settings here.
    QStringList hidden;
    for (int k = 0; k < ResultsModel::ColumnCount; ++k) {
        if (isColumnHidden(k)) {
            hidden.append(results_->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    QSettings().setValue(kHiddenColumnsKey, hidden);
    GiveSpareWidth();
}

void ResultsTable::ShowOnly(ResultsFilter filter) {
    shown_->SetFilter(std::move(filter));
}

void ResultsTable::SetFilter(const RowFilter& filter) {
    // Built afresh on each call, so nothing of a filter given earlier to ShowOnly is carried over.
    ResultsFilter shown{.Text = filter.Text};
    // The toggles say what to show, the lists what to hide: with Methods on and Properties off,
    // HiddenKinds holds just Property. A kind that neither toggle covers is never put in the list.
    for (const auto& [on, kind] :
         {std::pair(filter.Methods, "Method"), std::pair(filter.Properties, "Property")}) {
        if (!on) {
            shown.HiddenKinds.emplace_back(kind);
        }
    }
    for (const auto& [on, access] :
         {std::pair(filter.Public, "Public"), std::pair(filter.Protected, "Protected"),
          std::pair(filter.Private, "Private")}) {
        if (!on) {
            shown.HiddenAccess.emplace_back(access);
        }
    }
    ShowOnly(std::move(shown));
}

int ResultsTable::ShownCount() const {
    return shown_->rowCount();
}

void ResultsTable::FitColumns() {
    if (userSized_) {
        return;
    }
    // Put back on every way out, so a resize by the user afterwards is noticed again.
    const QScopedValueRollback<bool> fitting(fitting_, true);
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < ResultsModel::ColumnCount; ++column) {
        if (!isColumnHidden(column)) {
            // The wider of cells and header counts, up to the limit: cells of 500 under a header
            // of 60 give 360, cells of 40 give 60.
            const int content =
                std::max(sizeHintForColumn(column), header->sectionSizeHint(column));
            setColumnWidth(column, std::min(content, kMaxFittedWidth));
        }
    }
    GiveSpareWidth();
}

void ResultsTable::GiveSpareWidth() {
    if (userSized_) {
        return;
    }
    // When FitColumns calls, the flag is already true and the rollback restores true, so the outer
    // fitting stays marked.
    const QScopedValueRollback<bool> fitting(fitting_, true);
    // Only room left over is handed out. When the window narrows, spare is negative and the
    // columns keep their widths until the next FitColumns.
    const int spare = viewport()->width() - horizontalHeader()->length();
    if (spare <= 0) {
        return;
    }
    const std::array<int, 2> growing = {ResultsModel::FileColumn, ResultsModel::NameColumn};
    // Rounded down, so the columns never outgrow the viewport by this: a spare of 101 adds 50 to
    // each and leaves one pixel.
    const int each = spare / static_cast<int>(growing.size());
    for (const int column : growing) {
        setColumnWidth(column, columnWidth(column) + each);
    }
}

void ResultsTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    GiveSpareWidth();
}

void ResultsTable::UpdateRowActions() {
    const bool any = selectionModel()->hasSelection();
    for (QAction* action : {openFile_, showInFolder_, copyRows_, copyPaths_}) {
        action->setEnabled(any);
    }
}

std::optional<int> ResultsTable::FocusedRow() const {
    // The current row need not be selected, as after a Ctrl+click that deselects it. With row 4
    // current but only 2 and 7 selected, the row shown at 2 is taken.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row())) {
        return shown_->mapToSource(current).row();
    }
    const std::vector<int> selected = SelectedRows();
    return selected.empty() ? std::nullopt : std::optional<int>(selected.front());
}

std::vector<int> ResultsTable::SelectedRows() const {
    // Qt gives these in no set order. They are sorted by shown place before the mapping, since
    // sorting the mapped numbers would give the run's order instead: rows picked at 5 and then 2
    // come out as 2, 5.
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
    // With nothing selected the clipboard keeps what it had.
    if (selected.empty()) {
        return;
    }
    // Points into the model's own rows, which a Flush or Reset may move or destroy, so the
    // pointers are used at once and not kept.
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
        // The first mention sets the place: rows in files A, B, A copy as A, B.
        if (!seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
    if (!paths.isEmpty()) {
        QGuiApplication::clipboard()->setText(paths.join(u'\n'));
    }
}

// Takes a run-order index, as ShowInFolder does, not the place in the view.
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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (const std::optional<int> row = FocusedRow()) {
            OpenFile(*row);
        }
        // Taken even when no row is selected, so Enter in the list goes neither to the view's own
        // handling nor on to a parent.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultsTable::contextMenuEvent(QContextMenuEvent* event) {
    UpdateRowActions();
    QPoint at = event->globalPos();
    // From the Menu key: beside the row the user is on, not wherever the mouse is.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // In the viewport's coordinates, hence the viewport's mapToGlobal below. Without a current
        // row the rectangle is invalid and the menu opens at the viewport's top left corner.
        const QRect row = visualRect(currentIndex());
        at = viewport()->mapToGlobal(row.isValid() ? row.bottomLeft() : QPoint(0, 0));
    }
    rowMenu_->popup(at);
    event->accept();
}

}  // namespace sweepwell::shell
