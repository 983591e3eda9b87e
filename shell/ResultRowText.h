#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "report/ResultRow.h"

// The texts the window makes of result rows.
namespace sweepwell::shell {

[[nodiscard]] QString FromUtf8(std::string_view text);

// The declaring file relative to the analysed folder; the file's own name for a row that
// carries no path.
[[nodiscard]] QString RelativePath(const ResultRow& row);

// Where the row's member is declared: "Desktop/Orders.xojo_code:33, in Orders", without the
// ", in ..." part when the analysis does not know the container.
[[nodiscard]] QString RowLocation(const ResultRow& row);

// One tab-separated line per row (path, line, type, name, status), the lines joined by line
// feeds: what a spreadsheet or editor takes from the clipboard.
[[nodiscard]] QString RowsAsTabSeparatedText(std::span<const ResultRow* const> rows);

}  // namespace sweepwell::shell
