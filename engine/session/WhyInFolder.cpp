/*
 * Explains why the members with a given name count as used or unused. ReadProject fills a
 * ProjectCollector, which keeps the files as read instead of analysing them. ExplainMemberInFolder
 * then builds a PreciseProject from them, one for the whole folder or one per manifest project,
 * and has ExplainMember judge the name in each. With manifests, the separate verdicts are merged
 * by place into one report.
 */
#include "session/WhyInFolder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "precise/OutsideCode.h"
#include "precise/PreciseProject.h"
#include "run/Analysis.h"
#include "run/AnalysisRun.h"
#include "run/RunObserver.h"
#include "scope/ScopeFilter.h"

namespace sweepwell {
namespace {

// Takes a run's files, to be explained instead of analysed, with the lines of each that name
// members outside the code, and the projects of the folder's manifests when there are some.
class ProjectCollector final : public Analysis {
public:
    [[nodiscard]] std::unique_ptr<FileFacts> Examine(
        const CodeFile& file, std::string text,
        std::span<const std::int64_t> keptLines) const override {
        auto facts = std::make_unique<Read>();
        // Must come before the next statement, which moves text away.
        facts->OutsideCode = precise::OutsideCodeLines(text);
        facts->File = precise::ReadProjectFile(file, std::move(text), keptLines);
        return facts;
    }
    void UseProjects(ProjectSet projects) override { Projects = std::move(projects); }
    void Add(CodeFile file, std::unique_ptr<FileFacts> facts) override {
        // The cast relies on the facts coming from Examine of this same class, which creates a
        // Read.
        Read& read = static_cast<Read&>(*facts);
        // The three vectors grow together, so one index means the same file in each; Gather
        // depends on it.
        Files.push_back(std::move(file));
        Reads.push_back(std::move(read.File));
        OutsideCode.push_back(std::move(read.OutsideCode));
    }
    [[nodiscard]] RunEnd Finish(RunObserver& /*observer*/) override { return RunEnd::Completed; }

    // The project of the files whose index keep says so, and their outside-code lines.
    void Gather(const std::function<bool(std::size_t)>& keep, precise::PreciseProject& project,
                std::vector<std::string>& outsideCode) const {
        for (std::size_t f = 0; f < Files.size(); ++f) {
            if (keep(f)) {
                // Works on a copy because a file may belong to several projects and is then
                // gathered again for each.
                project.Add(Files[f], precise::ModelCopyOf(Reads[f]));
                outsideCode.push_back(OutsideCode[f]);
            }
        }
    }

    ProjectSet Projects;
    std::vector<CodeFile> Files;
    std::vector<precise::ProjectFile> Reads;
    std::vector<std::string> OutsideCode;

private:
    struct Read final : FileFacts {
        precise::ProjectFile File;
        std::string OutsideCode;
    };
};

}  // namespace

precise::WhyReport ExplainMemberInFolder(const FileSystem& fs, const std::string& folder,
                                         std::string_view name, const ScopeRules& scope) {
    ScopeFilter filter(scope);
    ProjectCollector collector;
    SilentObserver silent;
    RunResult read = ReadProject(fs, folder, filter, collector, silent);
    precise::WhyReport report;
    // Without manifests, all files read form a single project.
    if (collector.Projects.Empty()) {
        precise::PreciseProject project;
        std::vector<std::string> outsideCode;
        collector.Gather([](std::size_t) { return true; }, project, outsideCode);
        report = precise::ExplainMember(project, outsideCode, name, &filter);
    } else {
        // A member is unused when no project that holds its file uses it.
        std::map<std::string, bool> unused;
        // Counts each collected file once, however many projects hold it.
        report.Files = collector.Files.size();
        for (std::size_t p = 0; p < collector.Projects.Count(); ++p) {
            const std::string& manifest = collector.Projects.Project(p).RelativePath;
            precise::PreciseProject project;
            std::vector<std::string> outsideCode;
            collector.Gather(
                [&](std::size_t f) {
                    for (const std::uint32_t holder :
                         collector.Projects.ProjectsOf(collector.Files[f].RelativePath)) {
                        // Projects are matched by manifest path rather than by index, so entries
                        // with the same manifest gather the same files.
                        if (collector.Projects.Project(holder).RelativePath == manifest) {
                            return true;
                        }
                    }
                    return false;
                },
                project, outsideCode);
            const precise::WhyReport part =
                precise::ExplainMember(project, outsideCode, name, &filter);
            // A project without such a member adds nothing, not even its heading.
            if (part.Matched == 0) {
                continue;
            }
            if (collector.Projects.Count() > 1) {
                report.Lines.push_back("project " + collector.Projects.Project(p).Name + ":");
            }
            report.Lines.insert(report.Lines.end(), part.Lines.begin(), part.Lines.end());
            for (const precise::WhyReport::Verdict& verdict : part.Verdicts) {
                // emplace leaves an existing entry alone, so the next line combines old and new.
                // Used in one project (false) and unused in another (true) gives false, in either
                // order.
                const auto [found, added] = unused.emplace(verdict.Place, verdict.Unused);
                found->second = found->second && verdict.Unused;
                // A place shared by several projects is listed once, where it first appeared.
                if (added) {
                    report.Verdicts.push_back(verdict);
                }
            }
        }
        // Distinct places, not the sum over projects: a member in a file shared by two projects
        // counts once.
        report.Matched = unused.size();
        for (precise::WhyReport::Verdict& verdict : report.Verdicts) {
            // The stored verdict is still that of the first project. If that said unused and a
            // later project uses the member, it turns to used here and is not counted.
            verdict.Unused = unused[verdict.Place];
            report.Unused += verdict.Unused ? 1 : 0;
        }
    }
    // Set after both branches, because the first one assigns the whole report and would overwrite
    // it.
    report.UnreadFiles = std::move(read.UnreadFiles);
    return report;
}

}  // namespace sweepwell
