#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sweepwell {

// One item line of a manifest: "Kind=Name;Path;&hId;&hParent;false".
struct ManifestItem {
    std::string Kind;  // as written: "Class", "Window", "Module", "Folder", "MenuBar", ...
    std::string Name;
    // Relative to the analysed folder, '/' separated, with "." and "name/.." taken out; it
    // begins with "../" when the item lies outside that folder.
    std::string Path;
    std::int64_t Line = 0;
};

// A line the reader could not make sense of; the rest of the manifest still counts.
struct ManifestProblem {
    std::int64_t Line = 0;
    std::string Text;  // what is wrong with it
};

// A project as its .xojo_project file describes it.
struct ProjectManifest {
    std::string Name;                 // the manifest's file name without its extension
    std::string RelativePath;         // of the manifest, relative to the analysed folder
    std::vector<ManifestItem> Items;  // in the manifest's order
    std::string DefaultWindow;        // the window that opens at launch; empty when none
    std::string AppMenuBar;           // the application's menu bar; empty when none
    std::vector<ManifestProblem> Problems;
};

// Whether a file of that own name is a project manifest: it ends with ".xojo_project", in any
// letter case.
[[nodiscard]] bool IsManifestFileName(std::string_view name);

// Whether a file of that own name holds a menu bar or a toolbar (".xojo_menu", ".xojo_toolbar",
// in any letter case): its items and texts name handlers and constants.
[[nodiscard]] bool IsMenuFileName(std::string_view name);

// Reads a manifest saved at relativePath (relative to the analysed folder, '/' separated).
// Tolerant: keys it does not know are passed over, a line it cannot read becomes a problem, and
// nothing throws. Item paths may use either separator.
[[nodiscard]] ProjectManifest ReadProjectManifest(std::string_view relativePath,
                                                  std::string_view text);

// "path:line: what is wrong", one per problem of the manifest.
[[nodiscard]] std::vector<std::string> ManifestWarnings(const ProjectManifest& manifest);

// folder (relative, '/' separated, empty for the analysed folder) joined with path, with either
// separator, "." and "name/.." taken out.
[[nodiscard]] std::string JoinRelativePath(std::string_view folder, std::string_view path);

}  // namespace sweepwell
