#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace sweepwell {

// A new file in the folder of the file it is to replace: written, then put in the target's
// place whole by a rename, or removed. Whatever fails, the target keeps its old bytes and no
// temporary file stays behind.
class TemporaryFile {
public:
    // Creates the empty file beside target (which may not exist yet), with the permissions of
    // the file it replaces. Throws std::system_error naming target when it cannot.
    explicit TemporaryFile(std::filesystem::path target);
    // Removes the file unless Commit put it in the target's place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile(TemporaryFile&&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;

    // Appends bytes. Throws std::system_error naming the target.
    void Write(std::string_view bytes);

    // Puts the bytes on the disk and the file in the target's place. Throws std::system_error
    // naming the target; the target is then unchanged.
    void Commit();

private:
    struct Handle;  // the system's, for the file being written

    std::filesystem::path target_;
    std::filesystem::path path_;
    std::unique_ptr<Handle> file_;
    bool committed_ = false;
};

// Throws std::system_error naming path when a file is there that may not be written: it is not
// replaced either, though its folder would allow it.
void RefuseUnwritableFile(const std::filesystem::path& path);

}  // namespace sweepwell
