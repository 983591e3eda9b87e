#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sweepwell {

// Unknown: the entry is there, but what it is cannot be learned (a link into a folder the user
// may not enter, say).
enum class EntryKind { Missing, File, Folder, Unknown };

// What tells two paths to the same entry apart from two entries: device and inode on POSIX.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// One entry of a folder's listing, links followed.
struct FolderEntry {
    std::string Name;                     // its own name in the folder
    EntryKind Kind = EntryKind::Missing;  // Missing: a dangling link, or gone since the listing
    FileIdentity Identity;                // of the file or folder it leads to
    std::string TargetName;               // the own name of what it leads to: Name but for links
};

// A whole file's bytes, or the system's reason why they could not be read.
struct FileContent {
    std::optional<std::string> Bytes;
    std::string Error;  // when there are no bytes: "Permission denied", say
};

// A folder opened for a walk. Its entries are reached from it, not by path, so neither the
// depth of a tree nor the length of its paths matters.
class Folder {
public:
    virtual ~Folder() = default;

    // Every entry but "." and "..", in no particular order. Throws std::runtime_error with the
    // system's reason when the folder cannot be listed.
    [[nodiscard]] virtual std::vector<FolderEntry> List() const = 0;

    // The folder entry of that name, opened. Throws std::runtime_error with the system's reason
    // when it cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<Folder> Open(const std::string& name) const = 0;
};

// The engine's door to the project's files, so tests can walk and read an in-memory tree. (The
// settings files a run reads besides them, sweepwell.toml and a baseline, are read directly.)
// Paths are native path texts of any length; every operation follows links.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Kind of the entry with links followed; Missing for nothing, a dangling link, or a path
    // text that names no possible entry.
    [[nodiscard]] virtual EntryKind KindOf(const std::string& path) const = 0;

    // The folder, opened for a walk. Throws std::runtime_error with the system's reason when it
    // cannot be opened.
    [[nodiscard]] virtual std::unique_ptr<Folder> OpenFolder(const std::string& path) const = 0;

    // The path with every link resolved: one text per entry, whatever way it was reached. For
    // a path that names nothing (yet), the path that creating it would create, so a dangling
    // link gives its target.
    [[nodiscard]] virtual std::string Resolve(const std::string& path) const = 0;

    // The identity of the entry with links followed, or nothing when there is none.
    [[nodiscard]] virtual std::optional<FileIdentity> IdentityOf(const std::string& path) const = 0;

    // The whole file as bytes, or why it cannot be opened or read. Only a regular file has
    // bytes: a pipe or a device named like a file could block the run or never end. Nor has a
    // file of more than kMaxFileBytes (TooLargeText says why).
    [[nodiscard]] virtual FileContent ReadAll(const std::string& path) const = 0;
};

// The most bytes a file may have to be read: far more than any project file, and little enough
// to hold in memory.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20U;

// Why a file of that many bytes, more than kMaxFileBytes, is not read.
[[nodiscard]] std::string TooLargeText(std::uint64_t bytes);

// Joins a folder path and an entry name with the native separator.
[[nodiscard]] std::string JoinPath(const std::string& folder, const std::string& name);

// The last component of a path.
[[nodiscard]] std::string BaseName(const std::string& path);

// The real disk.
[[nodiscard]] std::unique_ptr<FileSystem> MakeDiskFileSystem();

}  // namespace sweepwell
