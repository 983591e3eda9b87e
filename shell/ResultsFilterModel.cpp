#include "ResultsFilterModel.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "ResultsModel.h"
#include "text/NaturalOrder.h"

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
    : QSortFilterProxyModel(parent), results_(results) {
    // New rows would not have ranks: compare them by their texts until the next sort.
    const auto forgetRanks = [this] { ranks_.clear(); };
    connect(&results_, &QAbstractItemModel::rowsInserted, this, forgetRanks);
    connect(&results_, &QAbstractItemModel::modelReset, this, forgetRanks);
}

void ResultsFilterModel::sort(int column, Qt::SortOrder order) {
    // The view asks twice for one click, and a reversed order needs no new ranks.
    const bool ranked = !ranks_.empty() && column == rankedColumn_;
    const auto count = static_cast<std::uint32_t>(results_.rowCount());
    if (!ranked && column >= 0 && count > 0) {
        ranks_.clear();
        std::vector<std::uint32_t> byColumn(count);
        std::iota(byColumn.begin(), byColumn.end(), 0U);
        if (column == ResultsModel::LineColumn) {
            std::sort(byColumn.begin(), byColumn.end(), [&](std::uint32_t a, std::uint32_t b) {
                return Before(static_cast<int>(a), static_cast<int>(b), column);
            });
        } else {
            // The column's texts side by side: a sort that reaches into the rows themselves
            // waits on memory at nearly every comparison.
            std::string texts;
            std::vector<std::uint32_t> starts(count + 1);
            for (std::uint32_t row = 0; row < count; ++row) {
                starts[row] = static_cast<std::uint32_t>(texts.size());
                texts += SortText(results_.Row(static_cast<int>(row)), column);
            }
            starts[count] = static_cast<std::uint32_t>(texts.size());
            const std::string_view all = texts;
            const auto text = [&](std::uint32_t row) {
                return all.substr(starts[row], starts[row + 1] - starts[row]);
            };
            std::sort(byColumn.begin(), byColumn.end(), [&](std::uint32_t a, std::uint32_t b) {
                const int compared = NaturalCompare(text(a), text(b));
                return compared != 0 ? compared < 0 : a < b;
            });
        }
        ranks_.resize(count);
        for (std::uint32_t place = 0; place < count; ++place) {
            ranks_[byColumn[place]] = place;
        }
        rankedColumn_ = column;
    }
    QSortFilterProxyModel::sort(column, order);
}

void ResultsFilterModel::SetFilter(RowFilter filter) {
    filter_ = std::move(filter);
    invalidateRowsFilter();
}

bool ResultsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*parent*/) const {
    return filter_.Matches(results_.Row(sourceRow));
}

bool ResultsFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (!ranks_.empty() && left.column() == rankedColumn_) {
        return ranks_[static_cast<std::size_t>(left.row())] <
               ranks_[static_cast<std::size_t>(right.row())];
    }
    return Before(left.row(), right.row(), left.column());
}

bool ResultsFilterModel::Before(int a, int b, int column) const {
    const ResultRow& first = results_.Row(a);
    const ResultRow& second = results_.Row(b);
    if (column == ResultsModel::LineColumn) {
        return first.Line != second.Line ? first.Line < second.Line : a < b;
    }
    const int order = NaturalCompare(SortText(first, column), SortText(second, column));
    // Alike texts keep the run's order.
    return order != 0 ? order < 0 : a < b;
}

}  // namespace sweepwell::shell
