#include "scope/SettingsFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sweepwell {

std::string ReadSettingsFile(const std::string& path) {
    std::error_code ignored;
    // A folder opens as a stream on Linux and only fails on reading, without a reason.
    if (std::filesystem::is_directory(path, ignored)) {
        throw std::system_error(EISDIR, std::generic_category(), path);
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad() || (!in && !in.eof())) {
        throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), path);
    }
    return text;
}

}  // namespace sweepwell
