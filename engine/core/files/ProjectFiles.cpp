#include "files/ProjectFiles.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "files/ProjectManifest.h"
#include "text/Text.h"

namespace sweepwell {

bool IsProjectFileName(std::string_view name) {
    return EndsWithNoCase(name, ".xojo_code") || EndsWithNoCase(name, ".xojo_window");
}

namespace {

// Sorted so that a run's order does not depend on the file system's listing order.
void SortByName(std::vector<FolderEntry>& entries) {
    std::vector<std::pair<std::string, FolderEntry>> keyed;
    keyed.reserve(entries.size());
    for (FolderEntry& entry : entries) {
        keyed.emplace_back(ToLower(entry.Name), std::move(entry));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.Name < b.second.Name;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        entries[i] = std::move(keyed[i].second);
    }
}

// Walks with a stack of its own rather than by recursion, so no depth of folders can exhaust
// the program's stack.
class Walker {
public:
    Walker(std::string folder, std::vector<CodeFile>& files, std::vector<CodeFile>* manifests)
        : path_(std::move(folder)), files_(files), manifests_(manifests) {}
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;
    ~Walker() {
        // Deepest first: each folder holds on to its parent, so any other order would free a
        // whole chain of folders at once, recursively.
        while (!levels_.empty()) {
            levels_.pop_back();
        }
    }

    void Walk(const FileSystem& fs) {
        if (const std::optional<FileIdentity> root = fs.IdentityOf(path_)) {
            walkedFolders_.insert(*root);
        }
        std::unique_ptr<Folder> root;
        try {
            root = fs.OpenFolder(path_);
        } catch (const std::exception& e) {
            throw CannotList(e);
        }
        Enter(std::move(root), path_.size(), 0);
        while (!levels_.empty()) {
            Level& level = levels_.back();
            if (level.Next == level.Entries.size()) {
                path_.resize(level.PathLength);
                relativePath_.resize(level.RelativeLength);
                levels_.pop_back();
                continue;
            }
            const FolderEntry& entry = level.Entries[level.Next++];
            switch (entry.Kind) {
                case EntryKind::Missing:
                    break;  // a dangling link, or an entry gone since the listing
                case EntryKind::Folder:
                    // A link back to a folder already walked would otherwise make the walk
                    // endless.
                    if (walkedFolders_.insert(entry.Identity).second) {
                        Descend(*level.Contents, entry.Name);
                    }
                    break;
                case EntryKind::File:
                case EntryKind::Unknown:
                    Take(entry);
                    break;
            }
        }
    }

private:
    struct Level {
        std::unique_ptr<Folder> Contents;
        std::vector<FolderEntry> Entries;  // sorted
        std::size_t Next = 0;
        // The walk's paths as they were before entering this folder.
        std::size_t PathLength = 0;
        std::size_t RelativeLength = 0;
    };

    void Descend(const Folder& parent, const std::string& name) {
        const std::size_t pathLength = path_.size();
        const std::size_t relativeLength = relativePath_.size();
        path_ = JoinPath(path_, name);
        relativePath_.append(name).append("/");
        std::unique_ptr<Folder> child;
        try {
            child = parent.Open(name);
        } catch (const std::exception& e) {
            throw CannotList(e);
        }
        Enter(std::move(child), pathLength, relativeLength);
    }

    void Enter(std::unique_ptr<Folder> folder, std::size_t pathLength, std::size_t relativeLength) {
        std::vector<FolderEntry> entries;
        try {
            entries = folder->List();
        } catch (const std::exception& e) {
            throw CannotList(e);
        }
        SortByName(entries);
        levels_.push_back({std::move(folder), std::move(entries), 0, pathLength, relativeLength});
    }

    void Take(const FolderEntry& entry) {
        std::vector<CodeFile>* found = &files_;
        if (!IsProjectFileName(entry.TargetName)) {
            if (manifests_ == nullptr ||
                (!IsManifestFileName(entry.TargetName) && !IsMenuFileName(entry.TargetName))) {
                return;
            }
            found = manifests_;
        }
        // An entry of unknown kind has no identity to compare; reading it will say what is wrong.
        if (entry.Kind == EntryKind::File && !foundFiles_.insert(entry.Identity).second) {
            return;
        }
        found->push_back(
            {JoinPath(path_, entry.Name), entry.TargetName, relativePath_ + entry.Name});
    }

    // The folder being entered, named, with the system's reason.
    [[nodiscard]] std::runtime_error CannotList(const std::exception& reason) const {
        return std::runtime_error("The folder \"" + path_ +
                                  "\" cannot be listed: " + reason.what());
    }

    std::string path_;          // of the folder being walked
    std::string relativePath_;  // the same relative to the first folder, with a trailing '/'
    std::vector<CodeFile>& files_;
    std::vector<CodeFile>* manifests_;
    std::vector<Level> levels_;
    std::set<FileIdentity> walkedFolders_;
    std::set<FileIdentity> foundFiles_;
};

}  // namespace

void FindCodeFiles(const FileSystem& fs, const std::string& folder, std::vector<CodeFile>& files,
                   std::vector<CodeFile>* manifests) {
    if (fs.KindOf(folder) != EntryKind::Folder) {
        return;
    }
    Walker(folder, files, manifests).Walk(fs);
}

FileContent ReadFileContent(const FileSystem& fs, const CodeFile& file) {
    FileContent content = fs.ReadAll(file.Path);
    if (!content.Bytes) {
        return content;
    }
    if (std::optional<std::string> decoded = DecodeUtf16(*content.Bytes)) {
        *content.Bytes = std::move(*decoded);
    }
    if (!IsText(*content.Bytes)) {
        return {std::nullopt, "not a text file"};
    }
    DecodeUtf8InPlace(*content.Bytes);
    return content;
}

}  // namespace sweepwell
