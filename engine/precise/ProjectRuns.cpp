/*
 * Decides which members, types, declarations and parameters no project uses, where one file may
 * belong to several projects, and reports them as rows. Files and menus are gathered first; Finish
 * then builds each project's model in turn, resolves its references and lets it vote on its items.
 * A single alive vote outweighs any dead ones, so rows are held back until the last project has
 * voted. Without manifests, files go straight into one model as they arrive. Item numbers follow
 * the order of the Add calls, and Finish relies on that.
 */
#include "ProjectRuns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "DeadCode.h"
#include "DeadCodeRows.h"
#include "SymbolIndex.h"
#include "TypeGraph.h"
#include "XojoLexer.h"
#include "report/ResultReporter.h"
#include "report/RowChunks.h"
#include "run/ProgressSteps.h"
#include "scope/ScopeFilter.h"
#include "text/Text.h"

namespace sweepwell::precise {

std::string_view ContainerKindName(ContainerKind kind) {
    return RowKindWord(RowKindOf(kind));
}

namespace {

// The kinds of items a project decides on, each numbered across the run's files.
enum class Item : std::uint8_t { Member, Type, Declaration, Parameter };
// Must equal the number of Item's enumerators: Slot uses their values as indexes into arrays of
// this size.
constexpr std::size_t kItems = 4;

constexpr std::size_t Slot(Item item) {
    return static_cast<std::size_t>(item);
}

std::size_t CountOf(const ProjectModel& model, Item item) {
    switch (item) {
        case Item::Member:
            return model.Members.size();
        case Item::Type:
            return model.Containers.size();
        case Item::Declaration:
            return model.Declarations.size();
        case Item::Parameter:
            return model.Parameters.size();
    }
    return 0;
}

// What one project says of an item: used, dead, or nothing, when a dead type or method it lies
// in speaks for it.
enum class Vote : std::uint8_t { Alive, Dead, Abstain };

// The index i counts within this project's model, not across the run. An abstention neither marks
// the item alive nor holds a row for it, so another project that does not abstain can still
// decide; if all abstain, the item is not reported.
Vote VoteOn(const ProjectModel& model, const DeadCode& dead, Item item, std::size_t i) {
    const auto inDeadType = [&](std::size_t container) { return dead.Types[container]; };
    switch (item) {
        case Item::Member:
            if (inDeadType(model.Members[i].Container)) {
                return Vote::Abstain;
            }
            return dead.Members[i] == DeadReason::Alive ? Vote::Alive : Vote::Dead;
        case Item::Type:
            return dead.Types[i] ? Vote::Dead : Vote::Alive;
        case Item::Declaration:
            if (inDeadType(model.Declarations[i].Container)) {
                return Vote::Abstain;
            }
            return dead.Declarations[i] ? Vote::Dead : Vote::Alive;
        case Item::Parameter:
            // Parameters do not abstain here: the flag DecideDeadCode set for them decides alone.
            return dead.Parameters[i] ? Vote::Dead : Vote::Alive;
    }
    return Vote::Alive;
}

// The lower-cased words of a menu's or toolbar's text: item names reach menu handlers, and
// texts like "#App.kFileQuit" name constants.
std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    ForEachWord(text, [&](std::string_view word) { words.push_back(ToLower(word)); });
    // Sorting comes first because unique only removes neighbours; lower-casing before that makes
    // Copy and copy one word.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The rows waiting to be reported, one per item at most: rows in the order they came, and per
// item where its row is. A hash map of rows costs an allocation of a row's size per row.
class HeldRows {
public:
    explicit HeldRows(std::size_t items) : at_(items, kNone) {}

