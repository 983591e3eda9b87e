#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "UsagePatterns.h"

namespace sweepwell::classic {

// A set of question pairs, by their numbers in a QuestionSet.
class PairSet {
public:
    static constexpr std::size_t kMaxPairs = 128;

    void Add(std::size_t pair) { words_[pair >> 6] |= std::uint64_t{1} << (pair & 63); }
    [[nodiscard]] bool Empty() const { return (words_[0] | words_[1]) == 0; }
    // Calls f(pair) for every pair in the set, in ascending order.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
                f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            }
        }
    }

private:
    std::array<std::uint64_t, 2> words_{};
};

// The questions the ignore rules and the usage tests ask about a name, as an index sees them:
// which occurrences of the name can answer them. An occurrence followed by none of the
// Followers, and not starting right after an anchor, answers no question but whether the name
// occurs at all.
struct QuestionSet {
    // Every prefix and suffix pair asked, but the bare name; a pair's index is its number.
    std::vector<Affixes> Pairs;
    // The first bytes of the pairs' suffixes.
    std::array<bool, 256> Followers{};
    // The prefixes asked without a suffix, less those that end with another one (the name
    // follows "weakaddressof " where it follows "addressof ").
    std::vector<std::string_view> Anchors;
    // For FindAnchorEnds, made once: the window (the shortest anchor's length, at most 255) and
    // by each pair of bytes how far the window may move when it ends with them.
    std::size_t AnchorWindow = 0;
    std::vector<std::uint8_t> AnchorShift;

    // The pairs grouped by the byte their prefix ends with (kNoByte for none) and the byte their
    // suffix begins with; those without a suffix form one group per prefix byte, after the
    // others. Group g holds GroupPairs[GroupBegin[g], GroupBegin[g + 1]).
    static constexpr std::size_t kNoByte = 256;
    static constexpr std::size_t kAnchoredGroups = (kNoByte + 1) * 256;
    std::vector<std::uint32_t> GroupBegin;
    std::vector<std::uint32_t> GroupPairs;

    // The number of the pair (lower-cased), or Pairs.size() when no question asks it.
    [[nodiscard]] std::size_t PairNumber(std::string_view prefix, std::string_view suffix) const;

    // The pairs that the occurrence of a name, length bytes at text[start], answers: those with
    // a suffix when followed is true (it is followed by one of the Followers), those without one
    // when anchored is true (it starts right after an anchor). start + length must not pass the
    // end of text.
    [[nodiscard]] PairSet Answered(std::string_view text, std::size_t start, std::size_t length,
                                   bool followed, bool anchored) const;
};

// The questions of UsagePatterns.h.
[[nodiscard]] const QuestionSet& RunQuestions();

// Where names can follow an anchor: the position right after each occurrence of each anchor,
// ascending and distinct. One search through text for all anchors.
[[nodiscard]] std::vector<std::size_t> FindAnchorEnds(std::string_view text,
                                                      const QuestionSet& questions);

// Whether the pair's prefix ends right before text[start] and its suffix begins right after the
// length bytes from there; start + length must not pass the end of text.
[[nodiscard]] inline bool Surrounds(std::string_view text, std::size_t start, std::size_t length,
                                    const Affixes& pair) {
    if (start < pair.Prefix.size() || text.size() - start - length < pair.Suffix.size()) {
        return false;
    }
    // Affixes are a few bytes long and mostly differ in their first byte: a plain loop beats a
    // call.
    const char* at = text.data() + start - pair.Prefix.size();
    for (const char c : pair.Prefix) {
        if (*at++ != c) {
            return false;
        }
    }
    at += length;
    for (const char c : pair.Suffix) {
        if (*at++ != c) {
            return false;
        }
    }
    return true;
}

}  // namespace sweepwell::classic
