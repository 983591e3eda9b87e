/*
 * Formats a run's side messages, one line each, and works out the text that goes before row paths.
 * PathPrefix picks by format between the folder as given, the folder seen from the current one,
 * and nothing. The reports write to the stream they are handed and print nothing for an empty
 * list.
 */
#include "RunReport.h"

#include <filesystem>
#include <system_error>

#include "files/FileSystem.h"

namespace sweepwell::cli {
namespace {

namespace stdfs = std::filesystem;

std::string AsFolderPrefix(std::string folder) {
    // The current folder needs no prefix: "." would only put "./" before each path. Any other
    // folder ends in exactly the slash it had or gains one, so "proj" and "proj/" both give
    // "proj/".
    if (folder.empty() || folder == ".") {
        return {};
    }
    return folder.ends_with('/') ? folder : folder + "/";
}

// The folder as a path from the current folder, as plain as it goes: "proj", "../other/proj";
// an absolute path when the current folder is unknown. Always with '/', as URIs and CI
// annotations want on every system.
std::string FromCurrentFolder(const std::string& folder) {
    const stdfs::path normal = stdfs::path(folder).lexically_normal();
    // A relative folder already starts at the current one, so tidying is enough: "./a/../proj"
    // becomes "proj".
    if (normal.is_relative()) {
        return normal.generic_string();
    }
    std::error_code error;
    const stdfs::path current = stdfs::current_path(error);
    // Compares the path texts without following links: /work/proj seen from /work/ci gives
    // "../proj", and the current folder itself gives ".". The result is empty when no relative
    // path exists, as between two Windows drives, and the absolute path is then used.
    const stdfs::path relative = error ? stdfs::path() : normal.lexically_relative(current);
    return relative.empty() ? normal.generic_string() : relative.generic_string();
}

}  // namespace

void ReportUnreadFiles(std::ostream& messages, const std::string& folder,
                       std::span<const UnreadFile> files) {
    for (const UnreadFile& file : files) {
        messages << "sweepwell-cli: cannot read " << JoinPath(folder, file.RelativePath) << ": "
                 << file.Reason << '\n';
    }
}

void ReportWarnings(std::ostream& messages, std::span<const std::string> warnings) {
    for (const std::string& warning : warnings) {
        messages << "sweepwell-cli: warning: " << warning << '\n';
    }
}

void ReportStaleEntries(std::ostream& messages, const std::string& baselineFile,
                        std::span<const RowIdentity> stale) {
    for (const RowIdentity& entry : stale) {
        messages << "sweepwell-cli: " << baselineFile
                 << ": entry no longer listed, remove it: " << IdentityText(entry) << '\n';
    }
}

std::string PathPrefix(OutputFormat format, const std::string& folder) {
    switch (format) {
        case OutputFormat::Text:
            return JoinPath(folder, "");
        case OutputFormat::Sarif:
        case OutputFormat::Github:
            return AsFolderPrefix(FromCurrentFolder(folder));
        case OutputFormat::Csv:
        case OutputFormat::Json:
            break;
    }
    return {};
}

}  // namespace sweepwell::cli
