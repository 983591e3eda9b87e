#pragma once

#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileSystem.h"

namespace sweepwell::testing {

// An in-memory tree of absolute '/'-separated paths, with links, unreadable files and folders
// that cannot be listed. Folders list their entries in reverse order of creation, so that a walk
// that forgot to sort would show it.
class FakeFileSystem final : public FileSystem {
public:
    void AddFolder(const std::string& path) {
        const std::string parent = Parent(path);
        if (!parent.empty() && !nodes_.contains(parent)) {
            AddFolder(parent);
        }
        if (nodes_.emplace(path, Node{EntryKind::Folder, {}, {}}).second && !parent.empty()) {
            children_[parent].push_back(path);
        }
    }
    void AddFile(const std::string& path, std::string content = {}) {
        AddFolder(Parent(path));
        if (nodes_.emplace(path, Node{EntryKind::File, std::move(content), {}}).second) {
            children_[Parent(path)].push_back(path);
        }
    }
    void AddLink(const std::string& path, const std::string& target) {
        AddFolder(Parent(path));
        nodes_[path] = Node{EntryKind::Missing, {}, target};
        children_[Parent(path)].push_back(path);
    }
    void MakeUnreadable(const std::string& path) { unreadable_.insert(path); }
    void MakeUnlistable(const std::string& path) { unlistable_.insert(path); }

    EntryKind KindOf(const std::string& path) const override {
        const auto node = nodes_.find(Resolve(path));
        return node == nodes_.end() ? EntryKind::Missing : node->second.kind;
    }

    std::vector<std::string> ListFolder(const std::string& folder) const override {
        const std::string resolved = Resolve(folder);
        if (unlistable_.contains(resolved)) {
            throw std::runtime_error("The folder \"" + folder + "\" cannot be listed");
        }
        std::vector<std::string> names;
        const auto children = children_.find(resolved);
        if (children != children_.end()) {
            for (auto it = children->second.rbegin(); it != children->second.rend(); ++it) {
                names.push_back(BaseName(*it));
            }
        }
        return names;
    }

    std::string Resolve(const std::string& path) const override {
        std::string resolved;
        std::size_t start = 1;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) {
                end = path.size();
            }
            resolved.append("/").append(path, start, end - start);
            // Follow links; a bounded number of hops stands in for the system's loop limit.
            for (int hops = 0; hops < 40; ++hops) {
                const auto node = nodes_.find(resolved);
                if (node == nodes_.end() || node->second.linkTarget.empty()) {
                    break;
                }
                resolved = node->second.linkTarget;
            }
            start = end + 1;
        }
        return resolved;
    }

    std::optional<FileIdentity> IdentityOf(const std::string& path) const override {
        const auto node = nodes_.find(Resolve(path));
        if (node == nodes_.end()) {
            return std::nullopt;
        }
        return FileIdentity{1, static_cast<std::uint64_t>(std::distance(nodes_.begin(), node))};
    }

    std::optional<std::string> ReadAll(const std::string& path) const override {
        const std::string resolved = Resolve(path);
        const auto node = nodes_.find(resolved);
        if (node == nodes_.end() || node->second.kind != EntryKind::File ||
            unreadable_.contains(resolved)) {
            return std::nullopt;
        }
        return node->second.content;
    }

private:
    struct Node {
        EntryKind kind;
        std::string content;
        std::string linkTarget;
    };

    static std::string Parent(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == 0 || slash == std::string::npos ? std::string() : path.substr(0, slash);
    }

    std::map<std::string, Node> nodes_;
    std::map<std::string, std::vector<std::string>> children_;
    std::set<std::string> unreadable_;
    std::set<std::string> unlistable_;
};

}  // namespace sweepwell::testing
