#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sweepwell {

enum class EntryKind { Missing, File, Folder };

// What tells two paths to the same entry apart from two entries: device and inode on POSIX.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The engine's only door to the disk, so tests can walk and read an in-memory tree.
// Paths are native path texts; every operation follows links.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Kind of the entry with links followed; Missing for nothing, a dangling link, or a path
    // text that names no possible entry.
    [[nodiscard]] virtual EntryKind KindOf(const std::string& path) const = 0;

    // The own names of a folder's entries, in no particular order. Throws std::runtime_error
    // naming the folder when it cannot be listed.
    [[nodiscard]] virtual std::vector<std::string> ListFolder(const std::string& folder) const = 0;

    // The path with every link resolved: one text per entry, whatever way it was reached. For
    // a path that names nothing (yet), the path that creating it would create, so a dangling
    // link gives its target.
    [[nodiscard]] virtual std::string Resolve(const std::string& path) const = 0;

    // The identity of the entry with links followed, or nothing when there is none.
    [[nodiscard]] virtual std::optional<FileIdentity> IdentityOf(const std::string& path) const = 0;

    // The whole file as bytes, or nothing when it cannot be opened or read.
    [[nodiscard]] virtual std::optional<std::string> ReadAll(const std::string& path) const = 0;
};

// Joins a folder path and an entry name with the native separator.
[[nodiscard]] std::string JoinPath(const std::string& folder, const std::string& name);

// The last component of a path.
[[nodiscard]] std::string BaseName(const std::string& path);

// The real disk.
[[nodiscard]] std::unique_ptr<FileSystem> MakeDiskFileSystem();

}  // namespace sweepwell
