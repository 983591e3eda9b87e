#pragma once

#include <QApplication>

namespace sweepwell::shell {

// The application object: product data and the start-up that opens the main window and runs
// until it closes.
class App final : public QApplication {
public:
    App(int& argc, char** argv);

    // Opens the main window and runs the event loop until the window closes; the exit code.
    int Run();

private:
    void Opening();
};

}  // namespace sweepwell::shell
