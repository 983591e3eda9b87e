#include "QuestionCounts.h"

namespace sweepwell::classic {

QuestionCounts::QuestionCounts(const QuestionSet& questions)
    : questions_(questions),
      pairCount_(questions.Pairs.size()),
      groupBegin_(kAnchoredGroups + 256 + 1, 0) {
    const auto groupOf = [](const Affixes& pair) {
        const std::size_t before =
            pair.Prefix.empty() ? kNoByte : static_cast<unsigned char>(pair.Prefix.back());
        if (pair.Suffix.empty()) {
            return kAnchoredGroups + before;  // a prefix-only question always has a prefix
        }
        return before * 256 + static_cast<unsigned char>(pair.Suffix.front());
    };
    for (const Affixes& pair : questions.Pairs) {
        ++groupBegin_[groupOf(pair) + 1];
    }
    for (std::size_t g = 1; g < groupBegin_.size(); ++g) {
        groupBegin_[g] += groupBegin_[g - 1];
    }
    groupPairs_.resize(pairCount_);
    std::vector<std::uint32_t> fill(groupBegin_.begin(), groupBegin_.end() - 1);
    for (std::uint32_t pair = 0; pair < pairCount_; ++pair) {
        groupPairs_[fill[groupOf(questions.Pairs[pair])]++] = pair;
    }
}

std::uint32_t QuestionCounts::AddName() {
    const auto row = static_cast<std::uint32_t>(counts_.size() / pairCount_);
    counts_.resize(counts_.size() + pairCount_, 0);
    free_.resize(counts_.size(), 0);
    return row;
}

void QuestionCounts::AddFollowed(std::string_view text, std::uint32_t row, std::size_t start,
                                 std::size_t length) {
    const std::size_t after = static_cast<unsigned char>(text[start + length]);
    Add(text, row, start, length, kNoByte * 256 + after);
    if (start > 0) {
        Add(text, row, start, length, static_cast<unsigned char>(text[start - 1]) * 256 + after);
    }
}

void QuestionCounts::AddAnchored(std::string_view text, std::uint32_t row, std::size_t start,
                                 std::size_t length) {
    if (start > 0) {
        Add(text, row, start, length,
            kAnchoredGroups + static_cast<unsigned char>(text[start - 1]));
    }
}

void QuestionCounts::Add(std::string_view text, std::uint32_t row, std::size_t start,
                         std::size_t length, std::size_t group) {
    for (std::uint32_t k = groupBegin_[group]; k < groupBegin_[group + 1]; ++k) {
        const std::uint32_t pair = groupPairs_[k];
        const Affixes& affixes = questions_.Pairs[pair];
        const std::size_t slot = row * pairCount_ + pair;
        if (Surrounds(text, start, length, affixes) &&
            start - affixes.Prefix.size() >= free_[slot]) {
            ++counts_[slot];
            free_[slot] = static_cast<std::uint32_t>(start + length + affixes.Suffix.size());
        }
    }
}

}  // namespace sweepwell::classic
