#pragma once

#include <QTextEdit>

#include "report/CodeExcerpt.h"
#include "report/ResultRow.h"

namespace sweepwell::shell {

// Beside the results: the selected row's place (path and line, container, signature), why the
// analysis lists it, and its declaration with the code around it, the declaration's line marked,
// comments and strings lightly coloured. Read-only; its text can be selected and copied.
class RowInspector final : public QTextEdit {
public:
    explicit RowInspector(QWidget* parent);

    void ShowRow(const ResultRow& row, const CodeExcerpt& excerpt);
    // What shows while no row is selected.
    void ShowNothing();
};

}  // namespace sweepwell::shell
