#include "AnalysisRun.h"

#include <vector>

#include "ProjectFiles.h"
#include "ScopeFilter.h"
#include "classic/ClassicAnalysis.h"
#include "precise/PreciseAnalysis.h"

namespace sweepwell {

std::unique_ptr<Analysis> MakeAnalysis(const RunOptions& options) {
    switch (options.Mode) {
        case AnalysisMode::Precise:
            return std::make_unique<precise::PreciseAnalysis>();
        case AnalysisMode::Classic:
            break;
    }
    return std::make_unique<classic::ClassicAnalysis>(options.Engine);
}

RunResult ReadProject(const FileSystem& fs, const std::string& folder, ScopeFilter& scope,
                      Analysis& analysis, RunObserver& observer) {
    observer.SetStatus("Scanning for code files...");
    std::vector<CodeFile> files;
    FindCodeFiles(fs, folder, files);
    if (files.empty()) {
        observer.ShowMessage("No XOJO code files found in the selected folder.");
        return {RunEnd::NoProjectFiles, {}};
    }
    std::erase_if(files, [&](const CodeFile& file) { return scope.Excludes(file.RelativePath); });
    if (files.empty()) {
        observer.ShowMessage("Every XOJO code file in the selected folder is excluded.");
        return {RunEnd::NoProjectFiles, {}};
    }

    const std::size_t n = files.size();
    std::vector<UnreadFile> unread;
    observer.SetStatus("Reading " + std::to_string(n) + " code files...");
    for (std::size_t k = 0; k < n; ++k) {
        FileContent content = ReadFileContent(fs, files[k]);
        if (content.Bytes) {
            scope.NoteFile(files[k], *content.Bytes);
            analysis.AddFile(std::move(files[k]), std::move(*content.Bytes));
        } else {
            unread.push_back({std::move(files[k].RelativePath), std::move(content.Error)});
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
    RunResult result = ReadProject(fs, folder, scope, *analysis, observer);
    if (result.End == RunEnd::Completed) {
        ScopedObserver scoped(observer, scope);
        result.End = analysis->Finish(scoped);
    }
    return result;
}

}  // namespace sweepwell
