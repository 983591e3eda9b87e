#pragma once

#include <filesystem>
#include <string_view>

namespace sweepwell {

// Creates or replaces path with bytes: the one way results reach a file. The bytes go to a
// temporary file beside it (beside the file a link leads to), which takes its place whole only
// once they are on the disk, so a failure leaves the old file as it was. A device or a pipe
// (/dev/null) is written in place. Throws std::system_error whose message names the path and
// the system's reason when the file cannot be created, written or put in place.
void WriteResultFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sweepwell
