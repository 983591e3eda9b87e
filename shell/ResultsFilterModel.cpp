#include "ResultsFilterModel.h"

#include <utility>

#include "NaturalOrder.h"
#include "ResultsModel.h"

namespace sweepwell::shell {
namespace {

// The text a column sorts by; the rows' own, so a sort of many thousand rows makes no copies.
std::string_view SortText(const ResultRow& row, int column) {
    switch (static_cast<ResultsModel::Column>(column)) {
        case ResultsModel::FileColumn:
            return row.File;
        case ResultsModel::TypeColumn:
            return row.Type;
        case ResultsModel::NameColumn:
            return row.Name;
        case ResultsModel::StatusColumn:
            return row.Status;
        case ResultsModel::FolderColumn:
            return RowFolder(row);
        case ResultsModel::ContainerColumn:
            return row.Container;
        case ResultsModel::SignatureColumn:
            return row.Signature;
        case ResultsModel::LineColumn:
        case ResultsModel::ColumnCount:
            break;
    }
    return {};
}

}  // namespace

ResultsFilterModel::ResultsFilterModel(const ResultsModel& results, QObject* parent)
    : QSortFilterProxyModel(parent), results_(results) {}

void ResultsFilterModel::SetFilter(RowFilter filter) {
    filter_ = std::move(filter);
    invalidateRowsFilter();
}

bool ResultsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*parent*/) const {
    return filter_.Matches(results_.Row(sourceRow));
}

bool ResultsFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const ResultRow& a = results_.Row(left.row());
    const ResultRow& b = results_.Row(right.row());
    if (left.column() == ResultsModel::LineColumn) {
        return a.Line < b.Line;
    }
    const int order = NaturalCompare(SortText(a, left.column()), SortText(b, left.column()));
    // Alike texts keep the run's order.
    return order != 0 ? order < 0 : left.row() < right.row();
}

}  // namespace sweepwell::shell
