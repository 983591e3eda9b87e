#pragma once

#include <string_view>

#include "report/ResultRow.h"

namespace sweepwell {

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

// Hears a run that nobody watches: shows nothing and never stops it.
class SilentObserver final : public RunObserver {
public:
    void SetStatus(std::string_view /*text*/) override {}
    void SetProgress(double /*value*/) override {}
    bool Yield() override { return true; }
    void AddResultRow(const ResultRow& /*row*/) override {}
    void ShowMessage(std::string_view /*text*/) override {}
};

}  // namespace sweepwell
