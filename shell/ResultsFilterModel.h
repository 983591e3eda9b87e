#pragma once

#include <QSortFilterProxyModel>

#include "RowFilter.h"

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

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const ResultsModel& results_;
    RowFilter filter_;
};

}  // namespace sweepwell::shell
