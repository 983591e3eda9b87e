#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PreciseProject.h"
#include "StatementWalker.h"
#include "files/ProjectSet.h"
#include "run/Analysis.h"

namespace sweepwell::precise {

// The precise analysis of a folder whose manifests describe its projects. Each project's names
// are resolved within its own files, so one project's code keeps nothing of another alive: a
// member is listed when every project that holds its file leaves it unused, with those
// projects named on its row. A code file that no manifest names belongs to no program: it is
// listed as one row (reason "in-no-project") and its code keeps nothing alive.
class ProjectRuns {
public:
    explicit ProjectRuns(ProjectSet projects) : projects_(std::move(projects)) {}

    void Add(CodeFile file, ProjectFile read);

    // Resolves project by project with progress from resolvingFrom to reportingFrom, then
    // reports the rows towards 100. Once only: the files go to the projects.
    [[nodiscard]] RunEnd Finish(RunObserver& observer, const WalkSharing& sharing,
                                double resolvingFrom, double reportingFrom);

    // A project that declares two containers of one name, naming both files.
    [[nodiscard]] const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    void WarnOfTwins(const PreciseProject& project, std::size_t p);

    ProjectSet projects_;
    std::vector<CodeFile> files_;
    std::vector<ProjectFile> reads_;
    std::vector<std::vector<std::uint32_t>> fileProjects_;  // per file, the projects holding it
    std::vector<std::string> warnings_;
};

// The type a row gives a file in no project: its first container's kind as the file declares
// it ("Class", "Module", "Interface", "Window").
[[nodiscard]] std::string_view ContainerKindName(ContainerKind kind);

}  // namespace sweepwell::precise
