#include "InfoWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "AboutWindow.h"
#include "LicenseWindow.h"

namespace sweepwell::shell {
namespace {

QPointer<AboutWindow> aboutWindow;
QPointer<LicenseWindow> licenseWindow;

void CentreOnMainScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

// Top-level windows without a parent are not deleted by the application object, so the
// windows still alive when the event loop ends are deleted then.
void DeleteAtQuit(QWidget* window) {
    QObject::connect(
        QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window,
        [p = QPointer<QWidget>(window)] { delete p.data(); }, Qt::SingleShotConnection);
}

void Bring(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

void ShowAboutWindow() {
    if (aboutWindow.isNull()) {
        aboutWindow = new AboutWindow();
        CentreOnMainScreen(*aboutWindow);
        DeleteAtQuit(aboutWindow);
    }
    Bring(*aboutWindow);
}

void ShowLicenseWindow() {
    if (licenseWindow.isNull()) {
        licenseWindow = new LicenseWindow();
        CentreOnMainScreen(*licenseWindow);
        DeleteAtQuit(licenseWindow);
    }
    Bring(*licenseWindow);
}

}  // namespace sweepwell::shell
