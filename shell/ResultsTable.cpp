#include "ResultsTable.h"

#include <QHeaderView>

#include "ResultsModel.h"

namespace sweepwell::shell {

ResultsTable::ResultsTable(const QFont& font, QWidget* parent)
    : QTableView(parent), results_(new ResultsModel(this)) {
    setModel(results_);
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->hide();
    // Rows as high as their text needs, not the style's roomy default.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(true);
    setColumnWidth(0, 200);
    setColumnWidth(1, 200);
    setColumnWidth(2, 150);
    setShowGrid(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setFocusPolicy(Qt::ClickFocus);
}

}  // namespace sweepwell::shell
