#pragma once

#include <array>
#include <cstddef>

#include "scope/ScopeRules.h"
#include "text/NamedValues.h"

namespace sweepwell {

enum class AnalysisMode { Classic, Precise };

// How the classic analysis counts its text patterns; both give the same answers.
enum class SearchEngine { Indexed, Reference };

inline constexpr std::array<NamedValue<AnalysisMode>, 2> kAnalysisModes{{
    {"precise", AnalysisMode::Precise},
    {"classic", AnalysisMode::Classic},
}};
inline constexpr std::array<NamedValue<SearchEngine>, 2> kSearchEngines{{
    {"indexed", SearchEngine::Indexed},
    {"reference", SearchEngine::Reference},
}};

struct RunOptions {
    AnalysisMode Mode = AnalysisMode::Classic;
    SearchEngine Engine = SearchEngine::Indexed;
    // What the run reads and which of its rows it lists; by default everything.
    ScopeRules Scope{};
    // Threads that read the files and share the analysis's work; 0: one per core.
    std::size_t Workers = 0;
};

}  // namespace sweepwell
