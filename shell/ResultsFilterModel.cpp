/*
 * Sits between the results and the view and decides which rows are shown and in what order. Each
 * result row has lower-cased search text and, while a column is sorted, a byte key; both are
 * appended to shared buffers with a list of start offsets. sorted_ holds the rows in ascending
 * order whatever the filter, and Matching picks from it the source rows to show. shown_ maps
 * places to source rows and placeOf_ maps back. After an append, new rows must be indexed, keyed
 * and sorted, in that order, before they are matched.
 */
#include "ResultsFilterModel.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "NaturalSortKey.h"
#include "ResultsModel.h"
#include "report/RowFilter.h"
#include "text/Text.h"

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
        // Lines sort by their number key and have no text, so rows on equal lines fall through to
        // the run's order in SortsBefore.
        case ResultsModel::LineColumn:
        case ResultsModel::ColumnCount:
            break;
    }
    return {};
}

// Ends each field of a row's search text; a filter text that holds it is matched field by field.
constexpr char kFieldEnd = '\n';

bool Holds(const std::vector<std::string>& list, std::string_view value) {
    return std::ranges::find(list, value) != list.end();
}

// A number's key: its bytes, most significant first, the sign bit flipped so that negative
// numbers come first.
void AppendNumberKey(std::string& out, std::int64_t number) {
    // With the flip, -1 starts with byte 7F, while 0 and 1 start with 80 and differ in the last
    // byte, so comparing the bytes as unsigned values orders the numbers.
    const auto bits = static_cast<std::uint64_t>(number) ^ (std::uint64_t{1} << 63U);
    for (int shift = 56; shift >= 0; shift -= 8) {
        out += static_cast<char>((bits >> static_cast<unsigned>(shift)) & 0xFFU);
    }
}

// starts has one entry more than there are rows, so row + 1 is valid for the last row too: with
// starts 0, 5, 9, row 1 is the four bytes from 5.
std::string_view Part(std::string_view all, const std::vector<std::size_t>& starts,
                      std::size_t row) {
    return all.substr(starts[row], starts[row + 1] - starts[row]);
}

}  // namespace

ResultsFilterModel::ResultsFilterModel(ResultsModel& results, QObject* parent)
    : QAbstractProxyModel(parent), results_(results) {
    setSourceModel(&results);
    // The results only ever start afresh or grow at the end.
    connect(&results, &QAbstractItemModel::modelAboutToBeReset, this,
            &ResultsFilterModel::beginResetModel);
    // The reset ends only after the lists are rebuilt, so a view that asks again on the signal
    // finds them in step with the new rows.
    connect(&results, &QAbstractItemModel::modelReset, this, [this] {
        SourceReset();
        endResetModel();
    });
    connect(&results, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& /*parent*/, int first) { SourceRowsInserted(first); });
    // Takes in rows the results already hold; no view can be attached yet, so no reset is
    // announced.
    SourceReset();
}

// Rebuilds the lists from nothing, keeping the filter, sort column and order. Apart from the
// constructor, callers wrap it in beginResetModel and endResetModel. The offset lists start with a
// single 0, the start of the first row still to come.
void ResultsFilterModel::SourceReset() {
    search_.clear();
    searchStarts_.assign(1, 0);
    keys_.clear();
    keyStarts_.assign(1, 0);
    sorted_.clear();
    IndexRows(0);
    KeyRows(0);
    if (sortColumn_ >= 0) {
        SortRows(0);
    }
    shown_ = Matching(0);
    PlaceRows();
}

void ResultsFilterModel::SourceRowsInserted(int first) {
    const auto from = static_cast<std::size_t>(first);
    // searchStarts_ holds one entry more than the rows indexed so far, so its size less one is
    // where an append has to begin.
    if (from != searchStarts_.size() - 1) {
        // Not at the end, which the results never do: start afresh rather than show wrong rows.
        beginResetModel();
        SourceReset();
        endResetModel();
        return;
    }
    IndexRows(from);
    KeyRows(from);
    if (sortColumn_ >= 0) {
        // In a sorted list new rows can land anywhere between the old ones, so the whole list is
        // matched again and handed to Show.
        SortRows(from);
        Show(Matching(0));
        return;
    }
    // In the run's order the new rows that pass come last: the view only adds them.
    std::vector<int> added = Matching(from);
    // Done before the early return, so that new rows the filter rejects are marked as not shown;
    // the places of older rows stay valid.
    placeOf_.resize(results_.Rows().size(), -1);
    if (added.empty()) {
        return;
    }
    const auto at = static_cast<int>(shown_.size());
    // The last row is inclusive: with 10 shown and 3 added, rows 10 to 12 are announced. An empty
    // addition would put the last before the first, hence the return above.
    beginInsertRows({}, at, at + static_cast<int>(added.size()) - 1);
    for (const int row : added) {
        placeOf_[static_cast<std::size_t>(row)] = static_cast<int>(shown_.size());
        shown_.push_back(row);
    }
    endInsertRows();
}

