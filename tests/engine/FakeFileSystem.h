/*
 * Stands in for the real file system in tests, keeping a tree in maps keyed by full path. The Add
 * methods build nodes_ and children_, and the Make methods put paths into sets that the queries
 * look up. Queries first send their path through Resolve, which follows links, so the sets must
 * hold resolved paths. Folders handed out by OpenFolder keep a reference to the file system and
 * must not outlive it.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/FileSystem.h"

namespace sweepwell::testing {

// An in-memory tree of absolute '/'-separated paths, with links, unreadable files, entries the
// system will not tell about and folders that cannot be listed. Folders list their entries in
// reverse order of creation, so that a walk that forgot to sort would show it.
class FakeFileSystem final : public FileSystem {
public:
    void AddFolder(const std::string& path) {
        // Missing parents are made first, from the top down: "/a/b/c" makes "/a", then "/a/b",
        // then itself. Parent gives an empty string for "/a", which ends the recursion.
        const std::string parent = Parent(path);
        if (!parent.empty() && !nodes_.contains(parent)) {
            AddFolder(parent);
        }
        // emplace leaves an existing node alone, and the path joins its parent's list only when
        // the node is new, so adding a folder twice lists it once.
        if (nodes_.emplace(path, Node{EntryKind::Folder, {}, {}, ++lastInode_}).second &&
            !parent.empty()) {
            children_[parent].push_back(path);
        }
    }
    void AddFile(const std::string& path, std::string content = {}) {
        AddFolder(Parent(path));
        // The first content wins: adding the same path again changes nothing.
        if (nodes_.emplace(path, Node{EntryKind::File, std::move(content), {}, ++lastInode_})
                .second) {
            children_[Parent(path)].push_back(path);
        }
    }
    void AddLink(const std::string& path, const std::string& target) {
        AddFolder(Parent(path));
        // The link's own kind is Missing. It shows only when Resolve stops on the link itself, as
        // in a loop, so a loop looks like a missing file.
        nodes_[path] = Node{EntryKind::Missing, {}, target, ++lastInode_};
        children_[Parent(path)].push_back(path);
    }
    void MakeUnreadable(const std::string& path) { unreadable_.insert(path); }
    void MakeUnlistable(const std::string& path) { unlistable_.insert(path); }
    // Its kind is Unknown and reading it fails, as behind a folder the user may not enter.
    void MakeUnreachable(const std::string& path) { unreachable_.insert(path); }

    EntryKind KindOf(const std::string& path) const override {
        const std::string resolved = Resolve(path);
        // Tested before the lookup, so an unreachable path is Unknown even when no node was added
        // for it.
        if (unreachable_.contains(resolved)) {
            return EntryKind::Unknown;
        }
        const auto node = nodes_.find(resolved);
        return node == nodes_.end() ? EntryKind::Missing : node->second.Kind;
    }

    std::unique_ptr<Folder> OpenFolder(const std::string& path) const override {
        const std::string resolved = Resolve(path);
        // A missing path and a plain file fail alike here. A folder marked unlistable does open;
        // its List throws.
        if (KindOf(resolved) != EntryKind::Folder) {
            throw std::runtime_error("No such file or directory");
        }
        return std::make_unique<FakeFolder>(*this, resolved);
    }

    // Rebuilds the path part by part and follows links after each part, so links in the middle
    // count too: with "/p/link" leading to "/q", "/p/link/x" becomes "/q/x". A path that does not
    // exist comes back without an error.
    std::string Resolve(const std::string& path) const override {
        std::string resolved;
        // Skips the leading '/', which is put back in front of each part below.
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
                if (node == nodes_.end() || node->second.LinkTarget.empty()) {
                    break;
                }
                // The target replaces everything built so far, so it has to be an absolute path.
                resolved = node->second.LinkTarget;
            }
            start = end + 1;
        }
        return resolved;
    }

    std::optional<FileIdentity> IdentityOf(const std::string& path) const override {
        const std::string resolved = Resolve(path);
        const auto node = nodes_.find(resolved);
        if (node == nodes_.end() || node->second.Kind == EntryKind::Missing ||
            unreachable_.contains(resolved)) {
            return std::nullopt;
        }
        // The first number is the same for all nodes, so the inode alone tells them apart. Two
        // paths that resolve to one node get equal identities.
        return FileIdentity{1, node->second.Inode};
    }

    FileContent ReadAll(const std::string& path) const override {
        const std::string resolved = Resolve(path);
        const auto node = nodes_.find(resolved);
        // The order of the checks decides the message: missing comes before folder, and folder
        // before permission.
        if (node == nodes_.end() || node->second.Kind == EntryKind::Missing) {
            return {std::nullopt, "No such file or directory"};
        }
        if (node->second.Kind == EntryKind::Folder) {
            return {std::nullopt, "Is a directory"};
        }
        if (unreadable_.contains(resolved) || unreachable_.contains(resolved)) {
            return {std::nullopt, "Permission denied"};
        }
        return {node->second.Content, {}};
    }

private:
    struct Node {
        EntryKind Kind;
        std::string Content;
        std::string LinkTarget;
        std::uint64_t Inode;
    };

    class FakeFolder final : public Folder {
    public:
        FakeFolder(const FakeFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}

        std::vector<FolderEntry> List() const override {
            if (fs_.unlistable_.contains(path_)) {
                throw std::runtime_error("Permission denied");
            }
            std::vector<FolderEntry> entries;
            const auto children = fs_.children_.find(path_);
            if (children != fs_.children_.end()) {
                // Walks backwards to give the newest entry first.
                for (auto it = children->second.rbegin(); it != children->second.rend(); ++it) {
                    // The entry keeps the link's own name, while its kind, its identity and the
                    // last name come from what it resolves to. An entry without an identity gets a
                    // default one.
                    entries.push_back({BaseName(*it), fs_.KindOf(*it),
                                       fs_.IdentityOf(*it).value_or(FileIdentity{}),
                                       BaseName(fs_.Resolve(*it))});
                }
            }
            return entries;
        }

        std::unique_ptr<Folder> Open(const std::string& name) const override {
            // path_ is resolved already, but name may be a link, and OpenFolder resolves the
            // joined path again.
            return fs_.OpenFolder(path_ + "/" + name);
        }

    private:
        const FakeFileSystem& fs_;
        std::string path_;  // resolved
    };

    static std::string Parent(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == 0 || slash == std::string::npos ? std::string() : path.substr(0, slash);
    }

    std::map<std::string, Node> nodes_;
    // Maps a folder to the full paths of its entries in order of creation; List cuts them down to
    // names.
    std::map<std::string, std::vector<std::string>> children_;
    std::set<std::string> unreadable_;
    std::set<std::string> unlistable_;
    std::set<std::string> unreachable_;
    // Raised before use, so inodes start at 1. Adding an existing path uses up a number but never
    // repeats one.
    std::uint64_t lastInode_ = 0;
};

}  // namespace sweepwell::testing
