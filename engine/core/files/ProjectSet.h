#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectManifest.h"

namespace sweepwell {

// The projects whose manifests a run found, and which files each one holds. Paths compare
// without regard to letter case, as the IDE's platforms do.
class ProjectSet {
public:
    ProjectSet() = default;
    explicit ProjectSet(std::vector<ProjectManifest> manifests);

    [[nodiscard]] bool Empty() const { return projects_.empty(); }
    [[nodiscard]] std::size_t Count() const { return projects_.size(); }
    [[nodiscard]] const ProjectManifest& Project(std::size_t project) const {
        return projects_[project];
    }
    [[nodiscard]] std::span<const ProjectManifest> Projects() const { return projects_; }

    // The projects whose manifests name the file, in the set's order.
    [[nodiscard]] std::vector<std::uint32_t> ProjectsOf(std::string_view relativePath) const;

    // Keeps only the projects asked for, each by its manifest's name without the extension or
    // by its path (relative to the analysed folder, or ending with the path given), in any
    // letter case. Returns the names that matched no project; nothing is kept of those.
    [[nodiscard]] std::vector<std::string> Select(std::span<const std::string> wanted);

private:
    void IndexFiles();

    std::vector<ProjectManifest> projects_;
    std::map<std::string, std::vector<std::uint32_t>, std::less<>> byPath_;  // lower-cased
};

}  // namespace sweepwell
