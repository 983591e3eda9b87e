#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "ResultOutput.h"

namespace sweepwell::cli {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// Why the folder that holds file (which need not exist) cannot take a new file, or nothing.
std::optional<std::string> WhyFolderRefusesFiles(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    struct stat entry {};
    if (stat(folder.c_str(), &entry) != 0) {
        return Reason(errno);
    }
    if (!S_ISDIR(entry.st_mode)) {
        return Reason(ENOTDIR);
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return Reason(errno);
    }
    return std::nullopt;
}

}  // namespace

Delivery WriteStandardOutput(std::string_view bytes, std::ostream& messages) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EPIPE) {
            return Delivery::ReaderGone;  // nobody wants the rest; nothing to say either
        }
        if (written <= 0) {
            messages << "sweepwell-cli: cannot write to standard output: "
                     << Reason(written < 0 ? errno : EIO) << '\n';
            return Delivery::Failed;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return Delivery::Written;
}

std::optional<std::string> WhyCannotWrite(const std::string& path) {
    struct stat entry {};
    if (stat(path.c_str(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode)) {
            return Reason(EISDIR);
        }
        if (access(path.c_str(), W_OK) != 0) {
            return Reason(errno);
        }
        if (!S_ISREG(entry.st_mode)) {
            return std::nullopt;  // a device or a pipe, written in place
        }
        // A new file takes its place, made beside the file that links lead to.
        std::error_code ignored;
        return WhyFolderRefusesFiles(std::filesystem::canonical(path, ignored));
    }
    if (errno != ENOENT) {
        return Reason(errno);
    }
    return WhyFolderRefusesFiles(path);
}

}  // namespace sweepwell::cli
