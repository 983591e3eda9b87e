#include "RowKinds.h"

#include <algorithm>
#include <array>

#include "ResultRowText.h"
#include "report/RowKind.h"

namespace sweepwell::shell {
namespace {

// The kind's place in the engine's order of kinds; past them for any other word.
std::size_t KnownPlace(std::string_view kind) {
    const auto known = std::ranges::find_if(
        kRowKinds, [&](const NamedValue<RowKind>& named) { return named.Word == kind; });
    return static_cast<std::size_t>(known - kRowKinds.begin());
}

bool IsVowel(QChar c) {
    return QStringLiteral("aeiou").contains(c.toLower());
}

}  // namespace

bool KindBefore(std::string_view a, std::string_view b) {
    const std::size_t placeA = KnownPlace(a);
    const std::size_t placeB = KnownPlace(b);
    return placeA != placeB ? placeA < placeB : (placeA == kRowKinds.size() && a < b);
}

QString KindCaption(std::string_view kind) {
    QString plural = FromUtf8(kind);
    if (plural.isEmpty()) {
        return QStringLiteral("Others");
    }
    // English plurals, enough for the kinds of code a project declares.
    if (plural.endsWith(u's') || plural.endsWith(u'x') || plural.endsWith(QStringLiteral("ch")) ||
        plural.endsWith(QStringLiteral("sh"))) {
        plural += QStringLiteral("es");
    } else if (plural.size() > 1 && plural.endsWith(u'y') &&
               !IsVowel(plural.at(plural.size() - 2))) {
        plural.replace(plural.size() - 1, 1, QStringLiteral("ies"));
    } else {
        plural += u's';
    }
    return plural;
}

QString KindPlural(std::string_view kind) {
    return KindCaption(kind).toLower();
}

}  // namespace sweepwell::shell
