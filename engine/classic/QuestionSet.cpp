/*
 * Collects the affix pairs of the pattern tables once and arranges them for fast lookup.
 * MakeRunQuestions numbers the distinct pairs, groups them by the bytes next to the name and
 * prepares the anchors' shift table. PairNumber and Answered then compare just the pairs of the
 * groups that fit, while FindAnchorEnds uses the shifts to skip through the text. GroupOf must put
 * a pair where Answered looks for it, so the two have to change together.
 */
#include "QuestionSet.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace sweepwell::classic {
namespace {

bool SamePair(const Affixes& a, const Affixes& b) {
    return a.Prefix == b.Prefix && a.Suffix == b.Suffix;
}

// The casts keep bytes above 127 from giving a negative index. For "." and "(" the group is 46 *
// 256 + 40 = 11816; without a prefix it is 256 * 256 + 40 = 65576, beyond every group that has a
// real byte before the name.
std::size_t ByteGroup(std::string_view prefix, char suffixFirst) {
    const std::size_t before =
        prefix.empty() ? QuestionSet::kNoByte : static_cast<unsigned char>(prefix.back());
    return before * 256 + static_cast<unsigned char>(suffixFirst);
}

// A pair's group: see QuestionSet::GroupBegin. A pair without a suffix always has a prefix.
std::size_t GroupOf(const Affixes& pair) {
    if (pair.Suffix.empty()) {
        return QuestionSet::kAnchoredGroups + static_cast<unsigned char>(pair.Prefix.back());
    }
    return ByteGroup(pair.Prefix, pair.Suffix.front());
}

std::size_t PairOf(char first, char second) {
    return static_cast<std::size_t>(static_cast<unsigned char>(first)) << 8 |
           static_cast<unsigned char>(second);
}

// One pass for all anchors (Wu and Manber's search): a window as long as the shortest anchor
// moves along the text by as much as the pair of bytes at its end allows; only where that pair
// ends some anchor's first window-length bytes are the anchors compared.
void MakeAnchorShifts(QuestionSet& questions) {
    const std::span<const std::string_view> anchors = questions.Anchors;
    if (anchors.empty()) {
        return;
    }
    constexpr std::size_t kLongestWindow = UINT8_MAX;
    // Capped at 255 so that every shift, at most window - 1, fits the table's bytes. It is at
    // least 1, since no anchor is empty.
    const std::size_t window = std::min(
        kLongestWindow, std::min_element(anchors.begin(), anchors.end(), [](auto a, auto b) {
                            return a.size() < b.size();
                        })->size());
    // The last byte of a pair found in no anchor's window may still begin an anchor, so the
    // furthest move is window - 1, not window.
    std::vector<std::uint8_t> shift(std::size_t{1} << 16,
                                    static_cast<std::uint8_t>(window < 2 ? 0 : window - 1));
    for (const std::string_view anchor : anchors) {
        for (std::size_t q = 1; q < window; ++q) {
            // The smallest distance wins, or a match could be jumped over. With a window of 6,
            // "super." gives "su" 4, "er" 1 and "r." 0, which means compare here.
            std::uint8_t& s = shift[PairOf(anchor[q - 1], anchor[q])];
            s = std::min(s, static_cast<std::uint8_t>(window - 1 - q));
        }
    }
    questions.AnchorWindow = window;
    questions.AnchorShift = std::move(shift);
}

QuestionSet MakeRunQuestions() {
    std::vector<Affixes> all(kSinglePatterns.begin(), kSinglePatterns.end());
    for (const std::span<const Affixes> table : kPatternTables) {
        all.insert(all.end(), table.begin(), table.end());
    }
    QuestionSet questions;
    std::vector<std::string_view> bare;  // prefixes asked without a suffix
    for (const Affixes& pair : all) {
        if ((pair.Prefix.empty() && pair.Suffix.empty()) ||
            std::any_of(questions.Pairs.begin(), questions.Pairs.end(),
                        [&](const Affixes& known) { return SamePair(known, pair); })) {
            continue;
        }
        questions.Pairs.push_back(pair);
        if (!pair.Suffix.empty()) {
            questions.Followers[static_cast<unsigned char>(pair.Suffix.front())] = true;
        } else {
            bare.push_back(pair.Prefix);
        }
    }
    for (const std::string_view prefix : bare) {  // distinct, as the pairs are
        const bool covered = std::any_of(bare.begin(), bare.end(), [&](std::string_view other) {
            return other != prefix && prefix.ends_with(other);
        });
        if (!covered) {
            questions.Anchors.push_back(prefix);
        }
    }
    MakeAnchorShifts(questions);
    // PairSet keeps two 64-bit words, so adding a pair numbered 128 or above would write past
    // them.
    if (questions.Pairs.size() > PairSet::kMaxPairs) {
        throw std::logic_error("more question pairs than a PairSet holds");
    }

    // A counting sort. Each group's size goes one slot up, so that the running sum leaves every
    // group's start in its own slot: sizes 2, 0, 3 become 0, 2, 2, 5.
    questions.GroupBegin.assign(QuestionSet::kAnchoredGroups + 256 + 1, 0);
    for (const Affixes& pair : questions.Pairs) {
        ++questions.GroupBegin[GroupOf(pair) + 1];
    }
    for (std::size_t g = 1; g < questions.GroupBegin.size(); ++g) {
        questions.GroupBegin[g] += questions.GroupBegin[g - 1];
    }
    questions.GroupPairs.resize(questions.Pairs.size());
    // Write positions advance in a copy, which leaves GroupBegin intact; placing pairs by number
    // keeps each group ascending.
    std::vector<std::uint32_t> fill(questions.GroupBegin.begin(), questions.GroupBegin.end() - 1);
    for (std::uint32_t pair = 0; pair < questions.Pairs.size(); ++pair) {
        questions.GroupPairs[fill[GroupOf(questions.Pairs[pair])]++] = pair;
    }
    return questions;
}

}  // namespace

