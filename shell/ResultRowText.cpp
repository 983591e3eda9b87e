/*
 * Turns result rows and their counts into the texts the window shows or copies. The functions keep
 * no state and work only from their arguments. Text from the analysis is decoded as UTF-8, while
 * paths take the file system's encoding; RowLocation and RowsAsTabSeparatedText both get theirs
 * from RelativePath, so a row's file reads the same in either. CountsText builds its line from a
 * part on shown rows and kinds and an optional part on hidden rows.
 */
#include "ResultRowText.h"

#include <QFile>
#include <QStringList>

namespace sweepwell::shell {

QString FromUtf8(std::string_view text) {
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString RelativePath(const ResultRow& row) {
    // Paths are the file system's bytes, not necessarily UTF-8.
    return row.Path.empty() ? FromUtf8(row.File) : QFile::decodeName(row.Path.c_str());
}

QString RowLocation(const ResultRow& row) {
    QString location = RelativePath(row) + u':' + QString::number(row.Line);
    if (!row.Container.empty()) {
        location += QStringLiteral(", in ") + FromUtf8(row.Container);
    }
    return location;
}

QString ReasonWords(std::string_view reasonId) {
    if (reasonId == "unreferenced") {
        return QStringLiteral("Unreferenced");
    }
    if (reasonId == "assigned-only") {
        return QStringLiteral("Assigned but never read");
    }
    if (reasonId == "only-used-by-unused-code") {
        return QStringLiteral("Used only by unused code");
    }
    QString words = FromUtf8(reasonId).replace(u'-', u' ');
    // An empty id has no first letter to raise; indexing it would be out of range.
    if (!words.isEmpty()) {
        words[0] = words[0].toUpper();
    }
    return words;
}

QString RowsAsTabSeparatedText(std::span<const ResultRow* const> rows) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(rows.size()));
    for (const ResultRow* row : rows) {
        lines.append(QStringList{RelativePath(*row), QString::number(row->Line),
                                 FromUtf8(row->Type), FromUtf8(row->Name), FromUtf8(row->Status)}
                         .join(u'\t'));
    }
    return lines.join(u'\n');
}

namespace {

// %L1 groups digits by the default locale: 1 gives "1 row", 0 gives "0 rows", and 1200 gives
// "1,200 rows" in an English locale.
QString Counted(std::size_t count, const char* one, const char* many) {
    return QStringLiteral("%L1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString CountedKind(std::size_t count, std::string_view kind) {
    const QString one = kind.empty() ? QStringLiteral("other") : FromUtf8(kind).toLower();
    return QStringLiteral("%L1 %2").arg(count).arg(count == 1 ? one : KindPlural(kind));
}

}  // namespace

QString CountsText(const RowCounts& counts) {
    QString text = counts.Shown == counts.Total
                       ? QStringLiteral("Showing all %1").arg(Counted(counts.Total, "row", "rows"))
                       : QStringLiteral("Showing %L1 of %2")
                             .arg(counts.Shown)
                             .arg(Counted(counts.Total, "row", "rows"));
    // Methods and properties are counted even when there are none.
    std::map<std::string, std::size_t, KindOrder> kinds = counts.Kinds;
    // Adds a zero only where the kind is absent and leaves an existing count alone; the map's
    // KindOrder puts the new entry in its place.
    kinds.try_emplace("Method", 0);
    kinds.try_emplace("Property", 0);
    QStringList counted;
    for (const auto& [kind, count] : kinds) {
        counted.append(CountedKind(count, kind));
    }
    text += QStringLiteral(" (%1).").arg(counted.join(QStringLiteral(", ")));
    QStringList hidden;
    // Relies on Total() including the keep markers: 92 in total with 2 markers leaves 90 for the
    // rules. The numbers are unsigned, so a smaller total would wrap.
    const std::size_t byRules = counts.Hidden.Total() - counts.Hidden.KeepMarkers;
    if (byRules > 0) {
        hidden.append(QStringLiteral("the project's sweepwell.toml hid %L1").arg(byRules));
    }
    if (counts.Hidden.KeepMarkers > 0) {
        hidden.append(QStringLiteral("keep markers hid %L1").arg(counts.Hidden.KeepMarkers));
    }
    if (!hidden.isEmpty()) {
        QString more = hidden.join(QStringLiteral(", "));
        // Whichever part comes first opens the sentence, so the capital is set after joining: with
        // markers alone it reads "Keep markers hid 2 more."
        more[0] = more[0].toUpper();
        text += u' ' + more + QStringLiteral(" more.");
    }
    return text;
}

}  // namespace sweepwell::shell
