/*
 * Joins the run's interface to ProjectRuns: Examine reads a file into facts, Add moves them into
 * the projects, and Finish resolves and reports. UseProjects puts a new ProjectRuns in place of
 * the old, so it has to come before any file or menu is added.
 */
#include "PreciseAnalysis.h"

#include <vector>

namespace sweepwell::precise {
namespace {

// The verdict comes at 90; the rows fill the rest.
constexpr double kResolvingFrom = 40.0;
constexpr double kReportingFrom = 90.0;

struct PreciseFacts final : FileFacts {
    ProjectFile Read;
};

}  // namespace

// projects_ reads scope_, not the moved-from parameter, which works because scope_ is declared
// before it.
PreciseAnalysis::PreciseAnalysis(std::size_t workers, std::uint64_t batchBytes, ScopeRules scope)
    : sharing_{workers, batchBytes}, scope_(std::move(scope)), projects_({}, scope_) {}

std::unique_ptr<FileFacts> PreciseAnalysis::Examine(const CodeFile& file, std::string text,
                                                    std::span<const std::int64_t> keptLines) const {
    auto facts = std::make_unique<PreciseFacts>();
    facts->Read = ReadProjectFile(file, std::move(text), keptLines);
    return facts;
}

void PreciseAnalysis::UseProjects(ProjectSet projects) {
    projects_ = ProjectRuns(std::move(projects), scope_);
}

void PreciseAnalysis::AddMenuFile(const CodeFile& file, std::string text) {
    projects_.AddMenu(file, text);
}

void PreciseAnalysis::Add(CodeFile file, std::unique_ptr<FileFacts> facts) {
    // The cast is unchecked: facts must come from this class's Examine.
    projects_.Add(std::move(file), std::move(static_cast<PreciseFacts&>(*facts).Read));
}

std::vector<std::string> PreciseAnalysis::Warnings() const {
    return projects_.Warnings();
}

RunEnd PreciseAnalysis::Finish(RunObserver& observer) {
    return projects_.Finish(observer, sharing_, kResolvingFrom, kReportingFrom);
}

}  // namespace sweepwell::precise
