#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Glob.h"
#include "ProjectFiles.h"
#include "RunObserver.h"
#include "ScopeRules.h"

namespace sweepwell {

// A run's scope at work: which files it skips, and which rows it lists. A row is not listed
// when its file is report-excluded, its access is retained, its name is ignored, or its member
// is marked to be kept in the code (see FindKeptMembers). Filtering only hides rows: a member
// that is not listed still uses what its code uses, and keeps nothing else alive.
class ScopeFilter {
public:
    // Throws std::invalid_argument naming a pattern that is not valid.
    explicit ScopeFilter(const ScopeRules& rules);

    // Whether the file is not to be read at all.
    [[nodiscard]] bool Excludes(std::string_view relativePath) const;

    // Notes the members a file marks to be kept: the tag lines FindKeptMembers gives for its text.
    void NoteKept(const CodeFile& file, const std::vector<std::int64_t>& tagLines);

    [[nodiscard]] bool Lists(const ResultRow& row) const;
    // Whether the row's member is marked to be kept in the code.
    [[nodiscard]] bool KeptByMarker(const ResultRow& row) const;

private:
    std::vector<PathGlob> exclude_;
    std::vector<PathGlob> reportExclude_;
    std::vector<NameGlob> ignore_;
    bool retainPublic_;
    bool retainProtected_;
    std::map<std::string, std::set<std::int64_t>, std::less<>> kept_;  // tag lines by path
};

// The rows a run's scope kept from its front end: by its keep markers, or by its other rules.
struct HiddenRows {
    std::size_t ByKeepMarkers = 0;
    std::size_t ByRules = 0;
};

// Passes everything on to the observer but the rows the scope does not list, which it counts.
class ScopedObserver final : public RunObserver {
public:
    ScopedObserver(RunObserver& observer, const ScopeFilter& scope)
        : observer_(observer), scope_(scope) {}

    void SetStatus(std::string_view text) override { observer_.SetStatus(text); }
    void SetProgress(double value) override { observer_.SetProgress(value); }
    [[nodiscard]] bool Yield() override { return observer_.Yield(); }
    void AddResultRow(const ResultRow& row) override {
        if (scope_.Lists(row)) {
            observer_.AddResultRow(row);
        } else if (scope_.KeptByMarker(row)) {
            ++hidden_.ByKeepMarkers;
        } else {
            ++hidden_.ByRules;
        }
    }
    void ShowMessage(std::string_view text) override { observer_.ShowMessage(text); }

    [[nodiscard]] HiddenRows Hidden() const { return hidden_; }

private:
    RunObserver& observer_;
    const ScopeFilter& scope_;
    HiddenRows hidden_;
};

}  // namespace sweepwell
