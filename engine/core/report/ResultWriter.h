#pragma once

#include <ostream>

#include "report/ResultFile.h"
#include "report/ResultReport.h"

namespace sweepwell {

// Writes the report in the chosen format, one writer per format for every front end:
// - csv: the desktop export's bytes exactly (see WriteCsv); unread files are not in it;
// - json: {"results": [...], "unreadFiles": [...]}: a row is an object with file, path
//   (relative to the folder), line, type, name, access, status (and container and an overload's
//   signature when known, the reason's id and the projects when the analysis gives them), an
//   unread file one with path and reason; valid UTF-8 whatever bytes the names hold;
// - text: "path:line: Type Name is unused (Access)" per row (see VerdictText), the form
//   editors turn into links; an overload's signature follows its name: "Method Check(x As
//   Integer) is unused"; a control character (a line end in a file name) is written as \xHH;
// - sarif: SARIF 2.1.0 (see WriteSarif);
// - github: one "::warning file=...,line=...,title=Unused class::..." workflow command per
//   row, titled by its kind, and one "::error" per unread file, which GitHub Actions shows on
//   the lines.
void WriteResults(std::ostream& out, OutputFormat format, const ResultReport& report);

}  // namespace sweepwell
