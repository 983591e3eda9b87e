#pragma once

#include <QAbstractProxyModel>
#include <string>
#include <vector>

#include "ResultsFilter.h"

namespace sweepwell::shell {

class ResultsModel;

// The rows the reader wants, in the order asked: the rows the filter matches, sorted by a column
// in natural order (numbers as numbers, letter case ignored), Line by number; unsorted, the
// run's order. Built for hundreds of thousands of rows: each row's search text and sort key are
// made once, and a new filter or order is one pass over the rows and one layout change, where a
// general proxy would signal and compare row by row.
class ResultsFilterModel final : public QAbstractProxyModel {
public:
    ResultsFilterModel(ResultsModel& results, QObject* parent);

    void SetFilter(ResultsFilter filter);
    [[nodiscard]] const ResultsFilter& Filter() const { return filter_; }

    // A column out of range returns to the run's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    [[nodiscard]] QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    [[nodiscard]] QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    void SourceReset();
    void SourceRowsInserted(int first);
    // Makes the search text of the rows from first on.
    void IndexRows(std::size_t first);
    // Makes the sort keys of the rows from first on, for the sorted column: the natural order's
    // keys, Line's number.
    void KeyRows(std::size_t first);
    // Sorts the rows from first on and merges them into the rows sorted before.
    void SortRows(std::size_t first);
    [[nodiscard]] bool SortsBefore(int a, int b) const;
    // Per row from first on, whether its name, container, file or folder holds the filter's text.
    [[nodiscard]] std::vector<char> TextHits(std::size_t first) const;
    [[nodiscard]] bool Accepts(int row) const;
    // The rows from first on that the filter lets through, in the order shown.
    [[nodiscard]] std::vector<int> Matching(std::size_t first) const;
    // Shows rows instead of the ones shown, as one layout change; the rows kept keep their
    // selection.
    void Show(std::vector<int> rows);
    void PlaceRows();

    const ResultsModel& results_;
    ResultsFilter filter_;
    // Per row, its name, container, file and folder lower-cased, each followed by a line feed.
    std::string search_;
    std::vector<std::size_t> searchStarts_;  // where each row's search text starts, and the end
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::string keys_;                    // per row, its key of the sorted column
    std::vector<std::size_t> keyStarts_;  // where each row's key starts, and the end
    std::vector<int> sorted_;             // every row, by the sorted column; empty unsorted
    std::vector<int> shown_;              // the run-order index of each row shown
    std::vector<int> placeOf_;            // where each row shows; -1 when it does not
};

}  // namespace sweepwell::shell
