#pragma once

#include <string>

#include "files/FileSystem.h"
#include "report/ResultWriter.h"

class QWidget;

namespace sweepwell::shell {

class Dialogs;

// Saves the report's rows in a file the user picks, as CSV, text, JSON or SARIF after the file's
// type, and tells the user how it went (and that the rows may be wrong when the run could not
// read some files). Does nothing for no rows or a cancelled dialog. The dialog opens in the
// folder of the last export, at first the user's documents, never inside projectFolder. A file
// that would create or change a project file (of projectFolder, where the rows come from, or any
// other) is refused with a message, and the dialog opens again.
void ExportResults(QWidget& parent, const ResultReport& report, Dialogs& dialogs,
                   const FileSystem& fileSystem, const std::string& projectFolder);

}  // namespace sweepwell::shell
