/*
 * Collects the project files under a folder by a depth-first walk and loads their text.
 * FindCodeFiles starts a walker that visits entries in name order and appends matches to the
 * caller's list; ReadFileContent then turns one such entry into text. Both reach the disk through
 * the FileSystem they are given.
 */
#include "ProjectFiles.h"

#include <algorithm>
#include <set>

#include "Text.h"

namespace sweepwell {

bool IsProjectFileName(std::string_view name) {
    return EndsWithNoCase(name, ".xojo_code") || EndsWithNoCase(name, ".xojo_window");
}

namespace {

// Sorted so that a run's order does not depend on the file system's listing order.
void SortByName(std::vector<std::string>& names) {
    // Lower-cased name first, original second: "a" and "A" tie on the first and are settled by the
    // second, so the order stays fixed.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names) {
        keyed.emplace_back(ToLower(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        names[i] = std::move(keyed[i].second);
    }
}

class Walker {
public:
    Walker(const FileSystem& fs, std::vector<CodeFile>& files) : fs_(fs), files_(files) {}

    // relativeFolder is empty at the top and ends in '/' below it, so "src/" plus a name is a
    // complete relative path.
    void Walk(const std::string& folder, const std::string& relativeFolder) {
        // A link back to a folder already walked would otherwise make the walk endless.
        if (!walked_.insert(fs_.Resolve(folder)).second) {
            return;
        }
        std::vector<std::string> names = fs_.ListFolder(folder);
        SortByName(names);
        for (const std::string& name : names) {
            const std::string path = JoinPath(folder, name);
            switch (fs_.KindOf(path)) {
                case EntryKind::Missing:
                    break;  // a dangling link, or an entry gone since the listing
                case EntryKind::Folder:
                    Walk(path, relativeFolder + name + "/");
                    break;
                case EntryKind::File: {
                    // A link is judged and named by its target, while both stored paths keep the
                    // link's own name.
                    std::string ownName = BaseName(fs_.Resolve(path));
                    if (IsProjectFileName(ownName)) {
                        files_.push_back({path, std::move(ownName), relativeFolder + name});
                    }
                    break;
                }
            }
        }
    }

private:
    const FileSystem& fs_;
    std::vector<CodeFile>& files_;
    std::set<std::string> walked_;
};

}  // namespace

void FindCodeFiles(const FileSystem& fs, const std::string& folder, std::vector<CodeFile>& files) {
    if (fs.KindOf(folder) != EntryKind::Folder) {
        return;
    }
    Walker(fs, files).Walk(folder, "");
}

std::string ReadFileContent(const FileSystem& fs, const CodeFile& file) {
    const std::optional<std::string> bytes = fs.ReadAll(file.Path);
    // An unreadable file gives the same empty text as an empty one.
    return bytes ? DecodeUtf8(*bytes) : std::string();
}

}  // namespace sweepwell