std::size_t QuestionSet::PairNumber(std::string_view prefix, std::string_view suffix) const {
    if (prefix.empty() && suffix.empty()) {
        return Pairs.size();
    }
    // Both being empty is ruled out above, because GroupOf would call back() on the empty prefix.
    const std::size_t group = GroupOf(Affixes{prefix, suffix});
    for (std::uint32_t k = GroupBegin[group]; k < GroupBegin[group + 1]; ++k) {
        if (SamePair(Pairs[GroupPairs[k]], Affixes{prefix, suffix})) {
            return GroupPairs[k];
        }
    }
    return Pairs.size();
}

PairSet QuestionSet::Answered(std::string_view text, std::size_t start, std::size_t length,
                              bool followed, bool anchored) const {
    PairSet answered;
    const auto check = [&](std::size_t group) {
        for (std::uint32_t k = GroupBegin[group]; k < GroupBegin[group + 1]; ++k) {
            if (Surrounds(text, start, length, Pairs[GroupPairs[k]])) {
                answered.Add(GroupPairs[k]);
            }
        }
    };
    const bool hasBefore = start > 0;
    const std::size_t before = hasBefore ? static_cast<unsigned char>(text[start - 1]) : 0;
    if (followed) {
        // With followed true a byte must exist here, so start + length has to be less than the
        // text's size.
        const std::size_t after = static_cast<unsigned char>(text[start + length]);
        check(kNoByte * 256 + after);
        if (hasBefore) {
            check(before * 256 + after);
        }
    }
    if (anchored && hasBefore) {
        check(kAnchoredGroups + before);
    }
    return answered;
}

const QuestionSet& RunQuestions() {
    static const QuestionSet kQuestions = MakeRunQuestions();
    return kQuestions;
}

std::vector<std::size_t> FindAnchorEnds(std::string_view text, const QuestionSet& questions) {
    std::vector<std::size_t> ends;
    const std::span<const std::string_view> anchors = questions.Anchors;
    if (anchors.empty()) {
        return ends;
    }
    const std::size_t window = questions.AnchorWindow;
    const std::vector<std::uint8_t>& shift = questions.AnchorShift;
    for (std::size_t last = window - 1; last < text.size();) {
        // A one-byte window starts with last at 0, where text[last - 1] would lie before the text.
        const std::size_t s = window < 2 ? 0 : shift[PairOf(text[last - 1], text[last])];
        if (s > 0) {
            last += s;
            continue;
        }
        const std::string_view rest = text.substr(last + 1 - window);
        // A zero shift says only that the last two bytes fit, and an anchor may be longer than the
        // window, so each is compared in full.
        for (const std::string_view anchor : anchors) {
            if (rest.starts_with(anchor)) {
                ends.push_back(last + 1 - window + anchor.size());
            }
        }
        ++last;
    }
    // Hits come in the order anchors begin, so a long one can end after a shorter one found later.
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    return ends;
}

}  // namespace sweepwell::classic
