#pragma once

#include <string>

namespace sweepwell {

// The whole of a small file the user names (a configuration, a baseline) as bytes. Throws
// std::system_error whose code is the system's reason when it cannot be read, a folder included.
[[nodiscard]] std::string ReadSettingsFile(const std::string& path);

}  // namespace sweepwell
