/*
 * Turns a project manifest's text into a list of items with normalised paths, plus the problems
 * met on the way. Each line is trimmed, split at its first '=', and then becomes a setting, an
 * item or a problem, or is passed over. Item paths are resolved against the manifest's own folder
 * purely as text, without asking the file system. Problems are gathered in the result rather than
 * stopping the read, and are later turned into warning lines that carry the manifest's path.
 */
#include "ProjectManifest.h"

#include <algorithm>
#include <array>

#include "text/Text.h"

namespace sweepwell {
namespace {

// The item kinds whose lines must name an item and its path; other keys with such lines count
// as items too, but are not held to it.
constexpr std::array<std::string_view, 8> kItemKinds{"Class",  "Window",  "Module",  "Interface",
                                                     "Folder", "MenuBar", "Toolbar", "Picture"};

bool IsItemKind(std::string_view key) {
    return std::ranges::any_of(kItemKinds,
                               [&](std::string_view kind) { return EqualsNoCase(kind, key); });
}

// The fields are views into value, so its text must outlive them. Empty fields are kept, so
// positions hold: "A;;B" gives three fields, and an empty value gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view value) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t semicolon = value.find(';', from);
        // Without a further semicolon the length is huge, and substr cuts it to what remains.
        fields.push_back(Trim(value.substr(from, semicolon - from)));
        if (semicolon == std::string_view::npos) {
            return fields;
        }
        from = semicolon + 1;
    }
}

std::string_view FolderOf(std::string_view relativePath) {
    const std::size_t slash = relativePath.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : relativePath.substr(0, slash);
}

}  // namespace

bool IsManifestFileName(std::string_view name) {
    return EndsWithNoCase(name, ".xojo_project");
}

bool IsMenuFileName(std::string_view name) {
    return EndsWithNoCase(name, ".xojo_menu") || EndsWithNoCase(name, ".xojo_toolbar");
}

std::string JoinRelativePath(std::string_view folder, std::string_view path) {
    std::vector<std::string> parts;
    // Both calls work on the same parts, so a ".." in path can take away a folder that came from
    // folder: "App" and "../Shared/Cart" give "Shared/Cart".
    const auto take = [&](std::string_view text) {
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t end = text.find_first_of("/\\", from);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            const std::string_view part = text.substr(from, end - from);
            if (part == "..") {
                // A leading ".." has nothing to cancel and must stay, and a second one must not
                // cancel it: "App" with "../../X" gives "../X".
                if (!parts.empty() && parts.back() != "..") {
                    parts.pop_back();
                } else {
                    parts.emplace_back(part);
                }
            } else if (!part.empty() && part != ".") {
                parts.emplace_back(part);
            }
            from = end + 1;
        }
    };
    take(folder);
    take(path);
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += part;
    }
    return joined;
}

ProjectManifest ReadProjectManifest(std::string_view relativePath, std::string_view text) {
    ProjectManifest manifest;
    manifest.RelativePath = relativePath;
    const std::size_t slash = relativePath.rfind('/');
    const std::string_view fileName =
        slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    // Only the last extension goes: "Shop.v2.xojo_project" gives "Shop.v2".
    manifest.Name = fileName.substr(0, fileName.rfind('.'));
    const std::string_view folder = FolderOf(relativePath);

    std::int64_t lineNumber = 0;
    for (const std::string_view raw : SplitLines(text)) {
        // Counted before blank lines are skipped, so reported numbers match the text's lines.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            manifest.Problems.push_back({lineNumber, "not a Key=Value line"});
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // Tested before the item rules, so a semicolon in the value cannot make this an item. The
        // last such line wins.
        if (EqualsNoCase(key, "DefaultWindow")) {
            manifest.DefaultWindow = value;
            continue;
        }
        if (EqualsNoCase(key, "AppMenuBar")) {
            manifest.AppMenuBar = value;
            continue;
        }
        const bool known = IsItemKind(key);
        if (!known && value.find(';') == std::string_view::npos) {
            continue;  // a setting this reader has no use for
        }
        const std::vector<std::string_view> fields = SplitFields(value);
        // An unknown key whose value has a semicolon but lacks a name or path is dropped silently,
        // since it may be no item at all.
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
            if (known) {
                manifest.Problems.push_back(
                    {lineNumber, std::string(key) + " line without an item name and path"});
            }
            continue;
        }
        // Fields after the second are ignored.
        manifest.Items.push_back({std::string(key), std::string(fields[0]),
                                  JoinRelativePath(folder, fields[1]), lineNumber});
    }
    return manifest;
}

std::vector<std::string> ManifestWarnings(const ProjectManifest& manifest) {
    std::vector<std::string> warnings;
    warnings.reserve(manifest.Problems.size());
    for (const ManifestProblem& problem : manifest.Problems) {
        warnings.push_back(manifest.RelativePath + ":" + std::to_string(problem.Line) + ": " +
                           problem.Text + ", line passed over");
    }
    return warnings;
}

}  // namespace sweepwell
