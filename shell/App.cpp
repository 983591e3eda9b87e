#include "App.h"

#include <memory>

#include "Dialogs.h"
#include "InfoAddresses.h"
#include "MainWindow.h"
#include "ProductInfo.h"
#include "ReadCommandLine.h"
#include "files/FileSystem.h"

namespace sweepwell::shell {

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Sweepwell"));
    setApplicationVersion(
        QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
    setOrganizationName(InfoAddresses::kMakerName);
    // High-DPI scaling and the system's dark appearance are Qt 6's defaults.
    Opening();
}

void App::Opening() {
    ReadCommandLine::CommandLineLoad();
}

int App::Run() {
    const std::unique_ptr<FileSystem> fileSystem = MakeDiskFileSystem();
    const std::unique_ptr<Dialogs> dialogs = MakeQtDialogs();
    MainWindow window(*dialogs, *fileSystem, ReadCommandLine::ProcessCommandLine());
    // Closing the main window ends the program, also while an information window is open.
    QObject::connect(&window, &MainWindow::Closing, this, [] { QCoreApplication::exit(0); });
    window.show();
    return exec();
}

}  // namespace sweepwell::shell
