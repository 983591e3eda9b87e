#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A small file the user names, read whole; the system's calls stay behind this.
namespace sweepwell {

struct SmallFile {
    std::optional<std::string> Bytes;
    std::string Error;      // when there are no bytes and it is not TooLarge
    bool TooLarge = false;  // more than maxBytes
};

// The bytes of the regular file at path, links followed, looked at before it is opened (opening
// a pipe waits for a writer, a device may act) and opened without waiting. Otherwise the
// system's reason ("No such file or directory", "Is a directory"), "not a regular file", or
// TooLarge.
[[nodiscard]] SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes);

}  // namespace sweepwell
