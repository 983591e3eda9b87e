#include "AboutWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVersionNumber>
#include <utility>

#include "InfoAddresses.h"
#include "InfoWindows.h"
#include "ProductInfo.h"
#include "ProgramName.h"

namespace sweepwell::shell {
namespace {

// A label that reports mouse presses, for the link and the donation picture.
class PressableLabel final : public QLabel {
public:
    PressableLabel(QWidget* parent, std::function<void()> onPress)
        : QLabel(parent), onPress_(std::move(onPress)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        onPress_();
        event->accept();
    }

private:
    std::function<void()> onPress_;
};

// Font sizes are in the layout's unit, the logical pixel, like the positions and sizes of the
// controls: so the texts fit the boxes they were laid out for on every screen. Size 0 keeps the
// system size.
QFont SystemFont(int size, bool bold = false) {
    QFont font = QApplication::font();
    if (size > 0) {
        font.setPixelSize(size);
    }
    font.setBold(bold);
    return font;
}

constexpr int kDonateWidth = 190;
constexpr int kDonateHeight = 105;

}  // namespace

QString AboutVersionText(const QString& applicationVersion) {
    QVersionNumber version = QVersionNumber::fromString(applicationVersion);
    if (version.isNull()) {
        version = QVersionNumber::fromString(QLatin1String(kVersion.data(), kVersion.size()));
    }
    return QStringLiteral("%1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

QString DonatePicturePath() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../share/sweepwell/DonatePayPal.png");
}

const QImage& DonatePicture() {
    // A QImage, unlike a QPixmap, may outlive the application object.
    static const QImage kPicture(DonatePicturePath());
    return kPicture;
}

AboutWindow::AboutWindow() : AboutWindow(DonatePicture(), OpenWithDesktop) {}

AboutWindow::AboutWindow(const QImage& donatePicture, UrlOpener openUrl)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      openUrl_(std::move(openUrl)) {
    setObjectName(QStringLiteral("winAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(234, 398);
    CreateControls();
    Opening(donatePicture);
}

void AboutWindow::CreateControls() {
    // Created in tab order, so the focus chain follows it.
    lblProgramName_ = new QLabel(this);
    lblProgramName_->setObjectName(QStringLiteral("lblProgramName"));
    lblProgramName_->setGeometry(10, 7, 212, 35);
    lblProgramName_->setFont(SystemFont(20));

    lblVersionNumber_ = new QLabel(this);
    lblVersionNumber_->setObjectName(QStringLiteral("lblVersionNumber"));
    lblVersionNumber_->setGeometry(10, 54, 212, 27);
    lblVersionNumber_->setFont(SystemFont(16));

    lblCopywrite_ = new QLabel(this);
    lblCopywrite_->setObjectName(QStringLiteral("lblCopywrite"));
    lblCopywrite_->setGeometry(10, 93, 212, 59);
    lblCopywrite_->setFont(SystemFont(12));
    lblCopywrite_->setWordWrap(true);
    lblCopywrite_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* button1 = new QPushButton(QStringLiteral("OK"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setGeometry(81, 356, 80, 22);
    button1->setFont(SystemFont(12, true));
    button1->setDefault(true);
    connect(button1, &QPushButton::clicked, this, &QWidget::hide);

    // The browser's answer is not looked at.
    auto* lblLink = new PressableLabel(this, [this] { openUrl_(QUrl(InfoAddresses::kSiteUrl)); });
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setGeometry(20, 198, 200, 20);
    lblLink->setText(InfoAddresses::kSiteDomain);
    QFont linkFont = SystemFont(0);
    linkFont.setUnderline(true);
    lblLink->setFont(linkFont);
    lblLink->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    lblLink->setCursor(Qt::PointingHandCursor);

    imgDonate_ = new PressableLabel(this, [this] { openUrl_(QUrl(InfoAddresses::kDonationUrl)); });
    imgDonate_->setObjectName(QStringLiteral("imgDonate"));
    imgDonate_->setGeometry(24, 239, kDonateWidth, kDonateHeight);
    imgDonate_->setCursor(Qt::PointingHandCursor);

    auto* btnLicense = new QPushButton(QStringLiteral("License Agreement"), this);
    btnLicense->setObjectName(QStringLiteral("btnLicense"));
    btnLicense->setGeometry(52, 164, 130, 22);
    btnLicense->setFont(SystemFont(12, true));
    btnLicense->setDefault(true);
    connect(btnLicense, &QPushButton::clicked, this, [] { ShowLicenseWindow(); });
}

void AboutWindow::Opening(const QImage& donatePicture) {
    lblProgramName_->setText(ProgramName());
    lblVersionNumber_->setText(AboutVersionText(QCoreApplication::applicationVersion()));
    lblCopywrite_->setText(
        QStringLiteral("Author: %1\nDecember 2026\n\u00A9 2026 %1").arg(InfoAddresses::kMakerName));
    if (!donatePicture.isNull()) {
        // Stretched or shrunk to the view in each direction: the aspect ratio is not kept.
        imgDonate_->setPixmap(QPixmap::fromImage(donatePicture.scaled(
            kDonateWidth, kDonateHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
}

}  // namespace sweepwell::shell
