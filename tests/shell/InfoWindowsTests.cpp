/*
 * Checks the About and License windows from the outside: tests open them with ShowAboutWindow and
 * ShowLicenseWindow, look them up among the application's top-level widgets by object name, and
 * click or type into their controls. Two tests build an AboutWindow directly instead, to hand it a
 * picture and their own function for opening addresses. The texts behind the windows are also
 * tested as plain functions, without a window. Open windows are state of the whole process, so
 * cleanup deletes them after each test, and the application version is set before the first.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "AboutWindow.h"
#include "InfoAddresses.h"
#include "InfoWindows.h"
#include "LicenseWindow.h"
#include "ProductInfo.h"
#include "ProgramName.h"
#include "ShellTestSupport.h"

namespace {

using namespace sweepwell::shell;

QList<QWidget*> OpenWindows(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window hidden by its OK button still exists as a top-level widget, so visibility is
        // checked as well as the name.
        if (window->objectName() == name && window->isVisible()) {
            found.append(window);
        }
    }
    return found;
}

// The window is dereferenced without a check, so it must not be null.
template <typename Control>
Control* Find(QWidget* window, const QString& name) {
    return FindControl<Control>(*window, name);
}

void ProcessDeferredDeletes() {
    // Outside a running event loop, ordinary event processing leaves deleteLater requests waiting.
    // Asking for this event type by name carries them out now, so a QPointer then tells whether
    // the window was really deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Qt Test runs the private slots in order of declaration and calls a test once per row of the slot
// with the same name plus _data.
class InfoWindowsTests final : public QObject {
    Q_OBJECT

private slots:
    // The fourth part is there to be dropped: the About window's label is expected to read 2.5.1.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1.0")); }

    // Each test starts without information windows.
    void cleanup() {
        // The list is a copy, so deleting windows does not disturb the loop. Hidden windows are
        // deleted too, or an About window closed with OK would carry its position and changed
        // label into the next test.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"winAbout" || window->objectName() == u"winLicense") {
                delete window;
            }
        }
    }

    void programNameDropsOnlyAnExecutableExtension_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("linux executable") << "sweepwell"
                                          << "sweepwell";
        QTest::newRow("windows executable") << "Sweepwell.exe"
                                            << "Sweepwell";
        QTest::newRow("extension in capitals") << "SWEEPWELL.EXE"
                                               << "SWEEPWELL";
        QTest::newRow("com file") << "tool.com"
                                  << "tool";
        // A dot alone does not make an extension: only .exe and .com are expected to go, in either
        // letter case.
        QTest::newRow("dot in a linux name") << "my.tool"
                                             << "my.tool";
        QTest::newRow("version in the name") << "sweepwell-1.0"
                                             << "sweepwell-1.0";
        QTest::newRow("only the last extension") << "sweep.well.exe"
                                                 << "sweep.well";
        // The extensions are four characters long with their dot, so a shorter name has nothing to
        // compare or cut.
        QTest::newRow("shorter than four characters") << "sw"
                                                      << "sw";
        // Cutting the extension here would leave an empty program name, so the whole file name
        // stays.
        QTest::newRow("hidden file") << ".exe"
                                     << ".exe";
        QTest::newRow("exe without a dot") << "runexe"
                                           << "runexe";
    }
    void programNameDropsOnlyAnExecutableExtension() {
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        QCOMPARE(ProgramNameFromFileName(fileName), expected);
    }

    void versionTextIsMajorMinorPatch_data() {
        QTest::addColumn<QString>("applicationVersion");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four parts") << "1.0.0.0"
                                    << "1.0.0";
        QTest::newRow("large numbers") << "10.20.30.40"
                                       << "10.20.30";
        // A missing patch number is filled with 0.
        QTest::newRow("two parts") << "2.3"
                                   << "2.3.0";
        // Without a number, the build's own version.
        const QString built = QString::fromLatin1(sweepwell::kVersion).section(u'.', 0, 2);
        QTest::newRow("empty") << "" << built;
        QTest::newRow("no number") << "final" << built;
    }
    void versionTextIsMajorMinorPatch() {
        QFETCH(QString, applicationVersion);
        QFETCH(QString, expected);
        QCOMPARE(AboutVersionText(applicationVersion), expected);
    }

    void licenseTextHasItsTwentyTwoLines() {
        const QString text = LicenseText(QStringLiteral("Sweepwell"));
#ifdef Q_OS_WIN
        const QString lineEnd = QStringLiteral("\r\n");
#else
        const QString lineEnd = QStringLiteral("\n");
        QVERIFY(!text.contains(u'\r'));
#endif
        // Splitting at the platform's own line end makes the count below fail if the text uses
        // another one.
        const QStringList lines = text.split(lineEnd);
        // QCOMPARE leaves the test on failure, so the fixed indexes below are reached only with
        // all 22 lines there.
        QCOMPARE(lines.size(), 22);
        QVERIFY(!lines.last().isEmpty());  // no line end after the last line
        QCOMPARE(lines[2], QStringLiteral("Software Title: Sweepwell"));
        const std::vector<int> emptyLines = {2, 5, 7, 9, 15, 18};
        for (int number = 1; number <= 22; ++number) {
            const bool shouldBeEmpty =
                std::find(emptyLines.begin(), emptyLines.end(), number) != emptyLines.end();
            // Works both ways: a listed line must be empty, and a line not listed must have text.
            QVERIFY2(
                lines[number - 1].isEmpty() == shouldBeEmpty,
                qPrintable(QStringLiteral("line %1: \"%2\"").arg(number).arg(lines[number - 1])));
        }
        QVERIFY(lines[20].endsWith(InfoAddresses::kSiteUrl));
        QVERIFY(lines[21].endsWith(InfoAddresses::kSupportEmail));
    }

    void aboutWindowIsOneWindowThatOkHidesAndBringsBackInPlace() {
        ShowAboutWindow();
        ShowAboutWindow();
        QList<QWidget*> windows = OpenWindows(QStringLiteral("winAbout"));
        QCOMPARE(windows.size(), 1);
        // The QPointer turns null if the window is deleted, which a plain pointer could not show
        // after the click on OK.
        QPointer<QWidget> about = windows.first();
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->size(), QSize(234, 398));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!(about->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(Find<QLabel>(about, QStringLiteral("lblProgramName"))->text(), ProgramName());
        QCOMPARE(Find<QLabel>(about, QStringLiteral("lblVersionNumber"))->text(),
                 QStringLiteral("2.5.1"));
        // Two line breaks, so three lines of text.
        QCOMPARE(Find<QLabel>(about, QStringLiteral("lblCopywrite"))->text().count(u'\n'), 2);

        // A position and a label text that a newly built window would not have; finding both again
        // below proves that OK only hid this one.
        about->move(40, 30);
        // Showing it again keeps its state: Opening ran once, when it was created.
        Find<QLabel>(about, QStringLiteral("lblVersionNumber"))->setText(QStringLiteral("kept"));
        QTest::mouseClick(Find<QPushButton>(about, QStringLiteral("Button1")), Qt::LeftButton);
        // Without this, a deletion that OK had merely scheduled would go unnoticed by the null
        // check.
        ProcessDeferredDeletes();
        QVERIFY(!about.isNull());
        QVERIFY(!about->isVisible());

        ShowAboutWindow();
        windows = OpenWindows(QStringLiteral("winAbout"));
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), about.data());
        QCOMPARE(about->pos(), QPoint(40, 30));
        QCOMPARE(Find<QLabel>(about, QStringLiteral("lblVersionNumber"))->text(),
                 QStringLiteral("kept"));
    }

    void aboutControlsSitWhereLaidOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("pixelSize");  // 0: the system's size
        QTest::addColumn<bool>("bold");
        QTest::newRow("name") << "lblProgramName" << QRect(10, 7, 212, 35) << 20 << false;
        QTest::newRow("version") << "lblVersionNumber" << QRect(10, 54, 212, 27) << 16 << false;
        QTest::newRow("note") << "lblCopywrite" << QRect(10, 93, 212, 59) << 12 << false;
        QTest::newRow("OK") << "Button1" << QRect(81, 356, 80, 22) << 12 << true;
        QTest::newRow("link") << "lblLink" << QRect(20, 198, 200, 20) << 0 << false;
        QTest::newRow("picture") << "imgDonate" << QRect(24, 239, 190, 105) << 0 << false;
        QTest::newRow("licence") << "btnLicense" << QRect(52, 164, 130, 22) << 12 << true;
    }
    void aboutControlsSitWhereLaidOut() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        // The window is never shown here: the geometry is read as the constructor left it,
        // relative to the parent.
        AboutWindow about(QImage(), [](const QUrl&) { return true; });
        const QWidget* control = Find<QWidget>(&about, name);
        QCOMPARE(control->geometry(), geometry);
        // Rows with 0 leave the font size to the system, so there is no fixed number to compare.
        if (pixelSize > 0) {
            QCOMPARE(control->font().pixelSize(), pixelSize);
        }
        QCOMPARE(control->font().bold(), bold);
    }

    void aboutLinkAndPictureOpenTheirAddresses_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("shownSize");
        QImage wide(400, 60, QImage::Format_ARGB32);
        wide.fill(Qt::yellow);
        QImage tiny(19, 30, QImage::Format_ARGB32);
        tiny.fill(Qt::yellow);
        // Both pictures must fill 190 by 105 whatever their proportions. Keeping its shape, the
        // 400 by 60 one would end only about 28 pixels high, and the 19 by 30 one about 66 wide.
        QTest::newRow("wide picture stretched") << wide << QSize(190, 105);
        QTest::newRow("small picture stretched") << tiny << QSize(190, 105);
        QTest::newRow("missing picture") << QImage() << QSize();
    }
    void aboutLinkAndPictureOpenTheirAddresses() {
        QFETCH(QImage, picture);
        QFETCH(QSize, shownSize);
        QList<QUrl> opened;
        // Records the addresses instead of starting a browser, and reports success.
        AboutWindow about(picture, [&opened](const QUrl& url) {
            opened.append(url);
            return true;
        });
        about.show();

        QLabel* image = Find<QLabel>(&about, QStringLiteral("imgDonate"));
        // A default QSize is -1 by -1 and so invalid, while a label without a picture gives a
        // pixmap of 0 by 0; the missing picture's row is translated here.
        QCOMPARE(image->pixmap().size(), shownSize.isValid() ? shownSize : QSize(0, 0));
        QCOMPARE(Find<QLabel>(&about, QStringLiteral("lblLink"))->text(),
                 InfoAddresses::kSiteDomain);

        QTest::mouseClick(Find<QLabel>(&about, QStringLiteral("lblLink")), Qt::LeftButton);
        QTest::mouseClick(image, Qt::LeftButton);
        // One address per click, in click order, and the picture's address opens even when the
        // picture is missing. The extra parentheses keep the comma in the list from splitting the
        // macro's arguments.
        QCOMPARE(opened,
                 (QList<QUrl>{QUrl(InfoAddresses::kSiteUrl), QUrl(InfoAddresses::kDonationUrl)}));
    }

    void donatePictureShipsWithTheBuild() {
        // On failure the message is the path that was tried.
        QVERIFY2(!DonatePicture().isNull(), qPrintable(DonatePicturePath()));
    }

    void licenseButtonReusesTheOpenLicenseWindow() {
        ShowAboutWindow();
        QWidget* about = OpenWindows(QStringLiteral("winAbout")).first();
        auto* btnLicense = Find<QPushButton>(about, QStringLiteral("btnLicense"));

        QTest::mouseClick(btnLicense, Qt::LeftButton);
        QCOMPARE(OpenWindows(QStringLiteral("winLicense")).size(), 1);
        QWidget* license = OpenWindows(QStringLiteral("winLicense")).first();
        QCOMPARE(license->windowTitle(), QStringLiteral("License Agreement"));

        QTest::mouseClick(btnLicense, Qt::LeftButton);
        ShowLicenseWindow();
        // Comparing against a list of the first pointer checks two things at once: there is one
        // window, and it is the same one.
        QCOMPARE(OpenWindows(QStringLiteral("winLicense")), QList<QWidget*>{license});
        QVERIFY(about->isVisible());  // both stay open
    }

    void licenseOkClosesAndTheNextWindowHasTheOriginalText() {
        ShowLicenseWindow();
        QPointer<QWidget> first = OpenWindows(QStringLiteral("winLicense")).first();
        auto* text = Find<QTextEdit>(first, QStringLiteral("txtLicense"));
        // QTextEdit gives plain text with \n on every platform, so the lines are joined here
        // rather than taken from LicenseText, whose line ends differ on Windows.
        const QString original = LicenseLines(ProgramName()).join(u'\n');
        QCOMPARE(text->toPlainText(), original);

        // The cursor starts at the beginning, where the typed text would otherwise land.
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" typed"));
        QCOMPARE(text->toPlainText(), original + QStringLiteral(" typed"));

        QTest::mouseClick(Find<QPushButton>(first, QStringLiteral("btnOK")), Qt::LeftButton);
        ProcessDeferredDeletes();
        // Unlike About, this window is deleted by OK, so the typed text goes with it.
        QVERIFY(first.isNull());
        QVERIFY(OpenWindows(QStringLiteral("winLicense")).isEmpty());

        ShowLicenseWindow();
        const QList<QWidget*> again = OpenWindows(QStringLiteral("winLicense"));
        QCOMPARE(again.size(), 1);
        QCOMPARE(Find<QTextEdit>(again.first(), QStringLiteral("txtLicense"))->toPlainText(),
                 original);
    }

    void licenseWindowStretchesTextAndMovesOk_data() {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<QRect>("textGeometry");
        QTest::addColumn<QRect>("okGeometry");
        // In all rows the text is as wide as the window and 39 pixels shorter, and OK keeps its
        // size 95 pixels left of the right edge and 33 above the bottom: 600 - 95 = 505 and 576 -
        // 33 = 543.
        QTest::newRow("as opened")
            << QSize(600, 576) << QRect(0, 0, 600, 537) << QRect(505, 543, 84, 24);
        QTest::newRow("enlarged") << QSize(800, 700) << QRect(0, 0, 800, 661)
                                  << QRect(705, 667, 84, 24);
        QTest::newRow("shrunk") << QSize(400, 300) << QRect(0, 0, 400, 261)
                                << QRect(305, 267, 84, 24);
    }
    void licenseWindowStretchesTextAndMovesOk() {
        QFETCH(QSize, windowSize);
        QFETCH(QRect, textGeometry);
        QFETCH(QRect, okGeometry);
        ShowLicenseWindow();
        QWidget* license = OpenWindows(QStringLiteral("winLicense")).first();
        // The window is already visible, so the resize reaches its controls at once; Qt holds back
        // a hidden widget's resize event until it is shown.
        license->resize(windowSize);
        QCOMPARE(Find<QTextEdit>(license, QStringLiteral("txtLicense"))->geometry(), textGeometry);
        QCOMPARE(Find<QPushButton>(license, QStringLiteral("btnOK"))->geometry(), okGeometry);
    }
};

QTEST_MAIN(InfoWindowsTests)
#include "InfoWindowsTests.moc"
