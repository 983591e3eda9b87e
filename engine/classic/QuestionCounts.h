#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QuestionSet.h"

namespace sweepwell::classic {

// The answers to every question of a QuestionSet about names that occur too often to hold their
// positions, counted as their occurrences come. Counts are non-overlapping, as a plain scan
// counts them; each name's occurrences must come in order.
class QuestionCounts {
public:
    // questions must outlive this object.
    explicit QuestionCounts(const QuestionSet& questions);

    // Makes room for one more name; gives its row.
    std::uint32_t AddName();

    // An occurrence of the name in row, length bytes at position start of the text, that
    // answers the pairs (QuestionSet::Answered).
    void Add(std::uint32_t row, std::size_t start, std::size_t length, const PairSet& pairs);

    [[nodiscard]] std::size_t PairCount() const { return pairCount_; }

    // Occurrences of questions.Pairs[pair] around the name in row.
    [[nodiscard]] std::int64_t Count(std::uint32_t row, std::size_t pair) const {
        return counts_[row * pairCount_ + pair];
    }

private:
    const QuestionSet& questions_;
    std::size_t pairCount_;
    std::vector<std::uint32_t> counts_;  // by row, then pair
    // Where the next counted occurrence may begin, by row and pair: one that overlaps the last
    // counted one does not count.
    std::vector<std::uint32_t> free_;
};

}  // namespace sweepwell::classic
