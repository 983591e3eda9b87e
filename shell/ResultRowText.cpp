#include "ResultRowText.h"

#include <QFile>
#include <QStringList>

namespace sweepwell::shell {

QString FromUtf8(std::string_view text) {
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

QString Counted(std::size_t count, const char* one, const char* many) {
    return QStringLiteral("%L1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

}  // namespace

QString CountsText(const RowCounts& counts) {
    QString text = counts.Shown == counts.Total
                       ? QStringLiteral("Showing all %1").arg(Counted(counts.Total, "row", "rows"))
                       : QStringLiteral("Showing %L1 of %2")
                             .arg(counts.Shown)
                             .arg(Counted(counts.Total, "row", "rows"));
    text += QStringLiteral(" (%1, %2")
                .arg(Counted(counts.Methods, "method", "methods"),
                     Counted(counts.Properties, "property", "properties"));
    const std::size_t others = counts.Total - counts.Methods - counts.Properties;
    if (others > 0) {
        text += QStringLiteral(", %1").arg(Counted(others, "other", "others"));
    }
    text += QStringLiteral(").");
    QStringList hidden;
    const std::size_t byRules = counts.Hidden.Total() - counts.Hidden.KeepMarkers;
    if (byRules > 0) {
        hidden.append(QStringLiteral("the project's sweepwell.toml hid %L1").arg(byRules));
    }
    if (counts.Hidden.KeepMarkers > 0) {
        hidden.append(QStringLiteral("keep markers hid %L1").arg(counts.Hidden.KeepMarkers));
    }
    if (!hidden.isEmpty()) {
        QString more = hidden.join(QStringLiteral(", "));
        more[0] = more[0].toUpper();
        text += u' ' + more + QStringLiteral(" more.");
    }
    return text;
}

}  // namespace sweepwell::shell
