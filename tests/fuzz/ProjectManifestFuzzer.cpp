// The manifest reader on any bytes: it never fails, and every item path it gives is a plain
// relative path that joining again leaves as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/ProjectManifest.h"
#include "text/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sweepwell;
    const std::string text =
        DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const ProjectManifest manifest = ReadProjectManifest("Apps/Desktop.xojo_project", text);
    for (const ManifestItem& item : manifest.Items) {
        if (item.Path.find('\\') != std::string::npos || item.Path.starts_with('/') ||
            JoinRelativePath({}, item.Path) != item.Path || item.Line < 1) {
            std::abort();
        }
    }
    for (const ManifestProblem& problem : manifest.Problems) {
        if (problem.Line < 1 || problem.Text.empty()) {
            std::abort();
        }
    }
    return 0;
}
