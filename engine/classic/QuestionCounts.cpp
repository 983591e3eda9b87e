/*
 * Keeps a row of pairCount_ slots per name in two parallel arrays, and counts an occurrence for a
 * pair when its prefix begins no earlier than the last counted one ended.
 */
#include "QuestionCounts.h"

namespace sweepwell::classic {

QuestionCounts::QuestionCounts(const QuestionSet& questions)
    : questions_(questions), pairCount_(questions.Pairs.size()) {}

std::uint32_t QuestionCounts::AddName() {
    const auto row = static_cast<std::uint32_t>(counts_.size() / pairCount_);
    counts_.resize(counts_.size() + pairCount_, 0);
    free_.resize(counts_.size(), 0);
    return row;
}

void QuestionCounts::Add(std::uint32_t row, std::size_t start, std::size_t length,
                         const PairSet& pairs) {
    pairs.ForEach([&](std::size_t pair) {
        const Affixes& affixes = questions_.Pairs[pair];
        const std::size_t slot = row * pairCount_ + pair;
        // In ", foo, foo," the pair ", " and "," first matches at start 2 and sets free_ to 2 + 3
        // + 1 = 6; the second match, at start 7, begins at 5 and is skipped.
        if (start - affixes.Prefix.size() >= free_[slot]) {
            ++counts_[slot];
            free_[slot] = static_cast<std::uint32_t>(start + length + affixes.Suffix.size());
        }
    });
}

}  // namespace sweepwell::classic
