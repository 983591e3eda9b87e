#pragma once

#include <QSortFilterProxyModel>
#include <cstdint>
#include <vector>

#include "report/RowFilter.h"

namespace sweepwell::shell {

class ResultsModel;

// The rows the reader wants, in the order asked: the rows the filter matches, sorted by a column
// in natural order (numbers as numbers, letter case ignored), Line by number; unsorted, the
// run's order.
class ResultsFilterModel final : public QSortFilterProxyModel {
public:
    ResultsFilterModel(const ResultsModel& results, QObject* parent);

    void SetFilter(RowFilter filter);
    [[nodiscard]] const RowFilter& Filter() const { return filter_; }

    // Ranks every row by the column once, so the sort and later filtering compare numbers.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Whether a and b, run-order indexes, stand in that order by the column.
    [[nodiscard]] bool Before(int a, int b, int column) const;

    const ResultsModel& results_;
    RowFilter filter_;
    // Per row, its place in the sorted column; empty when rows came since the ranking.
    std::vector<std::uint32_t> ranks_;
    int rankedColumn_ = -1;
};

}  // namespace sweepwell::shell
