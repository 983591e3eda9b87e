#pragma once

#include <span>
#include <string>

#include "files/FileSystem.h"
#include "report/ResultRow.h"

class QWidget;

namespace sweepwell::shell {

class Dialogs;

// Saves rows as a CSV file the user picks, and tells the user how it went. Does nothing for no
// rows or a cancelled dialog. A file that would create or change a project file (of
// projectFolder, where the rows come from, or any other) is refused with a message, and the
// dialog opens again.
void ExportResults(QWidget& parent, std::span<const ResultRow> rows, Dialogs& dialogs,
                   const FileSystem& fileSystem, const std::string& projectFolder);

}  // namespace sweepwell::shell
