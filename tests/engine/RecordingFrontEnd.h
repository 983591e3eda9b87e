#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalysisSession.h"

namespace sweepwell::testing {

// A front end that writes down everything a run tells it, as one line per event, and can be
// told to fail or to go away at a given yield.
class RecordingFrontEnd final : public AnalysisFrontEnd {
public:
    std::vector<std::string> events;
    std::vector<std::string> statuses;
    std::vector<double> progress;
    std::vector<ResultRow> rows;
    int yields = 0;
    int throwAtYield = -1;   // the yield (1-based) that throws "boom"
    int cancelAtYield = -1;  // the yield (1-based) that answers false
    bool throwOnMessage = false;

    void BeginRun() override { events.emplace_back("begin"); }
    void EndRun(std::size_t rowCount, std::string_view summary) override {
        events.push_back("end " + std::to_string(rowCount) + ": " + std::string(summary));
    }
    void SetStatus(std::string_view text) override {
        statuses.emplace_back(text);
        events.push_back("status: " + std::string(text));
    }
    void SetProgress(double value) override {
        progress.push_back(value);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        events.push_back(std::string("progress ") + text);
    }
    bool Yield() override {
        ++yields;
        events.emplace_back("yield");
        if (yields == throwAtYield) {
            throw std::runtime_error("boom");
        }
        return yields != cancelAtYield;
    }
    void AddResultRow(const ResultRow& row) override {
        rows.push_back(row);
        events.push_back("row " + row.File + "," + row.Type + "," + row.Name + "," + row.Status);
    }
    void ShowMessage(std::string_view text) override {
        events.push_back("message: " + std::string(text));
        if (throwOnMessage) {
            throw std::runtime_error("no message box");
        }
    }
};

}  // namespace sweepwell::testing
