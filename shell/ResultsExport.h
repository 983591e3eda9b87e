#pragma once

class Dialogs;
class QTableWidget;
class QWidget;

// Saves the rows of the results list as a CSV file the user picks, and tells the user how it
// went. Does nothing for an empty list or a cancelled dialog.
void ExportResults(QWidget& parent, const QTableWidget& list, Dialogs& dialogs);
