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

RunEnd AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                      const RunOptions& options) {
    observer.SetStatus("Scanning for code files...");
    std::vector<CodeFile> files;
    FindCodeFiles(fs, folder, files);
    if (files.empty()) {
        observer.ShowMessage("No XOJO code files found in the selected folder.");
        return RunEnd::NoProjectFiles;
    }
    ScopeFilter scope(options.Scope);
    std::erase_if(files, [&](const CodeFile& file) { return scope.Excludes(file.RelativePath); });
    if (files.empty()) {
        observer.ShowMessage("Every XOJO code file in the selected folder is excluded.");
        return RunEnd::NoProjectFiles;
    }

    const std::unique_ptr<Analysis> analysis = MakeAnalysis(options);
    const std::size_t n = files.size();
    observer.SetStatus("Reading " + std::to_string(n) + " code files...");
    for (std::size_t k = 0; k < n; ++k) {
        std::string text = ReadFileContent(fs, files[k]);
        scope.NoteFile(files[k], text);
        analysis->AddFile(std::move(files[k]), std::move(text));
        observer.SetProgress(static_cast<double>(k + 1) / static_cast<double>(n) * 40.0);
        if (k % 10 == 0 && !observer.Yield()) {
            return RunEnd::Cancelled;
        }
    }
    ScopedObserver scoped(observer, scope);
    return analysis->Finish(scoped);
}

}  // namespace sweepwell
