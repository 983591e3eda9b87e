#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "PreciseProject.h"
#include "ProjectRuns.h"
#include "StatementWalker.h"
#include "SymbolIndex.h"
#include "report/ResultRow.h"
#include "run/Analysis.h"

namespace sweepwell::precise {

// The row that lists the member as unused; an overload's carries its parameter list.
[[nodiscard]] ResultRow UnusedRowOf(const PreciseProject& project, const SymbolIndex& index,
                                    std::size_t member);

// Per member: whether every reference to it comes from its own body, which is why it is unused.
[[nodiscard]] std::vector<bool> OnlyOwnBodyRefers(const SymbolIndex& index,
                                                  const References& references);

// The precise analysis: models each file's containers and members as it arrives, then resolves
// every reference by the types the code declares and reports each member that nothing uses.
// Where manifests describe projects, each project is resolved on its own (see ProjectRuns).
// Its phases: reading (with the run's files), indexing (a yield at 40), resolving (40 to 90, by
// bytes of code), deciding (a yield at 90), reporting (90 to 100, by members).
class PreciseAnalysis final : public Analysis {
public:
    // workers: threads that share the resolving, 0: one per core; they take the bodies in
    // batches of about batchBytes of code.
    explicit PreciseAnalysis(std::size_t workers = 0,
                             std::uint64_t batchBytes = WalkSharing{}.BatchBytes);

    [[nodiscard]] std::unique_ptr<FileFacts> Examine(const CodeFile& file,
                                                     std::string text) const override;
    void UseProjects(ProjectSet projects) override;
    void Add(CodeFile file, std::unique_ptr<FileFacts> facts) override;
    [[nodiscard]] RunEnd Finish(RunObserver& observer) override;
    [[nodiscard]] std::vector<std::string> Warnings() const override;

private:
    WalkSharing sharing_;
    PreciseProject project_;
    std::unique_ptr<ProjectRuns> projects_;  // when the folder's manifests describe projects
};

}  // namespace sweepwell::precise
