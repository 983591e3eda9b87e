#include "ProjectRuns.h"

#include <map>
#include <optional>
#include <unordered_map>

#include "ListedReason.h"
#include "PreciseAnalysis.h"
#include "StatementWalker.h"
#include "SymbolIndex.h"
#include "TypeGraph.h"
#include "UsageRules.h"
#include "report/ResultReporter.h"
#include "run/ProgressSteps.h"

namespace sweepwell::precise {

std::string_view ContainerKindName(ContainerKind kind) {
    switch (kind) {
        case ContainerKind::Class:
            return "Class";
        case ContainerKind::Module:
            return "Module";
        case ContainerKind::Interface:
            return "Interface";
        case ContainerKind::Layout:
            return "Window";
    }
    return "Class";
}

void ProjectRuns::Add(CodeFile file, ProjectFile read) {
    fileProjects_.push_back(projects_.ProjectsOf(file.RelativePath));
    files_.push_back(std::move(file));
    reads_.push_back(std::move(read));
}

void ProjectRuns::WarnOfTwins(const PreciseProject& project, std::size_t p) {
    const ProjectModel& model = project.Model();
    std::map<NameId, std::size_t> first;  // container key: its first container
    for (std::size_t c = 0; c < model.Containers.size(); ++c) {
        const Container& container = model.Containers[c];
        if (container.Key == kNoName) {
            continue;
        }
        const auto [found, added] = first.emplace(container.Key, c);
        const Container& earlier = model.Containers[found->second];
        if (!added && earlier.File != container.File) {
            warnings_.push_back("project " + projects_.Project(p).Name + " declares " +
                                container.Name + " twice: in " +
                                project.File(earlier.File).RelativePath + " and in " +
                                project.File(container.File).RelativePath);
        }
    }
}

RunEnd ProjectRuns::Finish(RunObserver& observer, const WalkSharing& sharing, double resolvingFrom,
                           double reportingFrom) {
    const std::size_t fileCount = files_.size();
    std::vector<std::size_t> firstMember(fileCount + 1, 0);
    std::vector<std::vector<std::size_t>> filesOf(projects_.Count());
    std::vector<std::size_t> usesLeft(fileCount, 0);  // projects still to take the file
    std::vector<bool> isMethod;
    std::uint64_t work = 0;
    std::size_t loneFiles = 0;
    for (std::size_t f = 0; f < fileCount; ++f) {
        firstMember[f + 1] = firstMember[f] + reads_[f].Model.Members.size();
        for (const Member& member : reads_[f].Model.Members) {
            isMethod.push_back(member.Kind == MemberKind::Method);
        }
        for (const std::uint32_t p : fileProjects_[f]) {
            filesOf[p].push_back(f);
            work += ResolutionWork(reads_[f].Model);
        }
        usesLeft[f] = fileProjects_[f].size();
        loneFiles += fileProjects_[f].empty() ? 1 : 0;
    }
    const std::size_t total = firstMember.back();
    ResultReporter reporter(observer, total + loneFiles, reportingFrom);
    observer.SetProgress(resolvingFrom);
    if (!observer.Yield()) {
        return RunEnd::Cancelled;
    }

    // A member is used when any project uses it; until then, the row of the first project
    // that left it unused.
    std::vector<bool> used(total, false);
    std::unordered_map<std::size_t, ResultRow> unusedRows;
    ProgressSteps resolving(observer, resolvingFrom, reportingFrom, work);
    for (std::size_t p = 0; p < projects_.Count(); ++p) {
        // The last project to take a file takes it whole: a file of one project is not copied.
        PreciseProject project;
        for (const std::size_t f : filesOf[p]) {
            project.Add(files_[f],
                        --usesLeft[f] == 0 ? std::move(reads_[f]) : ModelCopyOf(reads_[f]));
        }
        WarnOfTwins(project, p);
        const TypeGraph graph = BuildTypeGraph(project.Model());
        const SymbolIndex index(project.Model(), graph);
        const std::optional<References> references = ResolveReferences(index, resolving, sharing);
        if (!references) {
            return RunEnd::Cancelled;
        }
        const std::vector<MemberUsage> usage = DecideUsedMembers(index, *references);
        const std::vector<bool> ownBody = OnlyOwnBodyRefers(index, *references);
        std::size_t m = 0;
        for (const std::size_t f : filesOf[p]) {
            for (std::size_t g = firstMember[f]; g < firstMember[f + 1]; ++g, ++m) {
                if (usage[m].Used()) {
                    used[g] = true;
                    unusedRows.erase(g);
                } else if (!used[g] && !unusedRows.contains(g)) {
                    ResultRow row = UnusedRowOf(project, index, m);
                    row.Reason = ListedReason(project.Model().Members[m], ownBody[m], false);
                    unusedRows.emplace(g, std::move(row));
                }
            }
        }
    }
    observer.SetProgress(reportingFrom);
    if (!observer.Yield()) {
        return RunEnd::Cancelled;
    }

    // Methods first, then properties; each in file-walk and declaration order; then the files
    // of no project.
    for (const bool methods : {true, false}) {
        for (std::size_t f = 0; f < fileCount; ++f) {
            for (std::size_t g = firstMember[f]; g < firstMember[f + 1]; ++g) {
                if (isMethod[g] != methods) {
                    continue;
                }
                if (const auto row = unusedRows.find(g); row != unusedRows.end()) {
                    for (const std::uint32_t p : fileProjects_[f]) {
                        row->second.Projects.push_back(projects_.Project(p).Name);
                    }
                    reporter.Report(row->second);
                }
                if (!reporter.ItemDone()) {
                    return RunEnd::Cancelled;
                }
            }
        }
    }
    for (std::size_t f = 0; f < fileCount; ++f) {
        const std::vector<Container>& containers = reads_[f].Model.Containers;
        if (!fileProjects_[f].empty()) {
            continue;
        }
        if (!containers.empty()) {
            ResultRow row = UnusedRow(files_[f], ContainerKindName(containers.front().Kind),
                                      containers.front().Name, "", 1);
            row.Status = "Unused (in-no-project)";
            row.ReasonId = "in-no-project";
            reporter.Report(row);
        }
        if (!reporter.ItemDone()) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::precise
