#include "App.h"

#include "Dialogs.h"
#include "FileSystem.h"
#include "MainMenuBar.h"
#include "ReadCommandLine.h"
#include "winMain.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Sweepwell"));
    setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                              .arg(kMajorVersion)
                              .arg(kMinorVersion)
                              .arg(kPatchVersion)
                              .arg(kNonReleaseVersion));
    setOrganizationName(QStringLiteral("Orvane Software"));
    // High-DPI scaling and the system's dark appearance are Qt 6's defaults.
    menuBar_ = std::make_unique<MainMenuBar>();
    Opening();
}

App::~App() = default;

void App::Opening() {
    ReadCommandLine::CommandLineLoad();
}

int App::Run() {
    const std::unique_ptr<sweepwell::FileSystem> fileSystem = sweepwell::MakeDiskFileSystem();
    const std::unique_ptr<Dialogs> dialogs = MakeQtDialogs();
    winMain window(*dialogs, *fileSystem, ReadCommandLine::ProcessCommandLine());
    // Closing the main window ends the program, also while an information window is open.
    QObject::connect(&window, &winMain::Closing, this, [] { QCoreApplication::exit(0); });
    window.show();
    return exec();
}
