/*
 * Keeps one terminal line up to date with a bar, a percentage and a status text. The setters store
 * their value and call Draw, which prints what Render builds only while the line is visible, so
 * changes made while hidden appear at the next Show. The length drawn so far is remembered so that
 * leftovers can be blanked.
 */
#include "ProgressLine.h"

#include <algorithm>
#include <cmath>

namespace sweepwell::cli {
namespace {

constexpr int kBarCells = 24;

}  // namespace

void ProgressLine::Show() {
    visible_ = true;
    Draw();
}

void ProgressLine::SetStatus(std::string_view text) {
    if (text != status_) {
        status_ = std::string(text);
        Draw();
    }
}

void ProgressLine::SetValue(double value) {
    // Rounds down, so 99.9 shows as 99, and clamps before the cast, so -5 gives 0 and 250 gives
    // 100.
    const int percent = static_cast<int>(std::clamp(std::floor(value), 0.0, 100.0));
    if (percent != percent_) {
        percent_ = percent;
        Draw();
    }
}

void ProgressLine::Clear() {
    if (visible_ && drawnLength_ > 0) {
        out_ << '\r' << std::string(drawnLength_, ' ') << '\r' << std::flush;
    }
    visible_ = false;
    drawnLength_ = 0;
}

std::string ProgressLine::Render() const {
    // Integer division: 50 fills 12 of the 24 cells, 99 fills 23, and only 100 fills them all.
    const int filled = percent_ * kBarCells / 100;
    const std::string number = std::to_string(percent_);
    std::string line;
    line.reserve(kBarCells + 10 + status_.size());
    line.push_back('[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarCells - filled), '.');
    line.append("] ");
    line.append(3 - std::min<std::size_t>(3, number.size()), ' ');
    line.append(number);
    line.append("%  ");
    line.append(status_);
    // One column short of the width, so the terminal never wraps the line.
    if (width_ > 1 && line.size() > width_ - 1) {
        line.resize(width_ - 1);
    }
    return line;
}

void ProgressLine::Draw() {
    if (!visible_) {
        return;
    }
    const std::string line = Render();
    out_ << '\r' << line;
    // The carriage return erases nothing, so spaces must cover the tail of a longer earlier line.
    if (line.size() < drawnLength_) {
        out_ << std::string(drawnLength_ - line.size(), ' ');
    }
    out_ << std::flush;
    drawnLength_ = std::max(drawnLength_, line.size());
}

}  // namespace sweepwell::cli
