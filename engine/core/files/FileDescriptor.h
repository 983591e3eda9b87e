#pragma once

#include <unistd.h>

#include <utility>

namespace sweepwell {

// An open POSIX file descriptor, closed with the object.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over fd; a negative fd (a failed open) gives a closed descriptor.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
    [[nodiscard]] int Get() const { return fd_; }

    // Gives up the descriptor, open, to the caller.
    [[nodiscard]] int Release() { return std::exchange(fd_, -1); }

    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};

}  // namespace sweepwell
