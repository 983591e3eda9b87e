#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "files/DiskEntry.h"
#include "files/DiskFolder.h"
#include "files/FileDescriptor.h"
#include "files/FileSystem.h"

namespace sweepwell {
namespace {

namespace stdfs = std::filesystem;

// A path text holding NUL can name no entry; the system would cut it silently.
bool IsPossiblePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// A path as the system takes it: a folder to start from and the rest, shorter than the system's
// path limit. A longer path is opened a stretch of folders at a time, which means what opening
// it whole would.
struct ShortPath {
    FileDescriptor Start;  // closed: the current folder
    std::string Rest;
    int Error = 0;  // when the path cannot be reached

    [[nodiscard]] int StartFolder() const { return Start.IsOpen() ? Start.Get() : AT_FDCWD; }
};

ShortPath Shorten(const std::string& path) {
    ShortPath shortened;
    std::string_view rest = path;
    while (rest.size() >= PATH_MAX) {
        const std::size_t cut = rest.rfind('/', PATH_MAX - 1);
        if (cut == std::string_view::npos || cut == 0) {
            shortened.Error = ENAMETOOLONG;
            return shortened;
        }
        const std::string stretch(rest.substr(0, cut));
        FileDescriptor next(
            ::openat(shortened.StartFolder(), stretch.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.IsOpen()) {
            shortened.Error = errno;
            return shortened;
        }
        shortened.Start = std::move(next);
        rest.remove_prefix(cut + 1);
    }
    shortened.Rest = rest.empty() ? "." : std::string(rest);
    return shortened;
}

// Where writing to path would land when path is a link whose target does not exist yet: the
// links of its last component followed as far as they go. Other paths come back unchanged.
std::string FollowDanglingLinks(const std::string& path) {
    if (!IsPossiblePath(path)) {
        return path;
    }
    return stdfs::path(FollowLinksAt(AT_FDCWD, path)).lexically_normal().string();
}

// The bytes of the open file, or why they cannot be read.
FileContent ReadOpenFile(int file) {
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        return {std::nullopt, SystemErrorText(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
        return {std::nullopt, "not a regular file"};
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > kMaxFileBytes) {
        return {std::nullopt, TooLargeText(size)};
    }
    // With room for a line end more: the classic analysis adds one to every file's text.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size) + 2);
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    char more[4096];  // past the size fstat gave: the file grew, or it is one of /proc's
    for (;;) {
        const bool inside = got < bytes.size();
        const ssize_t n = inside ? ::read(file, bytes.data() + got, bytes.size() - got)
                                 : ::read(file, more, sizeof more);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {std::nullopt, SystemErrorText(errno)};
        }
        if (!inside) {
            if (got + static_cast<std::size_t>(n) > kMaxFileBytes) {
                return {std::nullopt, TooLargeText(got + static_cast<std::size_t>(n))};
            }
            bytes.append(more, static_cast<std::size_t>(n));
        }
        got += static_cast<std::size_t>(n);
    }
    if (got < bytes.size()) {
        // The file shrank while it was read: hold no more than it gave.
        bytes.resize(got);
        bytes.shrink_to_fit();
    }
    return {std::move(bytes), {}};
}

class DiskFileSystem final : public FileSystem {
public:
    [[nodiscard]] EntryKind KindOf(const std::string& path) const override {
        if (!IsPossiblePath(path)) {
            return EntryKind::Missing;
        }
        const ShortPath shortPath = Shorten(path);
        if (shortPath.Error != 0) {
            return EntryKind::Missing;
        }
        return StatusAt(shortPath.StartFolder(), shortPath.Rest).Kind;
    }

    [[nodiscard]] std::unique_ptr<Folder> OpenFolder(const std::string& path) const override {
        if (!IsPossiblePath(path)) {
            throw std::runtime_error(SystemErrorText(ENOENT));
        }
        const ShortPath shortPath = Shorten(path);
        if (shortPath.Error != 0) {
            throw std::runtime_error(SystemErrorText(shortPath.Error));
        }
        FileDescriptor folder(::openat(shortPath.StartFolder(), shortPath.Rest.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.IsOpen()) {
            throw std::runtime_error(SystemErrorText(errno));
        }
        return MakeDiskFolder(std::move(folder));
    }

    [[nodiscard]] std::string Resolve(const std::string& path) const override {
        std::error_code ec;
        const stdfs::path resolved = stdfs::canonical(path, ec);
        return ec ? FollowDanglingLinks(path) : resolved.string();
    }

    [[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path) const override {
        if (!IsPossiblePath(path)) {
            return std::nullopt;
        }
        const ShortPath shortPath = Shorten(path);
        if (shortPath.Error != 0) {
            return std::nullopt;
        }
        const EntryStatus status = StatusAt(shortPath.StartFolder(), shortPath.Rest);
        if (status.Kind != EntryKind::File && status.Kind != EntryKind::Folder) {
            return std::nullopt;
        }
        return status.Identity;
    }

    [[nodiscard]] FileContent ReadAll(const std::string& path) const override {
        if (!IsPossiblePath(path)) {
            return {std::nullopt, SystemErrorText(ENOENT)};
        }
        const ShortPath shortPath = Shorten(path);
        if (shortPath.Error != 0) {
            return {std::nullopt, SystemErrorText(shortPath.Error)};
        }
        // Looked at before opening: opening a device can have effects of its own, and opening
        // a pipe waits for a writer.
        struct stat status {};
        if (::fstatat(shortPath.StartFolder(), shortPath.Rest.c_str(), &status, 0) != 0) {
            return {std::nullopt, SystemErrorText(errno)};
        }
        if (!S_ISREG(status.st_mode)) {
            return {std::nullopt, "not a regular file"};
        }
        const FileDescriptor file(::openat(shortPath.StartFolder(), shortPath.Rest.c_str(),
                                           O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file.IsOpen()) {
            return {std::nullopt, SystemErrorText(errno)};
        }
        return ReadOpenFile(file.Get());
    }
};

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    const bool separated = folder.empty() || folder.back() == '/';
    // Sized exactly: a deep tree's files hold long paths, one each.
    std::string path;
    path.reserve(folder.size() + (separated ? 0 : 1) + name.size());
    path.append(folder);
    if (!separated) {
        path.push_back('/');
    }
    return path.append(name);
}

std::string TooLargeText(std::uint64_t bytes) {
    return "too large to read: " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(kMaxFileBytes >> 20U) + " MiB a file may have";
}

std::string BaseName(const std::string& path) {
    std::string_view view = path;
    while (view.size() > 1 && view.back() == '/') {
        view.remove_suffix(1);
    }
    const std::size_t slash = view.rfind('/');
    return std::string(slash == std::string_view::npos ? view : view.substr(slash + 1));
}

std::unique_ptr<FileSystem> MakeDiskFileSystem() {
    return std::make_unique<DiskFileSystem>();
}

}  // namespace sweepwell
