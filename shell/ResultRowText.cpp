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

}  // namespace sweepwell::shell
