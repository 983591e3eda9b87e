/*
 * Joins reading, analysis and scope into one run. ReadProject feeds the files within the scope to
 * the analysis that MakeAnalysis picked; Finish then sends its rows through a ScopedObserver,
 * which holds back and counts those outside the scope.
 */
#include "session/AnalyzeProject.h"

#include "classic/ClassicAnalysis.h"
#include "precise/PreciseAnalysis.h"
#include "scope/ScopeFilter.h"

namespace sweepwell {

std::unique_ptr<Analysis> MakeAnalysis(const RunOptions& options) {
    switch (options.Mode) {
        case AnalysisMode::Precise:
            return std::make_unique<precise::PreciseAnalysis>(
                options.Workers, precise::WalkSharing{}.BatchBytes, options.Scope);
        case AnalysisMode::Classic:
            break;
    }
    return std::make_unique<classic::ClassicAnalysis>(options.Engine, options.Workers);
}

RunResult AnalyzeProject(const FileSystem& fs, const std::string& folder, RunObserver& observer,
                         const RunOptions& options) {
    ScopeFilter scope(options.Scope);
    const std::unique_ptr<Analysis> analysis = MakeAnalysis(options);
    RunResult result = ReadProject(fs, folder, scope, *analysis, observer, options.Workers);
    // A run that ended while reading skips Finish and returns what reading gave.
    if (result.End == RunEnd::Completed) {
        ScopedObserver scoped(observer, scope);
        result.End = analysis->Finish(scoped);
        result.Hidden = scoped.Hidden();
        for (std::string& warning : analysis->Warnings()) {
            result.Warnings.push_back(std::move(warning));
        }
        // Checked again because Finish can be cancelled too, and after a partial run a pattern may
        // look unused only because its match was not reached.
        if (result.End == RunEnd::Completed) {
            for (std::string& warning : scope.UnusedIgnorePatterns()) {
                result.Warnings.push_back(std::move(warning));
            }
        }
    }
    return result;
}

}  // namespace sweepwell
