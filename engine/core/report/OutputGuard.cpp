#include "report/OutputGuard.h"

#include <stdexcept>
#include <vector>

#include "files/ProjectFiles.h"

namespace sweepwell {

std::optional<std::string> ProjectFileClash(const FileSystem& fs, const std::string& folder,
                                            const std::string& outputPath) {
    if (IsProjectFileName(BaseName(outputPath))) {
        return "it would be a project file (.xojo_code or .xojo_window)";
    }
    if (IsProjectFileName(BaseName(fs.Resolve(outputPath)))) {
        return "it is a link to a project file";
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
