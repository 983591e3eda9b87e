#include "files/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/DiskEntry.h"
#include "files/FileDescriptor.h"

namespace sweepwell {
namespace {

constexpr std::string_view kNotRegular = "not a regular file";

SmallFile Refused(std::string reason) {
    return {std::nullopt, std::move(reason), false};
}

SmallFile TooLarge() {
    return {std::nullopt, {}, true};
}

}  // namespace

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    if (path.find('\0') != std::string::npos) {
        return Refused(SystemErrorText(ENOENT));  // the system would read it cut short
    }
    // Looked at before opening: opening a pipe waits for a writer, and opening a device can
    // have effects of its own.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return Refused(SystemErrorText(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return Refused(SystemErrorText(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return Refused(std::string(kNotRegular));
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        return Refused(SystemErrorText(errno));
    }
    // Once more on what was opened: the entry may have been swapped since.
    if (::fstat(file.Get(), &status) != 0) {
        return Refused(SystemErrorText(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Refused(std::string(kNotRegular));
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return TooLarge();
    }
    // One byte more than allowed tells a file that grew past the limit since.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) {
                return TooLarge();
            }
            bytes.resize(std::min(maxBytes + 1, got * 2));
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Refused(SystemErrorText(errno));
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return {std::move(bytes), {}, false};
}

}  // namespace sweepwell
