#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace sweepwell {

// One project file found by the walk.
struct CodeFile {
    std::string Path;          // as walked from the analysed folder (through links, if any)
    std::string Name;          // the own name of the file, of a link's target when it is a link
    std::string RelativePath;  // Path relative to the analysed folder, '/' separated
};

// A project file the run found but could not read, and the system's reason.
struct UnreadFile {
    std::string RelativePath;
    std::string Reason;
};

// Whether a file of that own name is a project file: it ends with ".xojo_code" or
// ".xojo_window", in any letter case.
[[nodiscard]] bool IsProjectFileName(std::string_view name);

// Appends every file below folder whose name ends with ".xojo_code" or ".xojo_window" (any
// letter case): depth first, each folder's entries sorted by lower-cased name, then by bytes.
// Links are followed, but a folder already walked in this call is not walked again, a file
// already found is not found again (through a link, say), and a dangling link is skipped. A
// missing folder, or a path naming a file, appends nothing. Throws std::runtime_error naming a
// folder that cannot be listed. With manifests, the same walk appends the project manifests
// (".xojo_project"), menus and toolbars (see IsMenuFileName) it finds there.
void FindCodeFiles(const FileSystem& fs, const std::string& folder, std::vector<CodeFile>& files,
                   std::vector<CodeFile>* manifests = nullptr);

// The file's whole text as valid UTF-8 (see DecodeUtf16 and DecodeUtf8), or why it cannot be
// read: the system's reason, or "not a text file" for bytes that are no text (see IsText).
[[nodiscard]] FileContent ReadFileContent(const FileSystem& fs, const CodeFile& file);

}  // namespace sweepwell
