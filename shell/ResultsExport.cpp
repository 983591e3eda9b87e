/*
 * Exports a run's rows to a file the user picks and reports the outcome in a message.
 * ExportResults first gets a file from ChooseExportFile, which repeats the dialog until the
 * project check passes or the user cancels. The file's suffix then selects the format, and the
 * rows are rendered in memory before anything is written. The folder of a successful export goes
 * into the settings, where StartFolder looks first the next time.
 */
#include "ResultsExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "Dialogs.h"
#include "report/CsvWriter.h"
#include "report/OutputGuard.h"
#include "session/AnalysisSession.h"

namespace sweepwell::shell {
namespace {

// Written by ExportResults and read by StartFolder; renaming the key loses the folder users
// already have stored.
const QString kLastFolderKey = QStringLiteral("Export/LastFolder");

// The writer a file's type asks for; CSV for any other name, as the export always wrote.
OutputFormat FormatOf(const QString& file) {
    // Only what follows the last dot counts, in any letter case: "report.v2.JSON" gives "json".
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == u"json") {
        return OutputFormat::Json;
    }
    if (suffix == u"sarif") {
        return OutputFormat::Sarif;
    }
    if (suffix == u"txt") {
        return OutputFormat::Text;
    }
    return OutputFormat::Csv;
}

// Judges by the path from project to folder: "." is the project itself, "out/csv" lies inside,
// "../other" outside. On Windows a folder on another drive has no relative path and comes back
// absolute, which also means outside.
bool IsInside(const QString& folder, const QString& project) {
    if (project.isEmpty()) {
        return false;
    }
    const QString relative = QDir(project).relativeFilePath(folder);
    return relative == u"." ||
           (!relative.startsWith(QStringLiteral("..")) && !QDir::isAbsolutePath(relative));
}

// Where the dialog opens: the last export's folder, else the documents folder; never the
// project's own.
QString StartFolder(const std::string& projectFolder) {
    const QString project =
        projectFolder.empty()
            ? QString()
            : QFileInfo(QFile::decodeName(projectFolder.c_str())).absoluteFilePath();
    for (const QString& folder :
         {QSettings().value(kLastFolderKey).toString(),
          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
        // The first candidate that passes wins. The stored folder is empty before the first export
        // and may have been deleted since, so each candidate is checked; if all three fail, the
        // result is an empty string.
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !IsInside(folder, project)) {
            return folder;
        }
    }
    return {};
}

// The file the user picks that is safe to write, asking again after a refused one; nothing
// when the user cancels.
std::optional<QString> ChooseExportFile(QWidget& parent, Dialogs& dialogs,
                                        const FileSystem& fileSystem,
                                        const std::string& projectFolder) {
    while (true) {
        std::optional<QString> file = dialogs.ChooseSaveFile(
            &parent, QStringLiteral("Export Results"), QStringLiteral("unused_code_analysis.csv"),
            {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("Text Files (*.txt)"),
             QStringLiteral("JSON Files (*.json)"), QStringLiteral("SARIF Files (*.sarif)")},
            StartFolder(projectFolder));
        if (!file) {
            return std::nullopt;
        }
        // The check takes the path in the file system's own bytes, the same form that
        // ExportResults later writes to. A result means refusal, and its text becomes the reason
        // in the message.
        const auto clash =
            ProjectFileClash(fileSystem, projectFolder, QFile::encodeName(*file).toStdString());
        if (!clash) {
            return file;
        }
        // Both values go into one arg call, so a "%2" inside the file name is not mistaken for a
        // place marker.
        dialogs.ShowMessage(&parent,
                            QStringLiteral("The results cannot be saved to %1: %2. "
                                           "Please choose another file.")
                                .arg(QFileInfo(*file).fileName(), QString::fromStdString(*clash)));
    }
}

}  // namespace

void ExportResults(QWidget& parent, const ResultReport& report, Dialogs& dialogs,
                   const FileSystem& fileSystem, const std::string& projectFolder) {
    if (report.Rows.empty()) {
        return;
    }
    const std::optional<QString> file =
        ChooseExportFile(parent, dialogs, fileSystem, projectFolder);
    if (!file) {
        return;
    }
    try {
        // A copy, because the prefix is set for this export only and the caller's report is const.
        ResultReport located = report;
        // Text and SARIF name files from the analysed folder, as the command line does.
        located.PathPrefix = JoinPath(projectFolder, "");
        // Rendering comes first, so if WriteResults throws, WriteResultFile is not reached and the
        // chosen file is left alone.
        std::ostringstream bytes;
        WriteResults(bytes, FormatOf(*file), located);
        WriteResultFile(std::filesystem::path(QFile::encodeName(*file).toStdString()), bytes.str());
    } catch (const std::runtime_error& failure) {
        dialogs.ShowMessage(&parent, QStringLiteral("Error exporting results: ") +
                                         QString::fromStdString(failure.what()));
        return;
    }
    // Reached only after a successful write; a failed export keeps the folder remembered before.
    QSettings().setValue(kLastFolderKey, QFileInfo(*file).absolutePath());
    QString done =
        QStringLiteral("Results exported successfully to ") + QFileInfo(*file).fileName();
    if (!report.UnreadFiles.empty()) {
        done +=
            QStringLiteral("\n\n") + QString::fromStdString(UnreadFilesNote(report.UnreadFiles));
    }
    dialogs.ShowMessage(&parent, done);
}

}  // namespace sweepwell::shell
