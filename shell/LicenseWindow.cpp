/*
 * Composes the licence text and shows it in a window with a text area and an OK button.
 * LicenseLines supplies the lines, LicenseText joins them, and the constructor puts the result
 * into the text area once the controls exist. Placement is computed from the window's current size
 * and fixed gaps, first in the constructor and then on each resize event. Closing deletes the
 * window, so edits made in the text area are lost with it.
 */
#include "LicenseWindow.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTextEdit>

#include "InfoAddresses.h"
#include "ProgramName.h"

namespace sweepwell::shell {
namespace {

#ifdef Q_OS_WIN
constexpr QStringView kPlatformLineEnd = u"\r\n";
#else
constexpr QStringView kPlatformLineEnd = u"\n";
#endif

// The designed size, from which the anchored controls keep their distances.
constexpr int kDesignWidth = 600;
constexpr int kDesignHeight = 576;
// The subtracted numbers are design coordinates: the text's lower edge at 537, and OK's top left
// corner at (505, 543). The gaps come to 39, 95 and 33 pixels.
constexpr int kTextBottomGap = kDesignHeight - 537;
constexpr int kOkRightGap = kDesignWidth - 505;
constexpr int kOkBottomGap = kDesignHeight - 543;

}  // namespace

QStringList LicenseLines(const QString& programName) {
    using namespace InfoAddresses;
    // The using directive makes kSiteUrl here the QString from InfoAddresses. It is found in the
    // shell namespace before the constant of the same name in the outer sweepwell namespace.
    return {
        QStringLiteral("Software License Agreement"),
        QString(),
        QStringLiteral("Software Title: ") + programName,
        QStringLiteral("Author: ") + kMakerName,
        QString(),
        QStringLiteral("Copyright \u00A9 2026 ") + kMakerName +
            QStringLiteral(". All rights reserved."),
        QString(),
        QStringLiteral("\U0001F4A1 If you find this program useful, please consider a voluntary "
                       "donation to support its development."),
        QString(),
        QStringLiteral("\u2696\uFE0F Terms of Use"),
        QStringLiteral("1. You may use this software free of charge, for personal and commercial "
                       "projects."),
        QStringLiteral("2. You may copy and share it unchanged, together with this agreement."),
        QStringLiteral("3. You may not sell it, or distribute changed copies of it, without "
                       "written permission."),
        QStringLiteral("4. The software only reads your project files; it never changes them."),
        QString(),
        QStringLiteral("\u26A0\uFE0F Disclaimer"),
        QStringLiteral("This software is provided \"as is\", without warranty of any kind. The "
                       "author is not liable for any damage arising from its use."),
        QString(),
        QStringLiteral("\U0001F4AC Contact"),
        QStringLiteral("Visit our web site for donations, commercial licensing or other "
                       "inquiries."),
        QStringLiteral("\U0001F310 ") + kSiteUrl,
        QStringLiteral("\u2709\uFE0F ") + kSupportEmail,
    };
}

QString LicenseText(const QString& programName) {
    return LicenseLines(programName).join(kPlatformLineEnd);
}

// These flags ask for a title bar without the system menu or the minimise, maximise and close
// buttons, which leaves OK as the visible way to close the window.
LicenseWindow::LicenseWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("winLicense"));
    // The window must be created with new, since closing it deletes it. Pointers kept elsewhere
    // have to notice this, as the QPointer in InfoWindows.cpp does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("License Agreement"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);
    CreateControls();
    // A hidden widget gets its resize event only when it is about to be shown, so the resize above
    // has not placed the controls. This call needs both of them to exist.
    PlaceControls();
    // Opening: a new window always starts from the original text.
    txtLicense_->setPlainText(LicenseText(ProgramName()));
}

void LicenseWindow::CreateControls() {
    txtLicense_ = new QTextEdit(this);
    txtLicense_->setObjectName(QStringLiteral("txtLicense"));
    QFont textFont = QApplication::font();
    // Sizes in logical pixels, the unit of the layout, as in the About window.
    textFont.setPixelSize(14);
    txtLicense_->setFont(textFont);
    txtLicense_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtLicense_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtLicense_->setAcceptRichText(true);
    // Tab moves the focus on instead of putting a tab character into the editable text.
    txtLicense_->setTabChangesFocus(true);
    txtLicense_->setFocusPolicy(Qt::ClickFocus);

    btnOK_ = new QPushButton(QStringLiteral("OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    QFont buttonFont(QStringLiteral("Consolas"));
    buttonFont.setPixelSize(15);
    buttonFont.setBold(true);
    buttonFont.setStyleHint(QFont::Monospace);
    btnOK_->setFont(buttonFont);
    btnOK_->setStyleSheet(
        QStringLiteral("QPushButton { color: black; background-color: rgb(128, 255, 128); }"));
    // With click focus on both controls, neither is reached by the Tab key.
    btnOK_->setFocusPolicy(Qt::ClickFocus);
    btnOK_->resize(84, 24);
    connect(btnOK_, &QPushButton::clicked, this, &QWidget::close);
}

// At the design size of 600 by 576 the text is 537 high and OK sits at (505, 543). At 800 by 676
// the text is 800 by 637 and OK moves to (705, 643), its size unchanged.
void LicenseWindow::PlaceControls() {
    // The text keeps its distance to all four edges; OK keeps its distance to the lower right.
    txtLicense_->setGeometry(0, 0, width(), height() - kTextBottomGap);
    btnOK_->move(width() - kOkRightGap, height() - kOkBottomGap);
}

// Uses both control pointers without a test, so no resize event may arrive before CreateControls
// has run. The constructor keeps to this by resizing while the window is still hidden.
void LicenseWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceControls();
}

}  // namespace sweepwell::shell
