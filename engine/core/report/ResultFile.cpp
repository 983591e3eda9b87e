#include "report/ResultFile.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace sweepwell {

void WriteResultFile(const std::filesystem::path& path, std::string_view bytes) {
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

}  // namespace sweepwell
