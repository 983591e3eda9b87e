#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ProgressLine.h"
#include "report/RowChunks.h"
#include "session/AnalysisSession.h"

namespace sweepwell::cli {

struct FrontEndSettings {
    bool ShowProgress = false;  // a live progress line; only for a terminal
    std::size_t TerminalWidth = 80;
    std::string MessagePrefix{};  // put before every message: "sweepwell-cli: FOLDER: "
};

// Shows an analysis on standard error and keeps the result rows for the chosen output format.
// Messages are always written, the progress line only when the settings say so. The summary is
// left to the caller, which knows what it will list and whether the run went well.
class CliFrontEnd final : public AnalysisFrontEnd {
public:
    CliFrontEnd(std::ostream& messages, FrontEndSettings settings);

    void BeginRun() override;
    void EndRun(std::size_t rowCount, std::string_view summary) override;
    void SetStatus(std::string_view text) override;
    void SetProgress(double value) override;
    [[nodiscard]] bool Yield() override;
    void AddResultRow(const ResultRow& row) override;
    void ShowMessage(std::string_view text) override;

    // Whether the path passed its checks and a run began.
    [[nodiscard]] bool Started() const { return started_; }
    // The rows of the run, in their order.
    [[nodiscard]] const std::vector<ResultRow>& Rows();

private:
    std::ostream& messages_;
    FrontEndSettings settings_;
    std::optional<ProgressLine> progress_;
    bool started_ = false;
    // Rows arrive in chunks and go into a vector of their exact number when asked for: on a
    // large project the rows are most of the memory the run takes.
    RowChunks arriving_;
    std::vector<ResultRow> rows_;
};

}  // namespace sweepwell::cli
