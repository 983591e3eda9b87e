#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "files/ProjectFiles.h"
#include "precise/PreciseAnalysis.h"
#include "run/AnalysisRun.h"
#include "run/RunObserver.h"
#include "scope/ScopeFilter.h"
#include "session/AnalyzeProject.h"

namespace sweepwell::testing {

// Keeps everything a run reports; Yield answers false from the yield numbered stopAtYield on.
class CollectingObserver : public RunObserver {
public:
    explicit CollectingObserver(int stopAtYield = -1) : stopAtYield_(stopAtYield) {}

    void SetStatus(std::string_view text) override { Statuses.emplace_back(text); }
    void SetProgress(double value) override { Progress.push_back(value); }
    bool Yield() override {
        ++Yields;
        RowsAtYield.push_back(Rows.size());
        return Yields != stopAtYield_;
    }
    void AddResultRow(const ResultRow& row) override { Rows.push_back(row); }
    void ShowMessage(std::string_view text) override { Messages.emplace_back(text); }

    std::vector<std::string> Statuses;
    std::vector<double> Progress;
    std::vector<ResultRow> Rows;
    std::vector<std::size_t> RowsAtYield;  // per yield: the rows reported before it
    std::vector<std::string> Messages;
    int Yields = 0;

private:
    int stopAtYield_;
};

// "File|Type|Name(signature)|Status|Container:Line", one text per row; an overload's
// signature follows its name.
inline std::vector<std::string> Describe(const std::vector<ResultRow>& rows) {
    std::vector<std::string> out;
    for (const ResultRow& row : rows) {
        out.push_back(row.File + "|" + row.Type + "|" + row.Name + row.Signature + "|" +
                      row.Status + "|" + row.Container + ":" + std::to_string(row.Line));
    }
    return out;
}

inline std::string SourcePath(std::string_view relative) {
    return std::string(SWEEPWELL_SOURCE_DIR) + "/" + std::string(relative);
}

// The rows of a precise run over a folder of the source tree, of the kinds given (all when
// none are).
inline std::vector<ResultRow> PreciseRowsOf(std::string_view relativeFolder,
                                            std::vector<RowKind> kinds = {}) {
    const auto fs = MakeDiskFileSystem();
    CollectingObserver observer;
    RunOptions options{AnalysisMode::Precise};
    options.Scope.Kinds = std::move(kinds);
    AnalyzeProject(*fs, SourcePath(relativeFolder), observer, options);
    return observer.Rows;
}

// The rows of a precise run over a folder of the source tree whose walk shares the code among
// `workers` threads in batches of about batchBytes.
inline std::vector<ResultRow> PreciseRowsOf(std::string_view relativeFolder, std::size_t workers,
                                            std::uint64_t batchBytes,
                                            std::vector<RowKind> kinds = {}) {
    const auto fs = MakeDiskFileSystem();
    ScopeRules rules;
    rules.Kinds = std::move(kinds);
    precise::PreciseAnalysis analysis(workers, batchBytes, rules);
    ScopeFilter scope(rules);
    CollectingObserver observer;
    const RunResult read = ReadProject(*fs, SourcePath(relativeFolder), scope, analysis, observer);
    if (read.End == RunEnd::Completed) {
        static_cast<void>(analysis.Finish(observer));
    }
    std::erase_if(observer.Rows, [&](const ResultRow& row) { return !scope.Lists(row); });
    return observer.Rows;
}

// The rows of a precise run over texts given in memory, each file named by its relative path;
// of members only unless other kinds are given, since a lone class that nothing names would
// otherwise be one row for the whole file.
inline std::vector<ResultRow> PreciseRowsOfTexts(
    const std::vector<std::pair<std::string, std::string>>& files,
    std::vector<RowKind> kinds = {RowKind::Method, RowKind::Property}) {
    ScopeRules rules;
    rules.Kinds = kinds;
    precise::PreciseAnalysis analysis(0, precise::WalkSharing{}.BatchBytes, rules);
    for (const auto& [path, text] : files) {
        analysis.AddFile(CodeFile{path, BaseName(path), path}, text);
    }
    CollectingObserver observer;
    static_cast<void>(analysis.Finish(observer));
    const ScopeFilter scope(rules);
    std::erase_if(observer.Rows, [&](const ResultRow& row) { return !scope.Lists(row); });
    return observer.Rows;
}

}  // namespace sweepwell::testing
