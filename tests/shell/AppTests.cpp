// The program as it starts: the command line opens the window on a project and runs it a second
// later, and closing the window ends the program with exit code 0, also in the middle of that run
// with both information windows open.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include "App.h"
#include "MainMenuBar.h"
#include "MainWindow.h"
#include "ProductInfo.h"
#include "ShellTestSupport.h"

namespace {

using sweepwell::shell::App;
using sweepwell::shell::MainWindow;

MainWindow* FindMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<MainWindow*>(window)) {
            return main;
        }
    }
    return nullptr;
}

bool WindowShown(const QString& name) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) {
            return true;
        }
    }
    return false;
}

}  // namespace

class AppTests : public QObject {
    Q_OBJECT

private slots:
    void closingDuringTheAutoRunQuitsWithExitCodeZero_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("close box") << false;
        QTest::newRow("File > Exit") << true;
    }
    void closingDuringTheAutoRunQuitsWithExitCodeZero() {
        QFETCH(bool, byExit);
        const TemporarySettings settings;
        QTemporaryDir dir;
        // A blank in the path: the rebuilt command line must keep it one argument.
        const QString project = QDir(dir.path()).filePath(QStringLiteral("My Project"));
        WriteSmallProject(project);
        QByteArray program("sweepwell");
        QByteArray path = QStringLiteral("-path=%1").arg(project).toLocal8Bit();
        QByteArray autoRun("-auto");
        char* argv[] = {program.data(), path.data(), autoRun.data(), nullptr};
        int argc = 3;
        App app(argc, argv);

        bool sawRun = false;
        bool infoWindowsOpen = false;
        QString field;
        QString aboutVersion;
        // From shortly before the auto-run is due, look at every pass of the event loop, the
        // run's yields included.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            MainWindow* window = FindMainWindow();
            if (window == nullptr || !window->findChild<QProgressBar*>("pbProgress")->isVisible()) {
                return;
            }
            poll.stop();
            sawRun = true;
            field = window->findChild<QLineEdit*>("txtFolderPath")->text();
            // The Help commands work in the middle of a run.
            window->MenuBar().FindItem(QStringLiteral("HelpAbout"))->trigger();
            window->MenuBar().FindItem(QStringLiteral("HelpLicenseAgreement"))->trigger();
            infoWindowsOpen = WindowShown(QStringLiteral("winAbout")) &&
                              WindowShown(QStringLiteral("winLicense"));
            for (const QWidget* shown : QApplication::topLevelWidgets()) {
                if (shown->objectName() == u"winAbout") {
                    aboutVersion = shown->findChild<QLabel*>("lblVersionNumber")->text();
                }
            }
            if (byExit) {
                window->MenuBar().FindItem(QStringLiteral("FileQuit"))->trigger();
            } else {
                window->close();
            }
        });
        QTimer::singleShot(900, &poll, qOverload<>(&QTimer::start));
        // Ends the loop with 1 should the run never come or the window not end the program.
        QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });

        QCOMPARE(app.Run(), 0);
        QVERIFY(sawRun);
        QCOMPARE(field, project);
        QVERIFY(infoWindowsOpen);
        // The version CMake gives the build, as major.minor.patch.
        const QString buildVersion = QString::fromLatin1(sweepwell::kVersion);
        QCOMPARE(aboutVersion, buildVersion.section(u'.', 0, 2));
    }
};

QTEST_APPLESS_MAIN(AppTests)
#include "AppTests.moc"
