#include "files/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace sweepwell {
namespace {

// A name no other writer picks: hidden, after the target's, with a random part.
std::string TemporaryName(const std::filesystem::path& target, std::mt19937_64& random) {
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Cut so that the name stays within the system's 255 bytes whatever the target's length.
    constexpr std::size_t kKept = 200;
    std::string name(1, '.');
    name.append(target.filename().string().substr(0, kKept)).append(".sweepwell-");
    for (int i = 0; i < 8; ++i) {
        name += kDigits[random() % kDigits.size()];
    }
    return name;
}

}  // namespace

TemporaryFile::TemporaryFile(std::filesystem::path target) : target_(std::move(target)) {
    struct stat old {};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32U) ^ seed());
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts && !file_.IsOpen(); ++attempt) {
        path_ = target_.parent_path() / TemporaryName(target_, random);
        // 0666 as any new file gets, narrowed by the umask as it is for one.
        file_ = FileDescriptor(
            ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file_.IsOpen() && errno != EEXIST) {
            Fail(errno);
        }
    }
    if (!file_.IsOpen()) {
        Fail(EEXIST);
    }
    if (replacing && ::fchmod(file_.Get(), old.st_mode & 07777U) != 0) {
        const int error = errno;
        file_.Close();
        ::unlink(path_.c_str());  // no destructor runs for an object never made
        Fail(error);
    }
}

TemporaryFile::~TemporaryFile() {
    file_.Close();
    if (!committed_) {
        ::unlink(path_.c_str());
    }
}

void TemporaryFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Fail(written < 0 ? errno : EIO);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TemporaryFile::Commit() {
    if (::fsync(file_.Get()) != 0) {
        Fail(errno);
    }
    // close reports the errors of a delayed write, which a network file system may keep until
    // then.
    if (::close(file_.Release()) != 0) {
        Fail(errno);
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
    }
    committed_ = true;
    // The rename itself reaches the disk with its folder's entries; the bytes are safe already,
    // so a folder that cannot be synced changes nothing for the caller.
    const FileDescriptor folder(
        ::open(target_.has_parent_path() ? target_.parent_path().c_str() : ".",
               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) {
        ::fsync(folder.Get());
    }
}

void TemporaryFile::Fail(int error) const {
    throw std::system_error(error, std::generic_category(), target_.string());
}

}  // namespace sweepwell
