#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CodeItem.h"
#include "run/Analysis.h"
#include "run/RunOptions.h"

namespace sweepwell::classic {

// Why the classic analysis lists a row: it matches text, so the reason is the same for each.
inline constexpr std::string_view kClassicReason =
    "the project's text shows no pattern of use of its name; the classic analysis matches text "
    "patterns, not references, so check it before deleting";

// The classic analysis: declarations read from the "#tag" lines, every file's text lower-cased
// and kept as one piece of the search text (the pieces read as if joined by CR LF), and each
// item judged by counting text patterns of use against patterns of declaration in it.
class ClassicAnalysis final : public Analysis {
public:
    // workers: threads that share the index's pass over the text; 0: one per core.
    ClassicAnalysis(SearchEngine engine, std::size_t workers);

    // The file's declarations, and its text lower-cased in place and kept for the search.
    [[nodiscard]] std::unique_ptr<FileFacts> Examine(
        const CodeFile& file, std::string text,
        std::span<const std::int64_t> keptLines) const override;
    void Add(CodeFile file, std::unique_ptr<FileFacts> facts) override;
    [[nodiscard]] RunEnd Finish(RunObserver& observer) override;

private:
    SearchEngine engine_;
    std::size_t workers_;
    // Deques: nothing is copied as they grow, and the items view their file's name here.
    std::deque<CodeFile> files_;
    std::deque<CodeItem> methods_;
    std::deque<CodeItem> properties_;
    // Which file declared each item, for the rows' paths.
    std::vector<std::size_t> methodFile_;
    std::vector<std::size_t> propertyFile_;
    // Each file's lower-cased text: the search text is these, joined by CR LF.
    std::vector<std::string> texts_;
};

}  // namespace sweepwell::classic
