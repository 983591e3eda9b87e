/*
 * Checks the first URL of a drag and turns it into a folder path, giving nothing as soon as a test
 * fails.
 */
#include "FolderDrop.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace sweepwell::shell {

std::optional<QString> DroppedFolder(const QMimeData& data) {
    if (!data.hasUrls()) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile()) {
        return std::nullopt;
    }
    const QString path = urls.constFirst().toLocalFile();
    if (!QFileInfo(path).isDir()) {
        return std::nullopt;
    }
    // cleanPath drops a trailing slash and resolves "..", so "/a/b/../c/" becomes "/a/c".
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

}  // namespace sweepwell::shell
