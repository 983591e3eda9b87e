#pragma once

#include <cstdint>
#include <string>

namespace sweepwell {

// One row of the results: the four cells the window shows and the export writes, plus detail
// for the command line's richer formats.
struct ResultRow {
    std::string File;    // the declaring file's own name
    std::string Type;    // "Method" or "Property"
    std::string Name;    // as declared
    std::string Status;  // "Unused (" + access level + ")"

    std::string Path;  // the declaring file relative to the analysed folder, '/' separated
    std::int64_t Line = 0;
    std::string Access;
    std::string Container;  // the declaring class, module or window, when the analysis knows it
    // The parameter list of a method that has overloads, as declared ("(x As Integer)"), when
    // the analysis knows it; tells the overloads apart.
    std::string Signature;
    // Why the analysis lists the row, in the words the precise analysis's explanation uses; the
    // window shows it beside the row, and no output format writes it.
    std::string Reason;
};

}  // namespace sweepwell
