#include "ResultsExport.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

#include "Dialogs.h"
#include "report/CsvWriter.h"
#include "report/OutputGuard.h"

namespace sweepwell::shell {
namespace {

// The file the user picks that is safe to write, asking again after a refused one; nothing
// when the user cancels.
std::optional<QString> ChooseExportFile(QWidget& parent, Dialogs& dialogs,
                                        const FileSystem& fileSystem,
                                        const std::string& projectFolder) {
    while (true) {
        std::optional<QString> file = dialogs.ChooseSaveFile(
            &parent, QStringLiteral("Export Results"), QStringLiteral("unused_code_analysis.csv"),
            {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("Text Files (*.txt)")});
        if (!file) {
            return std::nullopt;
        }
        const auto clash =
            ProjectFileClash(fileSystem, projectFolder, QFile::encodeName(*file).toStdString());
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

void ExportResults(QWidget& parent, std::span<const ResultRow> rows, Dialogs& dialogs,
                   const FileSystem& fileSystem, const std::string& projectFolder) {
    if (rows.empty()) {
        return;
    }
    const std::optional<QString> file =
        ChooseExportFile(parent, dialogs, fileSystem, projectFolder);
    if (!file) {
        return;
    }
    try {
        WriteCsvFile(std::filesystem::path(QFile::encodeName(*file).toStdString()), rows);
    } catch (const std::runtime_error& failure) {
        dialogs.ShowMessage(&parent, QStringLiteral("Error exporting results: ") +
                                         QString::fromStdString(failure.what()));
        return;
    }
    dialogs.ShowMessage(
        &parent, QStringLiteral("Results exported successfully to ") + QFileInfo(*file).fileName());
}

}  // namespace sweepwell::shell
