#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/AnalysisSession.h"

namespace sweepwell::testing {

// A front end that writes down everything a run tells it, as one line per event, and can be
// told to fail or to go away at a given yield.
class RecordingFrontEnd final : public AnalysisFrontEnd {
public:
    std::vector<std::string> Events;
    std::vector<std::string> Statuses;
    std::vector<double> Progress;
    std::vector<ResultRow> Rows;
    int Yields = 0;
    int ThrowAtYield = -1;   // the yield (1-based) that throws "boom"
    int CancelAtYield = -1;  // the yield (1-based) that answers false
    bool ThrowOnMessage = false;

    void BeginRun() override { Events.emplace_back("begin"); }
    void EndRun(std::size_t rowCount, std::string_view summary) override {
        Events.push_back("end " + std::to_string(rowCount) + ": " + std::string(summary));
    }
    void SetStatus(std::string_view text) override {
        Statuses.emplace_back(text);
        Events.push_back("status: " + std::string(text));
    }
    void SetProgress(double value) override {
        Progress.push_back(value);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        Events.push_back(std::string("progress ") + text);
    }
    bool Yield() override {
        ++Yields;
        Events.emplace_back("yield");
        if (Yields == ThrowAtYield) {
            throw std::runtime_error("boom");
        }
        return Yields != CancelAtYield;
    }
    void AddResultRow(const ResultRow& row) override {
        Rows.push_back(row);
        Events.push_back("row " + row.File + "," + row.Type + "," + row.Name + "," + row.Status);
    }
    void ShowMessage(std::string_view text) override {
        Events.push_back("message: " + std::string(text));
        if (ThrowOnMessage) {
            throw std::runtime_error("no message box");
        }
    }
};

}  // namespace sweepwell::testing
