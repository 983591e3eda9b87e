#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sweepwell {

// One row of the results: the four cells the window shows and the export writes, plus detail
// for the command line's richer formats.
struct ResultRow {
    std::string File;    // the declaring file's own name
    std::string Type;    // "Method" or "Property"
    std::string Name;    // as declared
    std::string Status;  // "Unused (" + access level + ")"

    std::string Path;  // the declaring file relative to the analysed folder, '/' separated
    std::int64_t Line = 0;
    std::string Access;
    std::string Container;  // the declaring class, module or window, when the analysis knows it
};

// What an analysis run reports to its front end, instead of touching widgets itself.
class RunObserver {
public:
    virtual ~RunObserver() = default;

    virtual void SetStatus(std::string_view text) = 0;
    // 0 to 100.
    virtual void SetProgress(double value) = 0;
    // Hands control to the event loop once. Answers false when the run must stop at once
    // (its window is gone); the run then returns without reporting anything more.
    [[nodiscard]] virtual bool Yield() = 0;
    virtual void AddResultRow(const ResultRow& row) = 0;
    // A message for the user, shown modally with one button.
    virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace sweepwell
