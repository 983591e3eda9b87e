#pragma once

#include <ostream>
#include <span>

#include "CliOptions.h"
#include "RunObserver.h"

namespace sweepwell::cli {

// Writes the result rows in the chosen format:
// - csv: the desktop export's bytes exactly;
// - json: an array of objects with file, path, line, type, name, access, status (and container
//   when known), valid UTF-8 whatever bytes the names hold;
// - text: "path:line: Type Name is unused (Access)" per row, the form editors turn into links.
void WriteResults(std::ostream& out, OutputFormat format, std::span<const ResultRow> rows);

}  // namespace sweepwell::cli
