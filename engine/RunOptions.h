#pragma once

namespace sweepwell {

enum class AnalysisMode { Classic, Precise };

// How the classic analysis counts its text patterns; both give the same answers.
enum class SearchEngine { Indexed, Reference };

struct RunOptions {
    AnalysisMode Mode = AnalysisMode::Classic;
    SearchEngine Engine = SearchEngine::Indexed;
};

}  // namespace sweepwell
