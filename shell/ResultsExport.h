#pragma once

#include <string>

#include "FileSystem.h"

class Dialogs;
class QTableWidget;
class QWidget;

// Saves the rows of the results list as a CSV file the user picks, and tells the user how it
// went. Does nothing for an empty list or a cancelled dialog. A file that would create or
// change a project file (of projectFolder, where the rows come from, or any other) is refused
// with a message, and the dialog opens again.
void ExportResults(QWidget& parent, const QTableWidget& list, Dialogs& dialogs,
                   const sweepwell::FileSystem& fileSystem, const std::string& projectFolder);
