#pragma once

#include <QString>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "RowKinds.h"
#include "report/ResultRow.h"
#include "scope/ScopeFilter.h"

// The texts the window makes of result rows.
namespace sweepwell::shell {

[[nodiscard]] QString FromUtf8(std::string_view text);

// The declaring file relative to the analysed folder; the file's own name for a row that
// carries no path.
[[nodiscard]] QString RelativePath(const ResultRow& row);

// Where the row's member is declared: "Desktop/Orders.xojo_code:33, in Orders", without the
// ", in ..." part when the analysis does not know the container.
[[nodiscard]] QString RowLocation(const ResultRow& row);

// What a reason id says, as a heading: "Unreferenced", "Assigned but never read"; an id the
// window does not know, in its own words ("in-no-project" would read "In no project").
[[nodiscard]] QString ReasonWords(std::string_view reasonId);

// One tab-separated line per row (path, line, type, name, status), the lines joined by line
// feeds: what a spreadsheet or editor takes from the clipboard.
[[nodiscard]] QString RowsAsTabSeparatedText(std::span<const ResultRow* const> rows);

// What the counts line says after a run.
struct RowCounts {
    std::size_t Shown = 0;  // the rows the filter lets through
    std::size_t Total = 0;  // the run's rows
    // Of them, how many of each kind.
    std::map<std::string, std::size_t, KindOrder> Kinds;
    HiddenCounts Hidden;  // the rows the scope kept back
};

// "Showing 12 of 108 rows (80 methods, 26 properties, 2 classes). sweepwell.toml hid 90 more,
// keep markers 2.", methods and properties always, other kinds when there are some, and each
// other part only when it has something to say.
[[nodiscard]] QString CountsText(const RowCounts& counts);

}  // namespace sweepwell::shell
