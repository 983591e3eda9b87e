/*
 * Decides which files a run skips and which result rows it shows. The constructor compiles the
 * patterns once; Excludes tests a path against them, and Lists combines access, keep markers,
 * report exclusions and ignored names. NoteKept must have run for a file before its rows reach
 * Lists, or its markers have no effect.
 */
#include "ScopeFilter.h"

#include <algorithm>
#include <stdexcept>

namespace sweepwell {
namespace {

// problemOf returns an empty text for a valid pattern. The first invalid one throws, so no filter
// is built from part of the rules.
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
    // The view points into row and must not outlive it. Without a container, "Main.xojo_code"
    // gives "Main"; a name with no dot is used whole.
    if (!row.Container.empty()) {
        return row.Container;
    }
    const std::string_view file = row.File;
    return file.substr(0, file.rfind('.'));
}

}  // namespace

ScopeFilter::ScopeFilter(const ScopeRules& rules)
    : exclude_(Compile<PathGlob>(rules.Exclude, PathGlobProblem)),
      reportExclude_(Compile<PathGlob>(rules.ReportExclude, PathGlobProblem)),
      ignore_(Compile<NameGlob>(rules.Ignore, NameGlobProblem)),
      retainPublic_(rules.RetainPublic),
      retainProtected_(rules.RetainProtected) {}

bool ScopeFilter::Excludes(std::string_view relativePath) const {
    return AnyMatches(exclude_, relativePath);
}

void ScopeFilter::NoteKept(const CodeFile& file, const std::vector<std::int64_t>& tagLines) {
    if (!tagLines.empty()) {
        // Lines add up over repeated calls for one file, and duplicates collapse in the set.
        kept_[file.RelativePath].insert(tagLines.begin(), tagLines.end());
    }
}

bool ScopeFilter::Lists(const ResultRow& row) const {
    if ((retainPublic_ && row.Access == "Public") ||
        (retainProtected_ && row.Access == "Protected")) {
        return false;
    }
    if (KeptByMarker(row)) {
        return false;
    }
    if (AnyMatches(reportExclude_, row.Path)) {
        return false;
    }
    const std::string_view container = ContainerOf(row);
    return std::ranges::none_of(
        ignore_, [&](const NameGlob& glob) { return glob.Matches(container, row.Name); });
}

bool ScopeFilter::KeptByMarker(const ResultRow& row) const {
    // Path and line must both match exactly what NoteKept stored, so row.Line has to be the
    // member's tag line.
    const auto kept = kept_.find(row.Path);
    return kept != kept_.end() && kept->second.contains(row.Line);
}

}  // namespace sweepwell