void ResultsFilterModel::IndexRows(std::size_t first) {
    const std::span<const ResultRow> rows = results_.Rows();
    for (std::size_t k = first; k < rows.size(); ++k) {
        const ResultRow& row = rows[k];
        // A row becomes four lower-case fields, each closed by the field end, as in
        // "run\napp\nmain\nsrc\n". The separator keeps a filter text from matching across the end
        // of one field and the start of the next.
        for (const std::string_view field :
             {std::string_view(row.Name), std::string_view(row.Container),
              std::string_view(row.File), RowFolder(row)}) {
            AppendLower(search_, field);
            search_ += kFieldEnd;
        }
        // The end of this row is also the start of the next, which keeps the list one entry longer
        // than the rows.
        searchStarts_.push_back(search_.size());
    }
}

void ResultsFilterModel::KeyRows(std::size_t first) {
    // No keys are kept in the run's order; sort() builds them from row 0 once a column is chosen.
    if (sortColumn_ < 0) {
        return;
    }
    const std::span<const ResultRow> rows = results_.Rows();
    for (std::size_t k = first; k < rows.size(); ++k) {
        if (sortColumn_ == ResultsModel::LineColumn) {
            AppendNumberKey(keys_, rows[k].Line);
        } else {
            AppendNaturalSortKey(keys_, SortText(rows[k], sortColumn_));
        }
        keyStarts_.push_back(keys_.size());
    }
}

// Sorts just the rows from first on and merges them into the sorted rest, so an append does not
// sort everything again. KeyRows must have run for these rows, and sorted_ must hold exactly the
// rows before first.
void ResultsFilterModel::SortRows(std::size_t first) {
    const std::size_t count = results_.Rows().size();
    std::vector<int> added(count - first);
    std::iota(added.begin(), added.end(), static_cast<int>(first));
    const auto before = [this](int a, int b) { return SortsBefore(a, b); };
    std::sort(added.begin(), added.end(), before);
    const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
    sorted_.insert(sorted_.end(), added.begin(), added.end());
    std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end(), before);
}

// Compares prepared keys first and reads the rows only on a tie. The last resort is the row
// number, so two different rows never compare equal and the order is fully determined, even with
// std::sort, which is not stable.
bool ResultsFilterModel::SortsBefore(int a, int b) const {
    const std::string_view keys = keys_;
    const auto ka = static_cast<std::size_t>(a);
    const auto kb = static_cast<std::size_t>(b);
    if (const int order = Part(keys, keyStarts_, ka).compare(Part(keys, keyStarts_, kb));
        order != 0) {
        return order < 0;
    }
    // Alike as people read them: by their bytes, then in the run's order.
    const int bytes =
        SortText(results_.Row(a), sortColumn_).compare(SortText(results_.Row(b), sortColumn_));
    return bytes != 0 ? bytes < 0 : a < b;
}

// Returns one flag per row from first on, so entry k stands for row first + k. Only the text is
// judged here; kinds, access and project are left to Accepts.
std::vector<char> ResultsFilterModel::TextHits(std::size_t first) const {
    const std::size_t count = results_.Rows().size() - first;
    const std::string_view text = Trim(filter_.Text);
    if (text.empty()) {
        return std::vector<char>(count, 1);
    }
    std::vector<char> hits(count, 0);
    const std::string find = ToLower(text);
    if (find.find(kFieldEnd) != std::string::npos) {
        const RowFilter byFields{.Text = filter_.Text};
        for (std::size_t k = 0; k < count; ++k) {
            hits[k] = byFields.Matches(results_.Row(static_cast<int>(first + k))) ? 1 : 0;
        }
        return hits;
    }
    // One search through every row's text, from each hit on to the next row.
    const std::string_view all = search_;
    std::size_t at = all.find(find, searchStarts_[first]);
    while (at != std::string_view::npos) {
        // The first start beyond the hit belongs to the next row. With starts 0, 20, 45 and a hit
        // at 23, next points to 45 at index 2, so the hit is in row 1 and the search goes on from
        // 45. A hit lies before the final start, so next is always a real entry.
        const auto next = std::upper_bound(
            searchStarts_.begin() + static_cast<std::ptrdiff_t>(first), searchStarts_.end(), at);
        const auto row = static_cast<std::size_t>(next - searchStarts_.begin()) - 1;
        hits[row - first] = 1;
        at = all.find(find, *next);
    }
    return hits;
}

// A row may belong to several projects and one match is enough; a row with none fails as soon as a
// project is chosen.
bool ResultsFilterModel::Accepts(int row) const {
    const ResultRow& shown = results_.Row(row);
    return !Holds(filter_.HiddenKinds, shown.Type) && !Holds(filter_.HiddenAccess, shown.Access) &&
           (filter_.Project.empty() || Holds(shown.Projects, filter_.Project));
}

