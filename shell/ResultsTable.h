#pragma once

#include <QTableView>
#include <QUrl>
#include <optional>
#include <vector>

#include "ResultsFilter.h"
#include "report/RowFilter.h"

class QAction;
class QMenu;

namespace sweepwell::shell {

class ResultsFilterModel;
class ResultsModel;

// The results list: the run's rows that the filter matches, in columns the user can resize, hide
// (the header's menu, remembered) and sort in natural order (a header click sorts, a second
// reverses, a third returns to the run's order). Rows are selected whole, several at once.
// Ctrl+C and the row menu copy them; the row menu (right click or the Menu key), a double click
// and Enter ask for a row's file or folder to be opened.
class ResultsTable final : public QTableView {
    Q_OBJECT

public:
    // font is the one of every control of the window.
    ResultsTable(const QFont& font, QWidget* parent);

    [[nodiscard]] ResultsModel& Results() const { return *results_; }

    // Shows only the rows the filter matches.
    void ShowOnly(ResultsFilter filter);
    // The same for the engine's row filter, whose kind toggles are those of methods and
    // properties.
    void SetFilter(const RowFilter& filter);
    // How many rows the filter lets through.
    [[nodiscard]] int ShownCount() const;
    // Widths after the rows' texts, the spare room to File and Name; until the user resizes a
    // column, the list keeps fitting them as it grows.
    void FitColumns();

    // The run-order index of the row the user is on: the current row when it is selected, else
    // the first selected row shown; nothing when no row is selected.
    [[nodiscard]] std::optional<int> FocusedRow() const;
    // The run-order indexes of the selected rows, in the order shown.
    [[nodiscard]] std::vector<int> SelectedRows() const;

    // The selected rows as tab-separated lines, on the clipboard.
    void CopyRows() const;
    // The selected rows' files, once each, one absolute path a line, on the clipboard.
    void CopyPaths() const;

signals:
    // The row the user is on changed (see FocusedRow).
    void FocusedRowChanged();
    // The user asked to open a file or folder: a local file URL.
    void OpenRequested(const QUrl& url);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateRowActions();
    void CreateColumnMenu();
    void SetColumnShown(int column, bool shown);
    void GiveSpareWidth();
    void UpdateRowActions();
    void OpenFile(int row);
    void ShowInFolder(int row);

    ResultsModel* results_;
    ResultsFilterModel* shown_;
    QMenu* columnMenu_ = nullptr;
    bool userSized_ = false;  // the user has resized a column: the list leaves widths alone
    bool fitting_ = false;
    QMenu* rowMenu_ = nullptr;
    QAction* openFile_ = nullptr;
    QAction* showInFolder_ = nullptr;
    QAction* copyRows_ = nullptr;
    QAction* copyPaths_ = nullptr;
};

}  // namespace sweepwell::shell
