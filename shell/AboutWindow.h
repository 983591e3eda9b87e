#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "UrlOpener.h"

class QLabel;

namespace sweepwell::shell {

// "1.0.0" from an application version text such as "1.0.0.0": major, minor and patch, each a
// plain decimal number. A text without a version number gives those of the build's version.
[[nodiscard]] QString AboutVersionText(const QString& applicationVersion);

// Where the donation picture is looked for: "../share/sweepwell/DonatePayPal.png" from the
// executable's folder. The build tree mirrors that layout (bin/ next to share/sweepwell/).
[[nodiscard]] QString DonatePicturePath();

// The donation picture, loaded from DonatePicturePath the first time and kept for the rest of
// the run; a null image when the file cannot be loaded.
[[nodiscard]] const QImage& DonatePicture();

// The About window: program name, version, author and copyright, the maker's site, the
// donation picture and a button to the licence agreement. It is created hidden; OK hides it.
class AboutWindow final : public QWidget {
public:
    // The window with the kept donation picture, opening addresses in the default browser.
    AboutWindow();
    // The window with the given picture (null for none) and way to open web addresses.
    AboutWindow(const QImage& donatePicture, UrlOpener openUrl);

private:
    void CreateControls();
    void Opening(const QImage& donatePicture);

    UrlOpener openUrl_;
    QLabel* lblProgramName_ = nullptr;
    QLabel* lblVersionNumber_ = nullptr;
    QLabel* lblCopywrite_ = nullptr;
    QLabel* imgDonate_ = nullptr;
};

}  // namespace sweepwell::shell
