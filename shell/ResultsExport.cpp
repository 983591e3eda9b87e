#include "ResultsExport.h"

#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "CsvWriter.h"
#include "Dialogs.h"

namespace {

std::string CellText(const QTableWidget& list, int row, int column) {
    const QTableWidgetItem* item = list.item(row, column);
    return item == nullptr ? std::string() : item->text().toStdString();
}

std::vector<sweepwell::RowCells> ListRows(const QTableWidget& list) {
    std::vector<sweepwell::RowCells> rows;
    rows.reserve(static_cast<std::size_t>(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row) {
        rows.push_back({CellText(list, row, 0), CellText(list, row, 1), CellText(list, row, 2),
                        CellText(list, row, 3)});
    }
    return rows;
}

}  // namespace

void ExportResults(QWidget& parent, const QTableWidget& list, Dialogs& dialogs) {
    if (list.rowCount() == 0) {
        return;
    }
    const std::optional<QString> file = dialogs.ChooseSaveFile(
        &parent, QStringLiteral("Export Results"), QStringLiteral("unused_code_analysis.csv"),
        {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("Text Files (*.txt)")});
    if (!file) {
        return;
    }
    try {
        sweepwell::WriteCsvFile(std::filesystem::path(QFile::encodeName(*file).toStdString()),
                                ListRows(list));
    } catch (const std::runtime_error& failure) {
        dialogs.ShowMessage(&parent, QStringLiteral("Error exporting results: ") +
                                         QString::fromStdString(failure.what()));
        return;
    }
    dialogs.ShowMessage(
        &parent, QStringLiteral("Results exported successfully to ") + QFileInfo(*file).fileName());
}
