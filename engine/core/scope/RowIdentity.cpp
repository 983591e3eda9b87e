/*
 * Turns a result row into an identity of decoded text fields and prints an identity as one line.
 */
#include "scope/RowIdentity.h"

#include "text/Text.h"

namespace sweepwell {

RowIdentity IdentityOf(const ResultRow& row) {
    return {DecodeUtf8(row.Path), DecodeUtf8(row.Container), DecodeUtf8(row.Type),
            DecodeUtf8(row.Name), DecodeUtf8(row.Signature)};
}

std::string IdentityText(const RowIdentity& identity) {
    std::string text = identity.Path + ": " + identity.Type + " ";
    if (!identity.Container.empty()) {
        text += identity.Container + ".";
    }
    // An empty signature adds nothing, so the line then ends at the name.
    return text + identity.Name + identity.Signature;
}

}  // namespace sweepwell
