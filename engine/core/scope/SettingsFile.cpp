/*
 * Reads a settings file whole and turns an oversized one into a refusal that states the limit.
 */
#include "scope/SettingsFile.h"

#include <string>

#include "files/SmallFile.h"

namespace sweepwell {
namespace {

std::string TooLarge(std::size_t maxBytes) {
    constexpr std::size_t kMegabyte = 1024 * 1024;
    // A limit of 1048576 reads "larger than 1 MB"; 1500000 is no whole multiple, so it is given in
    // bytes.
    return maxBytes % kMegabyte == 0 ? "larger than " + std::to_string(maxBytes / kMegabyte) + " MB"
                                     : "larger than " + std::to_string(maxBytes) + " bytes";
}

FileContent Refused(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

}  // namespace

FileContent ReadSettingsFile(const std::string& path, std::size_t maxBytes) {
    SmallFile file = ReadSmallFile(path, maxBytes);
    if (file.TooLarge) {
        return Refused(TooLarge(maxBytes));
    }
    return {std::move(file.Bytes), std::move(file.Error)};
}

}  // namespace sweepwell
