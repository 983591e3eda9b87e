#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sweepwell {

// One row of the results: the four cells the window shows and the export writes, plus detail
// for the command line's richer formats.
struct ResultRow {
    std::string File;    // the declaring file's own name
    std::string Type;    // a kind's word (see RowKind): "Method"; a file in no project: its
                         // container's kind
    std::string Name;    // as declared; a parameter's own name, its method being the container
    std::string Status;  // as the analysis words it: "Unused (" + access level + ")"; the
                         // outputs write it as it stands

    std::string Path;  // the declaring file relative to the analysed folder, '/' separated
    std::int64_t Line = 0;
    std::string Access;
    std::string Container;  // the declaring class, module or window, when the analysis knows
                            // it; for a parameter its method: "Logger.Log"
    // The parameter list of a method that has overloads, as declared ("(x As Integer)"), when
    // the analysis knows it; tells the overloads apart.
    std::string Signature;
    // Why the row is listed, as a stable id: "unreferenced", "assigned-only" (a stored property
    // whose value is never read), "only-used-by-unused-code", or "in-no-project" (a code file
    // that no project manifest names). Empty where the analysis gives none (the classic one).
    std::string ReasonId;
    // The projects (manifest names) that hold the declaring file and where it is unused; empty
    // when the folder has no manifests.
    std::vector<std::string> Projects;
    // Why the analysis lists the row, in the words the precise analysis's explanation uses; the
    // window shows it beside the row, and no output format writes it.
    std::string Reason;
};

}  // namespace sweepwell
