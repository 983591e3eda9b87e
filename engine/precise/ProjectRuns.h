#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DeadCode.h"
#include "PreciseProject.h"
#include "StatementWalker.h"
#include "files/ProjectSet.h"
#include "run/Analysis.h"
#include "scope/ScopeRules.h"

namespace sweepwell::precise {

// The precise analysis of a folder, project by project. Where manifests describe projects, each
// project's names are resolved within its own files, so one project's code keeps nothing of
// another alive: an item is listed when every project that holds its file leaves it dead, with
// those projects named on its row, and a code file that no manifest names belongs to no
// program: it is listed as one row (reason "in-no-project") and its code keeps nothing alive.
// Without manifests the folder is one project.
class ProjectRuns {
public:
    // scope: the run's scope rules; the row kinds they choose decide whether dead types are
    // rows, and what they keep keeps what its code uses.
    explicit ProjectRuns(ProjectSet projects = {}, ScopeRules scope = {})
        : projects_(std::move(projects)), scope_(std::move(scope)) {}

    // A file as it is read: where manifests describe projects it waits for Finish, which hands
    // it to each project; a folder without manifests takes it into its one project at once.

    void Add(CodeFile file, ProjectFile read);
    // A menu bar's or toolbar's text: the words of its items and texts count as used by the
    // projects that hold it.
    void AddMenu(const CodeFile& file, std::string_view text);

    // Resolves project by project with progress from resolvingFrom to reportingFrom, then
    // reports the rows towards 100. Once only: the files go to the projects.
    [[nodiscard]] RunEnd Finish(RunObserver& observer, const WalkSharing& sharing,
                                double resolvingFrom, double reportingFrom);

    // A project that declares two containers of one name, naming both files.
    [[nodiscard]] const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    struct Menu {
        std::string RelativePath;
        std::vector<std::string> Words;
    };
    // What Finish needs of a file once its model has gone to a project.
    struct FileSummary {
        std::array<std::size_t, 4> Items{};  // members, containers, declarations, parameters
        std::uint64_t Work = 0;
    };

    [[nodiscard]] std::size_t ProjectCount() const {
        return projects_.Empty() ? 1 : projects_.Count();
    }
    void WarnOfTwins(const PreciseProject& project, std::size_t p);

    ProjectSet projects_;
    ScopeRules scope_;
    std::vector<CodeFile> files_;
    std::vector<ProjectFile> reads_;         // where manifests describe projects
    std::unique_ptr<PreciseProject> whole_;  // the folder's one project, without manifests
    std::vector<FileSummary> summaries_;
    std::vector<bool> isMethod_;                            // per member of every file
    std::vector<std::vector<std::uint32_t>> fileProjects_;  // per file, the projects holding it
    std::vector<Menu> menus_;
    std::vector<std::string> warnings_;
};

// The type a row gives a container: its kind as the file declares it ("Class", "Module",
// "Interface", "Window").
[[nodiscard]] std::string_view ContainerKindName(ContainerKind kind);

}  // namespace sweepwell::precise
