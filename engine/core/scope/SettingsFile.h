#pragma once

#include <cstddef>
#include <string>

#include "files/FileSystem.h"

namespace sweepwell {

// The whole of a small file the user names (a configuration, a baseline) as bytes, read as a
// project file is: only a regular file, links followed (a pipe would block the run, a link to
// a device could never end), opened without waiting, and refused past maxBytes. Otherwise the
// reason: the system's ("No such file or directory", "Is a directory"), "not a regular file"
// or "larger than 1 MB".
[[nodiscard]] FileContent ReadSettingsFile(const std::string& path, std::size_t maxBytes);

}  // namespace sweepwell
