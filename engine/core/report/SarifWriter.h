#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "report/ResultReport.h"

namespace sweepwell {

// Writes the report as a SARIF 2.1.0 log of one run: a rule per kind of row (unused-method,
// unused-property, in-no-project, then unused-class and the other kinds in RowKind's order),
// each with a helpUri to the manual's section of that name; a warning per row located by
// artifactLocation.uri (the path prefix and the relative path, as a URI reference) and
// region.startLine, its message naming the container and an overload's signature, its reason
// and projects as properties, with the row's baseline identity as its partial fingerprint; the
// run's error and each unread file are error notifications of the invocation, which then did
// not succeed.
void WriteSarif(std::ostream& out, const ResultReport& report);

// path as a URI reference: '/' and unreserved characters stay, every other byte is %XX.
[[nodiscard]] std::string UriReference(std::string_view path);

}  // namespace sweepwell
