#include "run/AnalysisRun.h"

#include <stdexcept>
#include <vector>

#include "files/ProjectFiles.h"
#include "run/OrderedWork.h"
#include "run/RunMessages.h"
#include "scope/KeepMarkers.h"
#include "scope/ScopeFilter.h"

namespace sweepwell {

namespace {

// One project file as a worker read it: the analysis's facts and the keep markers, or why the
// file could not be read.
struct ReadFile {
    std::unique_ptr<FileFacts> Facts;  // null when the file could not be read
    std::vector<std::int64_t> Kept;
    std::string Error;
};

// How many files the workers may read beyond the one being handed over: enough that neither
// waits for the other, few enough that little waits in memory.
constexpr std::size_t kReadAhead = 64;

// The projects of the manifests found, as the scope chooses them; what was wrong goes to
// warnings. Throws std::runtime_error for a chosen project that no manifest describes.
ProjectSet ReadManifests(const FileSystem& fs, const std::vector<CodeFile>& manifestFiles,
                         const ScopeRules& rules, std::vector<std::string>& warnings) {
    std::vector<ProjectManifest> manifests;
    for (const CodeFile& file : manifestFiles) {
        FileContent content = ReadFileContent(fs, file);
        if (!content.Bytes) {
            warnings.push_back("cannot read the manifest " + file.RelativePath + ": " +
                               content.Error + "; its project is left out");
            continue;
        }
        manifests.push_back(ReadProjectManifest(file.RelativePath, *content.Bytes));
        for (std::string& warning : ManifestWarnings(manifests.back())) {
            warnings.push_back(std::move(warning));
        }
    }
    ProjectSet projects(std::move(manifests));
    if (!rules.Projects.empty()) {
        const std::vector<std::string> unknown = projects.Select(rules.Projects);
        if (!unknown.empty()) {
            throw std::runtime_error(
                "no project manifest (.xojo_project) below the folder is "
                "named " +
                unknown.front());
        }
    }
    return projects;
}

}  // namespace

RunResult ReadProject(const FileSystem& fs, const std::string& folder, ScopeFilter& scope,
                      Analysis& analysis, RunObserver& observer, std::size_t workers) {
    observer.SetStatus("Scanning for code files...");
    std::vector<CodeFile> files;
    std::vector<CodeFile> manifestFiles;
    FindCodeFiles(fs, folder, files, &manifestFiles);
    if (files.empty()) {
        observer.ShowMessage(kNoProjectFiles);
        return {RunEnd::NoProjectFiles, {}, {}, {}};
    }
    std::vector<std::string> warnings = scope.UnmatchedPathPatterns(files, manifestFiles);
    const auto excluded = [&](const CodeFile& file) { return scope.Excludes(file.RelativePath); };
    std::erase_if(files, excluded);
    std::erase_if(manifestFiles, excluded);
    std::vector<CodeFile> menuFiles;
    std::erase_if(manifestFiles, [&](CodeFile& file) {
        if (!IsMenuFileName(file.Name)) {
            return false;
        }
        menuFiles.push_back(std::move(file));
        return true;
    });
    if (!manifestFiles.empty() || !scope.Rules().Projects.empty()) {
        ProjectSet projects = ReadManifests(fs, manifestFiles, scope.Rules(), warnings);
        if (!scope.Rules().Projects.empty()) {
            std::erase_if(files, [&](const CodeFile& file) {
                return projects.ProjectsOf(file.RelativePath).empty();
            });
        }
        if (!projects.Empty()) {
            analysis.UseProjects(std::move(projects));
        }
    }
    if (files.empty()) {
        observer.ShowMessage(kEveryFileExcluded);
        return {RunEnd::NoProjectFiles, {}, std::move(warnings), {}};
    }
    for (const CodeFile& file : menuFiles) {
        FileContent content = ReadFileContent(fs, file);
        if (content.Bytes) {
            analysis.AddMenuFile(file, std::move(*content.Bytes));
        } else {
            warnings.push_back("cannot read the menu " + file.RelativePath + ": " + content.Error +
                               "; what it names may be listed");
        }
    }

    const std::size_t n = files.size();
    std::vector<UnreadFile> unread;
    observer.SetStatus("Reading " + std::to_string(n) + " code files...");
    // The workers only read files[k] until its result is taken; then this thread moves it on.
    OrderedWork<ReadFile> reading(n, WorkerCount(workers), kReadAhead, [&](std::size_t k) {
        ReadFile read;
        FileContent content = ReadFileContent(fs, files[k]);
        if (!content.Bytes) {
            read.Error = std::move(content.Error);
            return read;
        }
        read.Kept = FindKeptMembers(*content.Bytes);
        read.Facts = analysis.Examine(files[k], std::move(*content.Bytes), read.Kept);
        return read;
    });
    for (std::size_t k = 0; k < n; ++k) {
        ReadFile read = reading.Take();
        if (read.Facts) {
            scope.NoteKept(files[k], read.Kept);
            analysis.Add(std::move(files[k]), std::move(read.Facts));
        } else {
            unread.push_back({std::move(files[k].RelativePath), std::move(read.Error)});
        }
        observer.SetProgress(static_cast<double>(k + 1) / static_cast<double>(n) * 40.0);
        if (k % 10 == 0 && !observer.Yield()) {
            return {RunEnd::Cancelled, std::move(unread), std::move(warnings), {}};
        }
    }
    return {RunEnd::Completed, std::move(unread), std::move(warnings), {}};
}

}  // namespace sweepwell