    [[nodiscard]] bool Holds(std::size_t item) const { return at_[item] != kNone; }
    void Hold(std::size_t item, ResultRow row) {
        // An item must not hold a row already: the new index would replace the old one and leave
        // the earlier row in rows_ with nothing pointing to it.
        at_[item] = static_cast<std::uint32_t>(rows_.Append(std::move(row)));
    }
    [[nodiscard]] ResultRow* Find(std::size_t item) {
        return at_[item] == kNone ? nullptr : &rows_[at_[item]];
    }
    // Forgets the item's row; its texts go at once.
    void Drop(std::size_t item) {
        if (at_[item] != kNone) {
            // The slot stays in rows_ and is not reused, so the indexes of the other rows remain
            // valid.
            rows_[at_[item]] = ResultRow{};
            at_[item] = kNone;
        }
    }
    // Forgets every row, and the room they took.
    void Clear() {
        rows_.Clear();
        // Swapping with an empty vector gives the memory back, which clear() need not do. at_ has
        // no entries afterwards, so no item may be looked up or held after this.
        std::vector<std::uint32_t>().swap(at_);
    }

private:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> at_;
    RowChunks rows_;
};

}  // namespace

// Counts and method flags are taken before the read is moved away, since Finish needs them after
// the models are gone. isMethod_ grows in file and declaration order, which makes its index the
// run-wide member number.
void ProjectRuns::Add(CodeFile file, ProjectFile read) {
    FileSummary summary;
    for (const Item item : {Item::Member, Item::Type, Item::Declaration, Item::Parameter}) {
        summary.Items[Slot(item)] = CountOf(read.Model, item);
    }
    summary.Work = ResolutionWork(read.Model);
    summaries_.push_back(summary);
    for (const Member& member : read.Model.Members) {
        isMethod_.push_back(member.Kind == MemberKind::Method);
    }
    if (projects_.Empty()) {
        // Without manifests each file belongs to project 0, so none counts as a file of no
        // project, and reads_ stays empty.
        fileProjects_.push_back({0});
        if (!whole_) {
            whole_ = std::make_unique<PreciseProject>();
        }
        // The project takes the file's details before the next line moves them into files_.
        whole_->Add(file, std::move(read));
        files_.push_back(std::move(file));
        return;
    }
    // The path has to be looked up before file is moved on the next line.
    fileProjects_.push_back(projects_.ProjectsOf(file.RelativePath));
    files_.push_back(std::move(file));
    reads_.push_back(std::move(read));
}

void ProjectRuns::AddMenu(const CodeFile& file, std::string_view text) {
    menus_.push_back({file.RelativePath, WordsOf(text)});
}

// Compares each container with the first one of the same key, so a name declared in three files
// gives two warnings, both naming the first file. Repeats within one file give none. It needs a
// manifest, whose project name goes into the text.
void ProjectRuns::WarnOfTwins(const PreciseProject& project, std::size_t p) {
    const ProjectModel& model = project.Model();
    std::map<NameId, std::size_t> first;  // container key: its first container
    for (std::size_t c = 0; c < model.Containers.size(); ++c) {
        const Container& container = model.Containers[c];
        if (container.Key == kNoName) {
            // Containers without a key would otherwise all count as twins of each other.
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

// Call it once, after the last Add and AddMenu: it moves the held reads into the projects as it
// goes. A false answer from the observer or the progress steps ends it as Cancelled, possibly
// after some rows have been reported.
RunEnd ProjectRuns::Finish(RunObserver& observer, const WalkSharing& sharing, double resolvingFrom,
                           double reportingFrom) {
    const std::size_t fileCount = files_.size();
    // Running totals with one extra entry at the end: files with 3, 2 and 4 members give 0, 3, 5,
    // 9, so file 1 owns numbers 3 and 4, and the last entry is the total.
    std::array<std::vector<std::size_t>, kItems> first;  // per item kind: per file, its first
    for (auto& firsts : first) {
        firsts.assign(fileCount + 1, 0);
    }
    std::vector<std::vector<std::size_t>> filesOf(ProjectCount());
    std::vector<std::size_t> usesLeft(fileCount, 0);  // projects still to take the file
    std::uint64_t work = 0;
    std::size_t loneFiles = 0;
    for (std::size_t f = 0; f < fileCount; ++f) {
        for (std::size_t k = 0; k < kItems; ++k) {
            first[k][f + 1] = first[k][f] + summaries_[f].Items[k];
        }
        for (const std::uint32_t p : fileProjects_[f]) {
            filesOf[p].push_back(f);
            // Counted once per project, because a file shared by two projects is resolved twice.
            work += summaries_[f].Work;
        }
        usesLeft[f] = fileProjects_[f].size();
        loneFiles += fileProjects_[f].empty() ? 1 : 0;
    }
    const std::size_t members = first[Slot(Item::Member)].back();
    // The total matches the ItemDone calls below: one for each member and one for each file of no
    // project. Types, declarations and parameters do not count towards it.
    ResultReporter reporter(observer, members + loneFiles, reportingFrom);
    observer.SetProgress(resolvingFrom);
    if (!observer.Yield()) {
        return RunEnd::Cancelled;
    }

    // An item is alive when any project uses it; until then, the row of the first project that
    // left it dead.
    std::array<std::vector<bool>, kItems> alive;
    std::vector<HeldRows> rows;
    for (std::size_t k = 0; k < kItems; ++k) {
        alive[k].assign(first[k].back(), false);
        rows.emplace_back(first[k].back());
    }
    ProgressSteps resolving(observer, resolvingFrom, reportingFrom, work);
    const ScopeFilter keeper(scope_);
    for (std::size_t p = 0; p < ProjectCount(); ++p) {
        // The last project to take a file takes it whole: a file of one project is not copied.
        PreciseProject taken;
        PreciseProject& project = whole_ ? *whole_ : taken;
        // Files are added in ascending order, the order the vote loop below assumes. With whole_
        // set there is nothing to add, as Add has already filled it.
        for (std::size_t k = 0; !whole_ && k < filesOf[p].size(); ++k) {
            const std::size_t f = filesOf[p][k];
            project.Add(files_[f],
                        --usesLeft[f] == 0 ? std::move(reads_[f]) : ModelCopyOf(reads_[f]));
            // Asks about cancelling after every 64th file, so a project of fewer than 64 gets its
            // first check while references are resolved.
            if (k % 64 == 63 && !resolving.Hold()) {
                return RunEnd::Cancelled;
            }
        }
        OutsideMentions outside;
        if (!projects_.Empty()) {
            WarnOfTwins(project, p);
            const ProjectManifest& manifest = projects_.Project(p);
            for (const std::string& opened : {manifest.DefaultWindow, manifest.AppMenuBar}) {
                if (!opened.empty()) {
                    // Lower-cased to match the menu words, which WordsOf lower-cases too.
                    outside.Words.push_back(ToLower(opened));
                }
            }
            outside.KnowsFirstWindow = !manifest.DefaultWindow.empty();
        }
        // A menu's words count only for the projects that hold the menu; without manifests every
        // menu counts.
        for (const Menu& menu : menus_) {
            const std::vector<std::uint32_t> holders = projects_.ProjectsOf(menu.RelativePath);
            if (projects_.Empty() ||
                std::find(holders.begin(), holders.end(), p) != holders.end()) {
                outside.Words.insert(outside.Words.end(), menu.Words.begin(), menu.Words.end());
            }
        }
        const ProjectModel& model = project.Model();
        const TypeGraph graph = BuildTypeGraph(model);
        const SymbolIndex index(model, graph);
        const std::optional<References> references = ResolveReferences(index, resolving, sharing);
        if (!references) {
            return RunEnd::Cancelled;
        }
        // Asked only of members dead by the code, once each.
        std::vector<std::int8_t> keptByScope(model.Members.size(), -1);
        const KeptByScope kept = [&](std::size_t m) {
            if (keptByScope[m] < 0) {
                const ResultRow row =
                    MemberRow(project, index, m, DeadReason::Unreferenced, -1, false);
                keptByScope[m] = keeper.HidingOf(row).Rule == HideRule::None ? 0 : 1;
            }
            return keptByScope[m] == 1;
        };
        const DeadCode dead = DecideDeadCode(index, *references, outside, scope_.Kinds, kept);
        if (!resolving.Hold()) {
            return RunEnd::Cancelled;
        }
        // The method that owns each parameter, found from the members' parameter ranges, since a
        // parameter does not record its method.
        std::vector<std::size_t> methodOf(model.Parameters.size(), 0);
        for (std::size_t m = 0; m < model.Members.size(); ++m) {
            const Member& member = model.Members[m];
            for (std::uint32_t q = 0; q < member.ParameterCount; ++q) {
                methodOf[member.FirstParameter + q] = m;
            }
        }
        // Builds a row from this project's model, so it must run before the project goes out of
        // scope. Only a dead vote that will be held pays for it.
        const auto rowOf = [&](Item item, std::size_t i) {
            switch (item) {
                case Item::Member:
                    return MemberRow(project, index, i, dead.Members[i], dead.OnlyUser[i],
                                     dead.OwnBodyOnly[i], dead.NamedOutsideCode[i]);
                case Item::Type:
                    return TypeRow(project, i);
                case Item::Declaration:
                    return DeclarationRow(project, i);
                case Item::Parameter:
                    break;
            }
            return ParameterRow(project, index, methodOf[i], i);
        };
        for (const Item item : {Item::Member, Item::Type, Item::Declaration, Item::Parameter}) {
            const std::size_t k = Slot(item);
            std::size_t i = 0;  // in the project's model
            // i and g advance together because the model holds its files' items in the order of
            // filesOf[p]. With the totals 0, 3, 5, 9 and a project of files 0 and 2, item 3 of the
            // model is item 5 of the run.
            for (const std::size_t f : filesOf[p]) {
                for (std::size_t g = first[k][f]; g < first[k][f + 1]; ++g, ++i) {
                    switch (VoteOn(model, dead, item, i)) {
                        case Vote::Alive:
                            alive[k][g] = true;
                            // An earlier project may have left a row for the item; the alive mark
                            // keeps later ones from holding another.
                            rows[k].Drop(g);
                            break;
                        case Vote::Dead:
                            if (!alive[k][g] && !rows[k].Holds(g)) {
                                rows[k].Hold(g, rowOf(item, i));
                            }
                            break;
                        case Vote::Abstain:
                            break;
                    }
                }
            }
        }
    }
    observer.SetProgress(reportingFrom);
    if (!observer.Yield()) {
        return RunEnd::Cancelled;
    }

    // Does nothing for an item without a row, which is one that some project uses or on which no
    // project voted dead.
    const auto report = [&](Item item, std::size_t f, std::size_t g) {
        ResultRow* const row = rows[Slot(item)].Find(g);
        if (row == nullptr) {
            return;
        }
        if (!projects_.Empty()) {
            // Lists every project of the file, including those that abstained; none of them voted
            // the item alive, or its row would be gone.
            for (const std::uint32_t p : fileProjects_[f]) {
                row->Projects.push_back(projects_.Project(p).Name);
            }
        }
        reporter.Report(*row);
        rows[Slot(item)].Drop(g);  // reported rows are the front end's to keep
    };
    // Methods first, then properties; each in file-walk and declaration order. Then the other
    // kinds, each in the same order; then the files of no project.
    for (const bool methods : {true, false}) {
        for (std::size_t f = 0; f < fileCount; ++f) {
            for (std::size_t g = first[Slot(Item::Member)][f]; g < first[Slot(Item::Member)][f + 1];
                 ++g) {
                if (isMethod_[g] != methods) {
                    // Skipping before ItemDone makes each member count once over the two passes.
                    continue;
                }
                report(Item::Member, f, g);
                if (!reporter.ItemDone()) {
                    return RunEnd::Cancelled;
                }
            }
        }
    }
    rows[Slot(Item::Member)].Clear();
    for (const Item item : {Item::Type, Item::Declaration, Item::Parameter}) {
        for (std::size_t f = 0; f < fileCount; ++f) {
            for (std::size_t g = first[Slot(item)][f]; g < first[Slot(item)][f + 1]; ++g) {
                report(item, f, g);
            }
        }
        rows[Slot(item)].Clear();
    }
    for (std::size_t f = 0; f < fileCount; ++f) {
        if (!fileProjects_[f].empty()) {
            continue;
        }
        // No project took this file, so its read is still here unmoved.
        const std::vector<Container>& containers = reads_[f].Model.Containers;
        if (!containers.empty()) {
            // One row stands for the whole file, named after its first container; its members get
            // no rows, as no project voted on them.
            ResultRow row = UnusedRow(files_[f], ContainerKindName(containers.front().Kind),
                                      containers.front().Name, "", containers.front().Line);
            row.Status = "Unused (in-no-project)";
            row.ReasonId = "in-no-project";
            row.Reason = "no project manifest names its file: it is part of no program";
            reporter.Report(row);
        }
        // Outside the check for containers, so that a file without any still counts towards the
        // reporter's total.
        if (!reporter.ItemDone()) {
            return RunEnd::Cancelled;
        }
    }
    return RunEnd::Completed;
}

}  // namespace sweepwell::precise
