#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace sweepwell::cli {

// A one-line progress bar with the phase text, redrawn in place with a carriage return. It only
// writes when what it shows has changed, so a run over many files does not flood the terminal.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, std::size_t width) : out_(out), width_(width) {}

    void Show();
    void SetStatus(std::string_view text);
    void SetValue(double value);  // 0 to 100
    // Wipes the line and leaves the cursor at its start; Show draws it again.
    void Clear();

private:
    [[nodiscard]] std::string Render() const;
    void Draw();

    std::ostream& out_;
    std::size_t width_;
    bool visible_ = false;
    std::string status_;
    int percent_ = 0;
    std::size_t drawnLength_ = 0;
};

}  // namespace sweepwell::cli
