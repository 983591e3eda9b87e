/*
 * Looks kinds and their Type words up in the one table kRowKinds, so a kind added there is known
 * here without a change to these functions.
 */
#include "report/RowKind.h"

#include <span>

#include "text/Text.h"

namespace sweepwell {

std::optional<RowKind> RowKindNamed(std::string_view word) {
    for (const NamedValue<RowKind>& kind : kRowKinds) {
        if (EqualsNoCase(kind.Word, word)) {
            return kind.Meaning;
        }
    }
    return std::nullopt;
}

std::string_view RowKindWord(RowKind kind) {
    return WordOf(std::span<const NamedValue<RowKind>>(kRowKinds), kind);
}

std::string RowKindWords() {
    return ListWords(std::span<const NamedValue<RowKind>>(kRowKinds));
}

}  // namespace sweepwell
