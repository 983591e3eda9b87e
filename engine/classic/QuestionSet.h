#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "UsagePatterns.h"

namespace sweepwell::classic {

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
};

// The questions of UsagePatterns.h.
[[nodiscard]] const QuestionSet& RunQuestions();

// Where names can follow an anchor: the position right after each occurrence of each anchor,
// ascending and distinct. One search through text per anchor.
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
