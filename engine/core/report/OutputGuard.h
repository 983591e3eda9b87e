#pragma once

#include <optional>
#include <string>

#include "files/FileSystem.h"

namespace sweepwell {

// Why writing the results to outputPath could create or change a project file, of the project
// in folder or of any other: the path has the extension of a Xojo project's file (.xojo_code,
// .xojo_project, .xojo_menu, any that starts ".xojo_", in any letter case), leads through links
// to a file that has one, or is one of the files a run of folder reads (a hard link, say).
// Nothing when the path is safe to write. Reads only; creates nothing.
[[nodiscard]] std::optional<std::string> ProjectFileClash(const FileSystem& fs,
                                                          const std::string& folder,
                                                          const std::string& outputPath);

}  // namespace sweepwell
