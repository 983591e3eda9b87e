#pragma once

#include <compare>
#include <string>

#include "report/ResultRow.h"

namespace sweepwell {

// What names a listed member across runs and edits: no line number, so editing elsewhere in a
// file does not change it, and the signature, so overloads stay apart. Every field is valid
// UTF-8 (see DecodeUtf8), so it survives a trip through JSON unchanged.
struct RowIdentity {
    std::string Path;       // relative to the analysed folder, '/' separated
    std::string Container;  // empty when the analysis does not know it
    std::string Type;       // "Method" or "Property"
    std::string Name;
    std::string Signature;  // empty but for overloads

    friend auto operator<=>(const RowIdentity&, const RowIdentity&) = default;
};

[[nodiscard]] RowIdentity IdentityOf(const ResultRow& row);

// One line for people and fingerprints: "Classes/Tools.xojo_code: Method Tools.Add(x As Integer)".
[[nodiscard]] std::string IdentityText(const RowIdentity& identity);

}  // namespace sweepwell
