#pragma once

#include <filesystem>
#include <string_view>

namespace sweepwell {

// Creates or replaces path and writes bytes into it: the one way results reach a file. Throws
// std::system_error whose message names the path and the system's reason when the file cannot
// be created, written or closed; what was written before a failure stays.
void WriteResultFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sweepwell
