#include "report/OutputGuard.h"

#include <stdexcept>
#include <vector>

#include "files/ProjectFiles.h"
#include "text/Text.h"

namespace sweepwell {

namespace {

// The extension of a file of a Xojo project when name has one, in any letter case: the code
// files, and the manifest, menus, toolbars and resources beside them, in text, binary or XML
// (.xojo_project, .xojo_binary_project, .xojo_xml_project). Every such extension starts so.
std::optional<std::string> XojoExtension(const std::string& name) {
    constexpr std::string_view kXojoPrefix = ".xojo_";
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos ||
        !StartsWithNoCase(std::string_view(name).substr(dot), kXojoPrefix)) {
        return std::nullopt;
    }
    return name.substr(dot);
}

}  // namespace

std::optional<std::string> ProjectFileClash(const FileSystem& fs, const std::string& folder,
                                            const std::string& outputPath) {
    if (const auto extension = XojoExtension(BaseName(outputPath))) {
        return "it would be a Xojo project file (" + *extension + ")";
    }
    if (const auto extension = XojoExtension(BaseName(fs.Resolve(outputPath)))) {
        return "it is a link to a Xojo project file (" + *extension + ")";
    }
    const std::optional<FileIdentity> output = fs.IdentityOf(outputPath);
    if (!output) {
        return std::nullopt;  // a new file with a name no run reads
    }
    std::vector<CodeFile> files;
    try {
        FindCodeFiles(fs, folder, files);
    } catch (const std::runtime_error&) {
        // A folder that cannot be listed ends the run itself; the files found so far still count.
    }
    for (const CodeFile& file : files) {
        if (fs.IdentityOf(file.Path) == output) {
            return "it is the project file " + file.RelativePath;
        }
    }
    return std::nullopt;
}

}  // namespace sweepwell
