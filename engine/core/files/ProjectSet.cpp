/*
 * Keeps a list of project manifests and an index from each lower-cased item path to the positions
 * of the projects that list it. The constructor and Select both end by rebuilding that index,
 * because its entries are positions in the list and go stale when the list changes. Lookups
 * lower-case their argument to match the keys.
 */
#include "ProjectSet.h"

#include <algorithm>

#include "text/Text.h"

namespace sweepwell {
namespace {

bool Names(const ProjectManifest& project, std::string_view wanted) {
    const std::string path = JoinRelativePath({}, wanted);
    // The slash makes the ending match whole path parts: "b.x" fits "a/b.x" but not "ab.x".
    return EqualsNoCase(project.Name, wanted) || EqualsNoCase(project.RelativePath, path) ||
           (EndsWithNoCase(project.RelativePath, "/" + path));
}

}  // namespace

ProjectSet::ProjectSet(std::vector<ProjectManifest> manifests) : projects_(std::move(manifests)) {
    IndexFiles();
}

void ProjectSet::IndexFiles() {
    byPath_.clear();
    for (std::size_t p = 0; p < projects_.size(); ++p) {
        for (const ManifestItem& item : projects_[p].Items) {
            std::vector<std::uint32_t>& holders = byPath_[ToLower(item.Path)];
            // Projects are visited in rising order, so a repeat within one manifest can only be
            // the last holder.
            if (holders.empty() || holders.back() != p) {
                holders.push_back(static_cast<std::uint32_t>(p));
            }
        }
    }
}

std::vector<std::uint32_t> ProjectSet::ProjectsOf(std::string_view relativePath) const {
    std::string lowered;
    const auto found = byPath_.find(LowerInto(relativePath, lowered));
    return found == byPath_.end() ? std::vector<std::uint32_t>{} : found->second;
}

std::vector<std::string> ProjectSet::Select(std::span<const std::string> wanted) {
    std::vector<std::string> unknown;
    std::vector<bool> keep(projects_.size(), false);
    for (const std::string& name : wanted) {
        bool found = false;
        for (std::size_t p = 0; p < projects_.size(); ++p) {
            // No early exit: one name can keep several projects.
            if (Names(projects_[p], name)) {
                keep[p] = true;
                found = true;
            }
        }
        if (!found) {
            unknown.push_back(name);
        }
    }
    std::vector<ProjectManifest> kept;
    for (std::size_t p = 0; p < projects_.size(); ++p) {
        if (keep[p]) {
            // Survivors close up: keeping 0 and 2 of three makes project 2 number 1.
            kept.push_back(std::move(projects_[p]));
        }
    }
    projects_ = std::move(kept);
    IndexFiles();
    return unknown;
}

}  // namespace sweepwell
