#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "NaturalSortKey.h"
#include "RowKinds.h"
#include "report/ResultRow.h"

namespace sweepwell::shell {

// The rows of the last run, in the order the run found them, and the folder their paths are
// relative to: what the results list shows and the export writes. The first four columns are
// the export's four cells; the others say where each member is declared and which overload it
// is. Every cell's tooltip says where the row's member is declared.
class ResultsModel final : public QAbstractTableModel {
public:
    enum Column {
        FileColumn,
        TypeColumn,
        NameColumn,
        StatusColumn,
        FolderColumn,
        LineColumn,
        ContainerColumn,
        SignatureColumn,
        ColumnCount
    };

    explicit ResultsModel(QObject* parent = nullptr);

    // Empties the list for a run on folder (the path text the run was given).
    void Reset(std::string folder);
    // Keeps a row to be shown at the next Flush: a view takes thousands of rows at once far
    // faster than one by one.
    void Append(const ResultRow& row);
    // Shows the rows appended since the last Flush.
    void Flush();

    [[nodiscard]] std::span<const ResultRow> Rows() const { return rows_; }
    [[nodiscard]] const ResultRow& Row(int index) const {
        return rows_[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] const std::string& Folder() const { return folder_; }
    // The absolute path of the file that declares the row at index.
    [[nodiscard]] QString FilePath(int index) const;
    // How many rows there are of each kind, the kinds in the window's order.
    [[nodiscard]] const std::map<std::string, std::size_t, KindOrder>& KindCounts() const {
        return kinds_;
    }
    // The projects the rows belong to, in natural order; none when the folder has no manifests.
    [[nodiscard]] const std::set<std::string, NaturalLess>& Projects() const { return projects_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    std::vector<ResultRow> rows_;
    std::vector<ResultRow> pending_;
    std::string folder_;
    std::map<std::string, std::size_t, KindOrder> kinds_;
    std::set<std::string, NaturalLess> projects_;
};

}  // namespace sweepwell::shell
