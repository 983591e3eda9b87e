/*
 * Compiles a run's glob patterns once, then answers which files to skip and which rule, if any,
 * hides a row. The constructor throws on the first bad pattern, so matching works only with globs
 * that passed their check. Lines marked to be kept arrive through NoteKept, which has to run
 * before the rows of that file are judged. HidingOf records which ignore patterns hid a row, and
 * UnusedIgnorePatterns reads that record, so ask for it after the rows have gone through.
 */
#include "scope/ScopeFilter.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace sweepwell {
namespace {

// The globs keep the order and number of the patterns, so one index finds both a glob and its text
// in rules_. HidingOf and UnmatchedPathPatterns depend on that.
template <typename Glob>
std::vector<Glob> Compile(const std::vector<std::string>& patterns,
                          std::string (*problemOf)(std::string_view)) {
    std::vector<Glob> globs;
    globs.reserve(patterns.size());
    for (const std::string& pattern : patterns) {
        if (const std::string problem = problemOf(pattern); !problem.empty()) {
            throw std::invalid_argument("bad pattern '" + pattern + "': " + problem);
        }
        globs.emplace_back(pattern);
    }
    return globs;
}

bool AnyMatches(const std::vector<PathGlob>& globs, std::string_view path) {
    return std::ranges::any_of(globs, [&](const PathGlob& glob) { return glob.Matches(path); });
}

// The container a row names: the analysis's, else the file's name without its extension,
// which is what the Xojo IDE names a file after.
std::string_view ContainerOf(const ResultRow& row) {
    if (!row.Container.empty()) {
        return row.Container;
    }
    // Only the last extension goes: "A.B.txt" gives "A.B". Without a dot rfind returns npos and
    // the whole name stays. The result is a view, so it must not outlive the row's text.
    const std::string_view file = row.File;
    return file.substr(0, file.rfind('.'));
}

}  // namespace

void HiddenCounts::Count(HideRule rule) {
    switch (rule) {
        case HideRule::None:
            break;
        case HideRule::RetainPublic:
            ++RetainPublic;
            break;
        case HideRule::RetainProtected:
            ++RetainProtected;
            break;
        case HideRule::KeepMarker:
            ++KeepMarkers;
            break;
        // Both share the Scope count, to which ScopedObserver also adds rows of kinds not chosen.
        case HideRule::ReportExclude:
        case HideRule::Ignore:
            ++Scope;
            break;
    }
}

std::string HiddenRowsText(const HiddenCounts& hidden) {
    const std::pair<std::size_t, std::string_view> parts[] = {
        {hidden.Scope, "by the scope (report-exclude, ignore, kinds)"},
        {hidden.KeepMarkers, "by keep markers"},
        {hidden.RetainPublic, "by retain-public"},
        {hidden.RetainProtected, "by retain-protected"},
        {hidden.Baseline, "by the baseline"},
    };
    std::string text;
    for (const auto& [count, what] : parts) {
        if (count > 0) {
            // The first count above zero brings the opening words, later ones a comma. With 1 keep
            // marker and 4 baseline rows the text is "Not listed: 1 by keep markers, 4 by the
            // baseline."
            text += text.empty() ? "Not listed: " : ", ";
            text += std::to_string(count) + " " + std::string(what);
        }
    }
    return text.empty() ? text : text + ".";
}

ScopeFilter::ScopeFilter(const ScopeRules& rules)
    : rules_(rules),
      exclude_(Compile<PathGlob>(rules.Exclude, PathGlobProblem)),
      reportExclude_(Compile<PathGlob>(rules.ReportExclude, PathGlobProblem)),
      ignore_(Compile<NameGlob>(rules.Ignore, NameGlobProblem)),
      retainPublic_(rules.RetainPublic),
      retainProtected_(rules.RetainProtected),
      ignoreHid_(rules.Ignore.size(), false) {}

bool ScopeFilter::Excludes(std::string_view relativePath) const {
    return AnyMatches(exclude_, relativePath);
}

void ScopeFilter::NoteKept(const CodeFile& file, const std::vector<std::int64_t>& lines) {
    // Without this check operator[] would create an empty entry for a file that marks nothing.
    // Repeated calls for one path add to its set.
    if (!lines.empty()) {
        kept_[file.RelativePath].insert(lines.begin(), lines.end());
    }
}

// A kind not chosen ends the test before HidingOf runs, so such a row marks no ignore pattern
// here.
bool ScopeFilter::Lists(const ResultRow& row) const {
    return ListsKind(row.Type) && HidingOf(row).Rule == HideRule::None;
}

bool ScopeFilter::ListsKind(std::string_view type) const {
    if (rules_.Kinds.empty()) {
        return true;
    }
    const std::optional<RowKind> kind = RowKindNamed(type);
    // Once kinds are chosen, a type that names no known kind is not listed.
    return kind && std::ranges::find(rules_.Kinds, *kind) != rules_.Kinds.end();
}

// The first match wins, so a row that is both retained as Public and ignored counts under
// retain-public and leaves the ignore pattern unmarked. Though const, this writes ignoreHid_, so
// concurrent calls on one filter need a lock.
Hiding ScopeFilter::HidingOf(const ResultRow& row) const {
    if (retainPublic_ && row.Access == "Public") {
        return {HideRule::RetainPublic, {}};
    }
    if (retainProtected_ && row.Access == "Protected") {
        return {HideRule::RetainProtected, {}};
    }
    if (const auto kept = kept_.find(row.Path);
        kept != kept_.end() && kept->second.contains(row.Line)) {
        return {HideRule::KeepMarker, {}};
    }
    for (std::size_t k = 0; k < reportExclude_.size(); ++k) {
        if (reportExclude_[k].Matches(row.Path)) {
            return {HideRule::ReportExclude, rules_.ReportExclude[k]};
        }
    }
    const std::string_view container = ContainerOf(row);
    for (std::size_t k = 0; k < ignore_.size(); ++k) {
        if (ignore_[k].Matches(container, row.Name)) {
            // The loop ends here, so a later pattern is marked only by a row that no earlier one
            // hid.
            ignoreHid_[k] = true;
            return {HideRule::Ignore, rules_.Ignore[k]};
        }
    }
    return {};
}

std::vector<std::string> ScopeFilter::UnmatchedPathPatterns(
    std::span<const CodeFile> files, std::span<const CodeFile> manifests) const {
    std::vector<std::string> warnings;
    const auto check = [&](const std::vector<PathGlob>& globs,
                           const std::vector<std::string>& texts, std::string_view what) {
        for (std::size_t k = 0; k < globs.size(); ++k) {
            const auto matches = [&](const CodeFile& file) {
                return globs[k].Matches(file.RelativePath);
            };
            // A match in either list is enough. The lists must still hold the excluded files, or a
            // working exclude pattern would be reported.
            if (std::ranges::none_of(files, matches) && std::ranges::none_of(manifests, matches)) {
                warnings.push_back(std::string(what) + " pattern \"" + texts[k] +
                                   "\" matches no file");
            }
        }
    };
    check(exclude_, rules_.Exclude, "exclude");
    check(reportExclude_, rules_.ReportExclude, "report-exclude");
    return warnings;
}

std::vector<std::string> ScopeFilter::UnusedIgnorePatterns() const {
    std::vector<std::string> warnings;
    for (std::size_t k = 0; k < rules_.Ignore.size(); ++k) {
        if (!ignoreHid_[k]) {
            warnings.push_back("ignore pattern \"" + rules_.Ignore[k] +
                               "\" matches no unused member");
        }
    }
    return warnings;
}

}  // namespace sweepwell
