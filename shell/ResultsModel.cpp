#include "ResultsModel.h"

#include <QDir>
#include <array>
#include <utility>

#include "ResultRowText.h"

namespace sweepwell::shell {
namespace {

const std::array<QString, ResultsModel::kColumnCount> kHeaders = {
    QStringLiteral("File"), QStringLiteral("Type"), QStringLiteral("Name"),
    QStringLiteral("Status")};

const std::string& Cell(const ResultRow& row, int column) {
    switch (column) {
        case 0:
            return row.File;
        case 1:
            return row.Type;
        case 2:
            return row.Name;
        default:
            return row.Status;
    }
}

}  // namespace

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsModel::Reset(std::string folder) {
    beginResetModel();
    rows_.clear();
    folder_ = std::move(folder);
    endResetModel();
}

void ResultsModel::Append(const ResultRow& row) {
    const int index = rowCount();
    beginInsertRows({}, index, index);
    rows_.push_back(row);
    endInsertRows();
}

QString ResultsModel::FilePath(int index) const {
    const QDir folder(QString::fromStdString(folder_));
    return QDir::cleanPath(
        folder.absoluteFilePath(RelativePath(rows_.at(static_cast<std::size_t>(index)))));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const ResultRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return FromUtf8(Cell(row, index.column()));
        case Qt::ToolTipRole:
            return RowLocation(row);
        default:
            return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return kHeaders[static_cast<std::size_t>(section)];
}

}  // namespace sweepwell::shell
