#include "AnalysisRun.h"

#include <vector>

#include "KeepMarkers.h"
#include "OrderedWork.h"
#include "ProjectFiles.h"
#include "RunMessages.h"
#include "ScopeFilter.h"
#include "classic/ClassicAnalysis.h"
#include "precise/PreciseAnalysis.h"

namespace sweepwell {

std::unique_ptr<Analysis> MakeAnalysis(const RunOptions& options) {
    switch (options.Mode) {
        case AnalysisMode::Precise:
            return std::make_unique<precise::PreciseAnalysis>(options.Workers);
        case AnalysisMode::Classic:
            break;
    }
    return std::make_unique<classic::ClassicAnalysis>(options.Engine, options.Workers);
}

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

}  // namespace

RunResult ReadProject(const FileSystem& fs, const std::string& folder, ScopeFilter& scope,
                      Analysis& analysis, RunObserver& observer, std::size_t workers) {
    observer.SetStatus("Scanning for code files...");
    std::vector<CodeFile> files;
    FindCodeFiles(fs, folder, files);
    if (files.empty()) {
        observer.ShowMessage(kNoProjectFiles);
        return {RunEnd::NoProjectFiles, {}};
    }
    std::erase_if(files, [&](const CodeFile& file) { return scope.Excludes(file.RelativePath); });
    if (files.empty()) {
        observer.ShowMessage(kEveryFileExcluded);
        return {RunEnd::NoProjectFiles, {}};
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
        read.Facts = analysis.Examine(files[k], std::move(*content.Bytes));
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
            return {RunEnd::Cancelled, std::move(unread)};
        }
    }
    return {RunEnd::Completed, std::move(unread)};
}

RunResult AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                         const RunOptions& options) {
    ScopeFilter scope(options.Scope);
    const std::unique_ptr<Analysis> analysis = MakeAnalysis(options);
    RunResult result = ReadProject(fs, folder, scope, *analysis, observer, options.Workers);
    if (result.End == RunEnd::Completed) {
        ScopedObserver scoped(observer, scope);
        result.End = analysis->Finish(scoped);
        result.Hidden = scoped.Hidden();
    }
    return result;
}

}  // namespace sweepwell
