#pragma once

#include <QUrl>
#include <functional>

namespace sweepwell::shell {

// Hands an address to the desktop (a web page to the browser, a file to its program, a folder to
// the file manager); false when the desktop refused it. Windows take one, so tests open nothing.
using UrlOpener = std::function<bool(const QUrl&)>;

// The real one: QDesktopServices.
[[nodiscard]] bool OpenWithDesktop(const QUrl& url);

}  // namespace sweepwell::shell
