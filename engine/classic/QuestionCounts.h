#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "QuestionSet.h"

namespace sweepwell::classic {

// The answers to every question of a QuestionSet about names that occur too often to hold their
// positions, counted as their occurrences come from the pass over the text. Counts are
// non-overlapping, as a plain scan counts them; each name's occurrences must come in order.
class QuestionCounts {
public:
    // questions must outlive this object.
    explicit QuestionCounts(const QuestionSet& questions);

    // Makes room for one more name; gives its row.
    std::uint32_t AddName();

    // An occurrence of the name in row, length bytes at text[start], followed by one of the
    // questions' Followers: counted for the questions with a suffix.
    void AddFollowed(std::string_view text, std::uint32_t row, std::size_t start,
                     std::size_t length);
    // An occurrence right after one of the questions' Anchors: counted for the questions
    // without a suffix.
    void AddAnchored(std::string_view text, std::uint32_t row, std::size_t start,
                     std::size_t length);

    [[nodiscard]] std::size_t PairCount() const { return pairCount_; }

    // Occurrences of questions.Pairs[pair] around the name in row.
    [[nodiscard]] std::int64_t Count(std::uint32_t row, std::size_t pair) const {
        return counts_[row * pairCount_ + pair];
    }

private:
    // Questions are grouped by the byte their prefix ends with (kNoByte for none) and the byte
    // their suffix begins with; those without a suffix form one group per prefix byte after.
    static constexpr std::size_t kNoByte = 256;
    static constexpr std::size_t kAnchoredGroups = (kNoByte + 1) * 256;

    void Add(std::string_view text, std::uint32_t row, std::size_t start, std::size_t length,
             std::size_t group);

    const QuestionSet& questions_;
    std::size_t pairCount_;
    std::vector<std::uint32_t>
        groupBegin_;  // the pairs of group g: groupPairs_[begin[g], begin[g + 1])
    std::vector<std::uint32_t> groupPairs_;
    std::vector<std::uint32_t> counts_;  // by row, then pair
    // Where the next counted occurrence may begin, by row and pair: one that overlaps the last
    // counted one does not count.
    std::vector<std::uint32_t> free_;
};

}  // namespace sweepwell::classic
