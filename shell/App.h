#pragma once

#include <QApplication>
#include <memory>

class MainMenuBar;

// The application object: version and product data, the default menu bar, and the start-up that
// opens the main window and runs until it closes.
class App final : public QApplication {
public:
    static constexpr int kMajorVersion = 1;
    static constexpr int kMinorVersion = 0;
    static constexpr int kPatchVersion = 0;
    static constexpr int kNonReleaseVersion = 0;

    App(int& argc, char** argv);
    ~App() override;

    // Opens the main window and runs the event loop until the window closes; the exit code.
    int Run();

    [[nodiscard]] MainMenuBar& MenuBar() const { return *menuBar_; }

private:
    void Opening();

    std::unique_ptr<MainMenuBar> menuBar_;
};
