/*
 * Asks the system about single entries by folder descriptor and path, caching nothing, so an
 * answer can be out of date once the entry changes. StatusAt follows links and IsLinkAt looks at
 * the entry itself, while FollowLinksAt walks the chain by hand so that it can also name a target
 * that does not exist.
 */
#include "files/DiskEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>

namespace sweepwell {

std::string SystemErrorText(int error) {
    return std::system_category().message(error);
}

EntryStatus StatusAt(int folder, const std::string& path) {
    struct stat status {};
    if (::fstatat(folder, path.c_str(), &status, 0) != 0) {
        const int error = errno;
        // These errors mean the path leads to nothing; others, such as EACCES, leave open whether
        // something is there.
        const bool nothingThere =
            error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
        return {nothingThere ? EntryKind::Missing : EntryKind::Unknown, {}};
    }
    return {S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::File,
            {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
}

bool IsLinkAt(int folder, const std::string& path) {
    struct stat status {};
    return ::fstatat(folder, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(status.st_mode);
}

std::string FollowLinksAt(int folder, const std::string& path) {
    std::string current = path;
    constexpr int kMaxHops = 40;  // the system's own limit on links in a row
    std::string target(PATH_MAX, '\0');
    for (int hop = 0; hop < kMaxHops; ++hop) {
        const ssize_t length = ::readlinkat(folder, current.c_str(), target.data(), target.size());
        // readlinkat cuts a long target without reporting an error, so a full buffer counts as cut
        // and the walk stops at the link.
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            break;  // not a link (any more), or gone
        }
        const std::string_view next(target.data(), static_cast<std::size_t>(length));
        // For "a/b/link" with the target "../c", the relative branch keeps "a/b/" and yields
        // "a/b/../c".
        if (next.front() == '/') {
            current = next;
        } else {
            // A relative target starts from the link's own folder.
            current.erase(current.rfind('/') + 1);  // npos + 1: the whole text
            current += next;
        }
    }
    return current;
}

std::string LinkTargetNameAt(int folder, const std::string& path) {
    return BaseName(FollowLinksAt(folder, path));
}

}  // namespace sweepwell
