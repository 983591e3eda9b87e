/*
 * Passes the address to QDesktopServices and returns its verdict to the caller.
 */
#include "UrlOpener.h"

#include <QDesktopServices>

namespace sweepwell::shell {

bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace sweepwell::shell
