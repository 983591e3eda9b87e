#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/ProjectFiles.h"
#include "run/RunObserver.h"
#include "scope/Glob.h"
#include "scope/ScopeRules.h"

namespace sweepwell {

// Which rule of a run's scope keeps a row from being listed.
enum class HideRule { None, RetainPublic, RetainProtected, KeepMarker, ReportExclude, Ignore };

struct Hiding {
    HideRule Rule = HideRule::None;
    std::string Pattern;  // the report-exclude or ignore glob that matched
};

// How many rows a run did not list, by what hid them.
struct HiddenCounts {
    std::size_t Scope = 0;        // report-exclude, ignore and the kinds not chosen
    std::size_t KeepMarkers = 0;  // Attributes( Keep ), "// sweepwell: keep"
    std::size_t RetainPublic = 0;
    std::size_t RetainProtected = 0;
    std::size_t Baseline = 0;  // counted by the front end that applies a baseline

    void Count(HideRule rule);
    [[nodiscard]] std::size_t Total() const {
        return Scope + KeepMarkers + RetainPublic + RetainProtected + Baseline;
    }
};

// "Not listed: 2 by the scope, 1 by keep markers, 3 by retain-public, 4 by the baseline." with
// only the counts above zero; empty when nothing was hidden.
[[nodiscard]] std::string HiddenRowsText(const HiddenCounts& hidden);

// A run's scope at work: which files it skips, and which rows it lists. A row is not listed
// when its kind is not chosen, its file is report-excluded, its access is retained, its name is
// ignored, or its declaration is marked to be kept in the code (see FindKeptMembers). Filtering
// only hides rows: a member that is not listed still uses what its code uses, and keeps nothing
// else alive.
class ScopeFilter {
public:
    // Throws std::invalid_argument naming a pattern that is not valid.
    explicit ScopeFilter(const ScopeRules& rules);

    // Whether the file is not to be read at all.
    [[nodiscard]] bool Excludes(std::string_view relativePath) const;

    // Notes the declarations a file marks to be kept: the lines FindKeptMembers gives for its
    // text, each declaration's tag line and its own line, so rows at either match.
    void NoteKept(const CodeFile& file, const std::vector<std::int64_t>& lines);

    [[nodiscard]] bool Lists(const ResultRow& row) const;
    [[nodiscard]] const ScopeRules& Rules() const { return rules_; }
    // Whether rows of that Type are listed at all: every kind, unless the rules choose some.
    [[nodiscard]] bool ListsKind(std::string_view type) const;
    // The first rule that hides a row of a kind listed, in the order Lists tries them.
    [[nodiscard]] Hiding HidingOf(const ResultRow& row) const;

    // "exclude pattern \"X\" matches no file" and the same for report-exclude, for each
    // pattern that matches none of the code files and manifests found.
    [[nodiscard]] std::vector<std::string> UnmatchedPathPatterns(
        std::span<const CodeFile> files, std::span<const CodeFile> manifests) const;
    // "ignore pattern \"X\" matches no unused member" for each that has hidden no row yet.
    [[nodiscard]] std::vector<std::string> UnusedIgnorePatterns() const;

private:
    ScopeRules rules_;
    std::vector<PathGlob> exclude_;
    std::vector<PathGlob> reportExclude_;
    std::vector<NameGlob> ignore_;
    bool retainPublic_;
    bool retainProtected_;
    std::map<std::string, std::set<std::int64_t>, std::less<>> kept_;  // lines by path
    mutable std::vector<bool> ignoreHid_;  // per ignore pattern, noted by HidingOf
};

// Passes everything on to the observer but the rows the scope does not list.
class ScopedObserver final : public RunObserver {
public:
    ScopedObserver(RunObserver& observer, const ScopeFilter& scope)
        : observer_(observer), scope_(scope) {}

    void SetStatus(std::string_view text) override { observer_.SetStatus(text); }
    void SetProgress(double value) override { observer_.SetProgress(value); }
    [[nodiscard]] bool Yield() override { return observer_.Yield(); }
    void AddResultRow(const ResultRow& row) override {
        // Asked first even for a kind not chosen, so that an ignore pattern that matches such a
        // row does not read as matching nothing.
        const Hiding hiding = scope_.HidingOf(row);
        if (!scope_.ListsKind(row.Type)) {
            ++hidden_.Scope;
        } else if (hiding.Rule == HideRule::None) {
            observer_.AddResultRow(row);
        } else {
            hidden_.Count(hiding.Rule);
        }
    }
    void ShowMessage(std::string_view text) override { observer_.ShowMessage(text); }

    [[nodiscard]] const HiddenCounts& Hidden() const { return hidden_; }

private:
    RunObserver& observer_;
    const ScopeFilter& scope_;
    HiddenCounts hidden_;
};

}  // namespace sweepwell
