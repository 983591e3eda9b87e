#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "FileSystem.h"

namespace sweepwell {
namespace {

namespace stdfs = std::filesystem;

// A path text holding NUL can name no entry; the standard library would cut it silently.
bool IsPossiblePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// Where writing to path would land when path is a link whose target does not exist yet: the
// links of its last component followed as far as they go. Other paths come back unchanged.
std::string FollowDanglingLinks(const std::string& path) {
    if (!IsPossiblePath(path)) {
        return path;
    }
    stdfs::path current = path;
    constexpr int kMaxHops = 40;  // the system's own limit on links in a row
    for (int hop = 0; hop < kMaxHops; ++hop) {
        std::error_code ec;
        if (!stdfs::is_symlink(stdfs::symlink_status(current, ec)) || ec) {
            break;
        }
        const stdfs::path target = stdfs::read_symlink(current, ec);
        if (ec) {
            break;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.lexically_normal().string();
}

class DiskFileSystem final : public FileSystem {
public:
    [[nodiscard]] EntryKind KindOf(const std::string& path) const override {
        if (!IsPossiblePath(path)) {
            return EntryKind::Missing;
        }
        std::error_code ec;
        const stdfs::file_status status = stdfs::status(path, ec);
        if (ec || !stdfs::exists(status)) {
            return EntryKind::Missing;
        }
        return stdfs::is_directory(status) ? EntryKind::Folder : EntryKind::File;
    }

    [[nodiscard]] std::vector<std::string> ListFolder(const std::string& folder) const override {
        std::vector<std::string> names;
        std::error_code ec;
        stdfs::directory_iterator it(folder, ec);
        for (; !ec && it != stdfs::directory_iterator(); it.increment(ec)) {
            names.push_back(it->path().filename().string());
        }
        if (ec) {
            throw std::runtime_error("The folder \"" + folder +
                                     "\" cannot be listed: " + ec.message());
        }
        return names;
    }

    [[nodiscard]] std::string Resolve(const std::string& path) const override {
        std::error_code ec;
        const stdfs::path resolved = stdfs::canonical(path, ec);
        return ec ? FollowDanglingLinks(path) : resolved.string();
    }

    [[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path) const override {
        struct stat status {};
        if (!IsPossiblePath(path) || ::stat(path.c_str(), &status) != 0) {
            return std::nullopt;
        }
        return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino)};
    }

    [[nodiscard]] std::optional<std::string> ReadAll(const std::string& path) const override {
        // A pipe or a device could block the run or never end; only a regular file has a text.
        std::error_code ec;
        if (!stdfs::is_regular_file(path, ec)) {
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        // The stream buffer throws when read() fails midway (EIO, say); that is an unreadable
        // file like any other, not an error of the run.
        try {
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (in.bad()) {
                return std::nullopt;
            }
            return bytes;
        } catch (const std::ios_base::failure&) {
            return std::nullopt;
        }
    }
};

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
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
