#pragma once

#include <string_view>

namespace sweepwell {

// What a run says when it cannot start or finds nothing to read, in the same words whichever
// front end or command shows it.
inline constexpr std::string_view kNoFolderChosen = "Please select a XOJO project folder first.";
inline constexpr std::string_view kNotAFolder =
    "The specified folder does not exist or is not a folder.";
inline constexpr std::string_view kNoProjectFiles =
    "No XOJO code files found in the selected folder.";
inline constexpr std::string_view kEveryFileExcluded =
    "Every XOJO code file in the selected folder is excluded.";

}  // namespace sweepwell
