#include "ResultsExport.h"

#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "CsvWriter.h"
#include "Dialogs.h"
#include "OutputGuard.h"

namespace {

std::string CellText(const QTableWidget& list, int row, int column) {
    const QTableWidgetItem* item = list.item(row, column);
    return item == nullptr ? std::string() : item->text().toStdString();
}

std::vector<sweepwell::ResultRow> ListRows(const QTableWidget& list) {
    std::vector<sweepwell::ResultRow> rows(static_cast<std::size_t>(list.rowCount()));
    for (int row = 0; row < list.rowCount(); ++row) {
        sweepwell::ResultRow& cells = rows[static_cast<std::size_t>(row)];
        cells.File = CellText(list, row, 0);
        cells.Type = CellText(list, row, 1);
        cells.Name = CellText(list, row, 2);
        cells.Status = CellText(list, row, 3);
    }
    return rows;
}

// The file the user picks that is safe to write, asking again after a refused one; nothing
// when the user cancels.
std::optional<QString> ChooseExportFile(QWidget& parent, Dialogs& dialogs,
                                        const sweepwell::FileSystem& fileSystem,
                                        const std::string& projectFolder) {
    while (true) {
        std::optional<QString> file = dialogs.ChooseSaveFile(
            &parent, QStringLiteral("Export Results"), QStringLiteral("unused_code_analysis.csv"),
            {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("Text Files (*.txt)")});
        if (!file) {
            return std::nullopt;
        }
        const auto clash = sweepwell::ProjectFileClash(fileSystem, projectFolder,
                                                       QFile::encodeName(*file).toStdString());
        if (!clash) {
            return file;
        }
        dialogs.ShowMessage(&parent,
                            QStringLiteral("The results cannot be saved to %1: %2. "
                                           "Please choose another file.")
                                .arg(QFileInfo(*file).fileName(), QString::fromStdString(*clash)));
    }
}

}  // namespace

void ExportResults(QWidget& parent, const QTableWidget& list, Dialogs& dialogs,
                   const sweepwell::FileSystem& fileSystem, const std::string& projectFolder) {
    if (list.rowCount() == 0) {
        return;
    }
    const std::optional<QString> file =
        ChooseExportFile(parent, dialogs, fileSystem, projectFolder);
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
