#include "files/TemporaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "files/FileDescriptor.h"
#include "files/TemporaryName.h"

namespace sweepwell {

struct TemporaryFile::Handle {
    FileDescriptor File;
};

namespace {

[[noreturn]] void Fail(int error, const std::filesystem::path& target) {
    throw std::system_error(error, std::generic_category(), target.string());
}

}  // namespace

TemporaryFile::TemporaryFile(std::filesystem::path target)
    : target_(std::move(target)), file_(std::make_unique<Handle>()) {
    struct stat old {};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32U) ^ seed());
    const std::string ownName = target_.filename().string();
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts && !file_->File.IsOpen(); ++attempt) {
        path_ = target_.parent_path() / TemporaryName(std::string_view(ownName), random);
        // 0666 as any new file gets, narrowed by the umask as it is for one.
        file_->File = FileDescriptor(
            ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file_->File.IsOpen() && errno != EEXIST) {
            Fail(errno, target_);
        }
    }
    if (!file_->File.IsOpen()) {
        Fail(EEXIST, target_);
    }
    if (replacing && ::fchmod(file_->File.Get(), old.st_mode & 07777U) != 0) {
        const int error = errno;
        file_->File.Close();
        ::unlink(path_.c_str());  // no destructor runs for an object never made
        Fail(error, target_);
    }
}

TemporaryFile::~TemporaryFile() {
    file_->File.Close();
    if (!committed_) {
        ::unlink(path_.c_str());
    }
}

void TemporaryFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_->File.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Fail(written < 0 ? errno : EIO, target_);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void TemporaryFile::Commit() {
    if (::fsync(file_->File.Get()) != 0) {
        Fail(errno, target_);
    }
    // close reports the errors of a delayed write, which a network file system may keep until
    // then.
    if (::close(file_->File.Release()) != 0) {
        Fail(errno, target_);
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
        Fail(errno, target_);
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

void RefuseUnwritableFile(const std::filesystem::path& path) {
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        Fail(errno, path);
    }
}

}  // namespace sweepwell
