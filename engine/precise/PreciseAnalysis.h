#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ProjectRuns.h"
#include "StatementWalker.h"
#include "run/Analysis.h"

namespace sweepwell::precise {

// The precise analysis: models each file's containers and members as it arrives, then resolves
// every reference by the types the code declares and reports what nothing uses: members, whole
// types, declarations, events, parameters (see DeadCode). Where manifests describe projects,
// each project is resolved on its own (see ProjectRuns). Its phases: reading (with the run's
// files), indexing (a yield at 40), resolving (40 to 90, by bytes of code), deciding (a yield at
// 90), reporting (90 to 100, by members).
class PreciseAnalysis final : public Analysis {
public:
    // workers: threads that share the resolving, 0: one per core; they take the bodies in
    // batches of about batchBytes of code.
    // scope: the run's scope rules (see ProjectRuns).
    explicit PreciseAnalysis(std::size_t workers = 0,
                             std::uint64_t batchBytes = WalkSharing{}.BatchBytes,
                             ScopeRules scope = {});

    [[nodiscard]] std::unique_ptr<FileFacts> Examine(
        const CodeFile& file, std::string text,
        std::span<const std::int64_t> keptLines) const override;
    void UseProjects(ProjectSet projects) override;
    void AddMenuFile(const CodeFile& file, std::string text) override;
    void Add(CodeFile file, std::unique_ptr<FileFacts> facts) override;
    [[nodiscard]] RunEnd Finish(RunObserver& observer) override;
    [[nodiscard]] std::vector<std::string> Warnings() const override;

private:
    WalkSharing sharing_;
    ScopeRules scope_;
    ProjectRuns projects_;
};

}  // namespace sweepwell::precise
