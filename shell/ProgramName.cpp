/*
 * Derives a display name from the running executable's file name, with a fixed name to fall back
 * on when that comes out empty.
 */
#include "ProgramName.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace sweepwell::shell {

QString ProgramNameFromFileName(const QString& executableFileName) {
    const qsizetype dot = executableFileName.lastIndexOf(u'.');
    // A leading dot marks a hidden file, not an extension.
    if (dot <= 0) {
        return executableFileName;
    }
    const QString extension = executableFileName.mid(dot + 1);
    // "Tool.EXE" becomes "Tool", while "tool-1.2" ends in "2" and stays whole.
    const bool isExecutableExtension = extension.compare(u"exe", Qt::CaseInsensitive) == 0 ||
                                       extension.compare(u"com", Qt::CaseInsensitive) == 0;
    return isExecutableExtension ? executableFileName.left(dot) : executableFileName;
}

QString ProgramName() {
    // Qt knows the executable's path only once an application object exists; without one the empty
    // name leads to the fallback.
    const QString fileName = QCoreApplication::instance() != nullptr
                                 ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                 : QString();
    const QString name = ProgramNameFromFileName(fileName);
    return name.isEmpty() ? QStringLiteral("Sweepwell") : name;
}

}  // namespace sweepwell::shell
