#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <span>
#include <string>
#include <vector>

#include "report/ResultRow.h"

namespace sweepwell::shell {

// The rows of the last run, in the order the run found them, and the folder their paths are
// relative to: what the results list shows and the export writes. Its four columns are the
// export's four cells; every cell's tooltip says where the row's member is declared.
class ResultsModel final : public QAbstractTableModel {
public:
    static constexpr int kColumnCount = 4;

    explicit ResultsModel(QObject* parent = nullptr);

    // Empties the list for a run on folder (the path text the run was given).
    void Reset(std::string folder);
    void Append(const ResultRow& row);

    [[nodiscard]] std::span<const ResultRow> Rows() const { return rows_; }
    [[nodiscard]] const std::string& Folder() const { return folder_; }
    // The absolute path of the file that declares the row at index.
    [[nodiscard]] QString FilePath(int index) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    std::vector<ResultRow> rows_;
    std::string folder_;
};

}  // namespace sweepwell::shell
