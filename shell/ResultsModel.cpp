/*
 * Takes a run's rows in two steps: Append parks each one where no view sees it, and Flush moves
 * the parked rows behind the shown ones under a single insert signal, counting kinds and projects
 * as it goes. A row's index is its place in the run and stays the same until Reset, since rows are
 * added at the end only. Views then read the cells back through data, one role at a time.
 */
#include "ResultsModel.h"

#include <QDir>
#include <array>
#include <utility>

#include "ResultRowText.h"
#include "report/RowFilter.h"

namespace sweepwell::shell {
namespace {

// In the order of Column, whose values index it. ResultsTable also saves hidden columns under
// these texts, so a changed text loses the saved choice for that column.
const std::array<QString, ResultsModel::ColumnCount> kHeaders = {
    QStringLiteral("File"),      QStringLiteral("Type"),     QStringLiteral("Name"),
    QStringLiteral("Status"),    QStringLiteral("Folder"),   QStringLiteral("Line"),
    QStringLiteral("Container"), QStringLiteral("Signature")};

QVariant Cell(const ResultRow& row, int column) {
    switch (static_cast<ResultsModel::Column>(column)) {
        case ResultsModel::FileColumn:
            return FromUtf8(row.File);
        case ResultsModel::TypeColumn:
            return FromUtf8(row.Type);
        case ResultsModel::NameColumn:
            return FromUtf8(row.Name);
        case ResultsModel::StatusColumn:
            return FromUtf8(row.Status);
        case ResultsModel::FolderColumn:
            return FromUtf8(RowFolder(row));
        case ResultsModel::LineColumn:
            return static_cast<qlonglong>(row.Line);
        case ResultsModel::ContainerColumn:
            return FromUtf8(row.Container);
        case ResultsModel::SignatureColumn:
            return FromUtf8(row.Signature);
        case ResultsModel::ColumnCount:
            break;
    }
    return {};
}

}  // namespace

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsModel::Reset(std::string folder) {
    beginResetModel();
    rows_.clear();
    // Rows appended but not yet flushed go too, or they would turn up in the next run's list.
    pending_.clear();
    kinds_.clear();
    projects_.clear();
    folder_ = std::move(folder);
    endResetModel();
}

void ResultsModel::Append(const ResultRow& row) {
    pending_.push_back(row);
}

void ResultsModel::Flush() {
    if (pending_.empty()) {
        return;
    }
    const int first = rowCount();
    // Both ends are inclusive: with 10 rows shown and 3 pending, the new ones are 10 to 12.
    beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
    for (ResultRow& row : pending_) {
        // Counted before the move below, which leaves the row's strings unspecified.
        ++kinds_[row.Type];
        projects_.insert(row.Projects.begin(), row.Projects.end());
        rows_.push_back(std::move(row));
    }
    pending_.clear();
    endInsertRows();
}

QString ResultsModel::FilePath(int index) const {
    // With the folder /src/app, ../lib/A.cs becomes /src/lib/A.cs; a path that is already absolute
    // ignores the folder.
    const QDir folder(QString::fromStdString(folder_));
    return QDir::cleanPath(folder.absoluteFilePath(RelativePath(Row(index))));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // Row does not check its index, so one past the end is stopped here.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const ResultRow& row = Row(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return Cell(row, index.column());
        case Qt::ToolTipRole:
            return RowLocation(row);
        case Qt::TextAlignmentRole:
            return index.column() == LineColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                : QVariant();
        default:
            return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return kHeaders[static_cast<std::size_t>(section)];
}

}  // namespace sweepwell::shell
