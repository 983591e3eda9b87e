#include "report/ResultFile.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "files/FileSystem.h"
#include "files/TemporaryFile.h"

namespace sweepwell {
namespace {

void WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
    }
    if (!out) {
        // The stream keeps no reason of its own; errno holds the system's, when there is one.
        const int error = errno != 0 ? errno : EIO;
        throw std::system_error(error, std::generic_category(), path.string());
    }
}

}  // namespace

void WriteResultFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code unknown;  // what cannot be looked at is left to the writing to report
    const std::filesystem::file_type type = std::filesystem::status(path, unknown).type();
    if (!unknown && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        if (type == std::filesystem::file_type::directory) {
            throw std::system_error(EISDIR, std::generic_category(), path.string());
        }
        // A device or a pipe (/dev/null, /dev/stdout) cannot be put in place; it takes the bytes
        // as standard output does.
        WriteInPlace(path, bytes);
        return;
    }
    // A file that may not be written is not replaced either, though its folder would allow it.
    RefuseUnwritableFile(path);
    // Through links to the file they lead to, which is the one to replace.
    // Names go to and from the engine's paths as UTF-8, whatever the system's code page.
    const std::u8string name = path.u8string();
    const std::string resolved =
        MakeDiskFileSystem()->Resolve(std::string(name.begin(), name.end()));
    const std::filesystem::path target(std::u8string(resolved.begin(), resolved.end()));
    try {
        TemporaryFile file(target);
        file.Write(bytes);
        file.Commit();
    } catch (const std::system_error& failure) {
        throw std::system_error(failure.code(), path.string());
    }
}

}  // namespace sweepwell