std::vector<int> ResultsFilterModel::Matching(std::size_t first) const {
    const std::vector<char> hits = TextHits(first);
    // Without toggles or a project the rows themselves need no look, which spares a wait on
    // memory for each.
    const bool everyKind =
        filter_.HiddenKinds.empty() && filter_.HiddenAccess.empty() && filter_.Project.empty();
    std::vector<int> rows;
    const auto take = [&](int row) {
        const auto k = static_cast<std::size_t>(row);
        // sorted_ covers all rows, so the first test keeps k - first from wrapping below zero for
        // earlier ones. The text flag comes next because it is cheaper than reading the row.
        if (k >= first && hits[k - first] != 0 && (everyKind || Accepts(row))) {
            rows.push_back(row);
        }
    };
    if (sortColumn_ < 0) {
        const auto count = static_cast<int>(results_.Rows().size());
        for (auto row = static_cast<int>(first); row < count; ++row) {
            take(row);
        }
    } else if (sortOrder_ == Qt::AscendingOrder) {
        std::ranges::for_each(sorted_, take);
    } else {
        // Descending order walks the ascending list backwards and needs no sort of its own; rows
        // that tie appear in reverse run order as well.
        std::for_each(sorted_.rbegin(), sorted_.rend(), take);
    }
    return rows;
}

// A new filter leaves the search text, keys and sorted order as they are; only the choice of rows
// is made again.
void ResultsFilterModel::SetFilter(ResultsFilter filter) {
    filter_ = std::move(filter);
    Show(Matching(0));
}

void ResultsFilterModel::sort(int column, Qt::SortOrder order) {
    // A column outside the table means the run's own order, held as -1.
    if (column < 0 || column >= ResultsModel::ColumnCount) {
        column = -1;
    }
    // Reversing the same column keeps its keys and sorted rows. For a new column, sortColumn_ must
    // be set first, because KeyRows and SortsBefore read it.
    if (column != sortColumn_) {
        sortColumn_ = column;
        keys_.clear();
        keyStarts_.assign(1, 0);
        sorted_.clear();
        if (column >= 0) {
            KeyRows(0);
            SortRows(0);
        }
    }
    sortOrder_ = order;
    Show(Matching(0));
}

void ResultsFilterModel::Show(std::vector<int> rows) {
    // An unchanged list sends no signals, so the view is not disturbed.
    if (rows == shown_) {
        return;
    }
    // Rows come, go and move, but whole: a selection keeps a mark per row rather than per cell,
    // which with many rows selected is the difference between milliseconds and seconds.
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Notes the source row behind each persistent index while shown_ still has the old order;
    // after the replacement below, the old places could no longer be translated.
    std::vector<int> sources;
    sources.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) {
        sources.push_back(shown_[static_cast<std::size_t>(index.row())]);
    }
    shown_ = std::move(rows);
    PlaceRows();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        // A row that is no longer shown gets an invalid index. It is appended all the same, since
        // changePersistentIndexList pairs the two lists by position.
        const int place = placeOf_[static_cast<std::size_t>(sources[static_cast<std::size_t>(k)])];
        after.append(place < 0 ? QModelIndex() : index(place, before[k].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, VerticalSortHint);
}

// Builds the inverse of shown_: with five results and shown_ 4, 1 it gives -1, 1, -1, -1, 0. It
// must run after shown_ is replaced.
void ResultsFilterModel::PlaceRows() {
    placeOf_.assign(results_.Rows().size(), -1);
    for (std::size_t place = 0; place < shown_.size(); ++place) {
        placeOf_[static_cast<std::size_t>(shown_[place])] = static_cast<int>(place);
    }
}

QModelIndex ResultsFilterModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || proxyIndex.row() >= static_cast<int>(shown_.size())) {
        return {};
    }
    return results_.index(shown_[static_cast<std::size_t>(proxyIndex.row())], proxyIndex.column());
}

QModelIndex ResultsFilterModel::mapFromSource(const QModelIndex& sourceIndex) const {
    // placeOf_ may be shorter than the results, when an append in sorted order changed nothing
    // that is shown; rows past its end count as not shown.
    if (!sourceIndex.isValid() || sourceIndex.row() >= static_cast<int>(placeOf_.size())) {
        return {};
    }
    const int place = placeOf_[static_cast<std::size_t>(sourceIndex.row())];
    return place < 0 ? QModelIndex() : index(place, sourceIndex.column());
}

// The table is flat, so a valid parent has no children, and row and column alone identify a cell
// without an internal pointer.
QModelIndex ResultsFilterModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= static_cast<int>(shown_.size()) || column < 0 ||
        column >= ResultsModel::ColumnCount) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex ResultsFilterModel::parent(const QModelIndex& /*child*/) const {
    return {};
}

int ResultsFilterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ResultsFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ResultsModel::ColumnCount;
}

// Answered from shown_, because the proxy base class would ask the results, which can have rows
// while the filter shows none.
bool ResultsFilterModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && !shown_.empty();
}

// Row headers skip the proxy base class, which would translate the section to its source row; the
// third row shown is numbered 3 wherever it stands in the results.
QVariant ResultsFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Columns are the results' own; rows are numbered as shown.
    return orientation == Qt::Horizontal
               ? results_.headerData(section, orientation, role)
               : QAbstractItemModel::headerData(section, orientation, role);
}

}  // namespace sweepwell::shell
