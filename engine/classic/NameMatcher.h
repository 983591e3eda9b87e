#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sweepwell::classic {

// Finds occurrences of a fixed set of byte strings in one pass over a text (an Aho–Corasick
// automaton). Occurrences may overlap and may nest inside one another; nested names can occur
// far more often than the text has bytes, so a pass reports only the occurrences its caller
// admits by the byte that follows them.
//
// Layout, chosen for one fast pass over a large text: bytes that occur in no name form one
// class that always leads back to the root, so most punctuation and blanks cost one test; the
// states of the first two levels have full transition rows; deeper states keep their few children
// in one flat array and fall back along failure links. Deeper states are numbered in depth-first
// order, so a state's first child is the next state and walking along a name reads neighbouring
// memory.
class NameMatcher {
public:
    // names must be distinct and non-empty; a name's index in names is its id.
    explicit NameMatcher(std::span<const std::string_view> names);

    // One pass over text. Calls onMatch(id, start) for every occurrence of a name that is
    // followed by a byte b with followers[b] set (an occurrence at the very end of the text is
    // followed by none), ordered by the position where the occurrence ends; start is the byte
    // position where it begins. Returns, by id, whether the name occurs anywhere in the text.
    // Occurrences that no follower admits cost no more than the pass's step over their last
    // byte, however many names nest there.
    template <typename OnMatch>
    std::vector<bool> Scan(std::string_view text, const std::array<bool, 256>& followers,
                           OnMatch&& onMatch) const;

    // Calls onMatch(id, start) for every name that begins at text[start], shortest first.
    template <typename OnMatch>
    void MatchAt(std::string_view text, std::size_t start, OnMatch&& onMatch) const;

    // Calls onMatch(id, start) for every occurrence of a name in text, ordered by the position
    // where it ends; for a short text, such as one word.
    template <typename OnMatch>
    void MatchAll(std::string_view text, OnMatch&& onMatch) const;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::uint16_t kNoClass = UINT16_MAX;

    // What one pass needs of a state, in one place.
    struct State {
        std::uint32_t Fail = 0;
        std::uint32_t Output = kNone;     // the first state ending a name on the failure chain
        std::uint32_t OtherChildren = 0;  // children after the first, in childClass_/childState_
        std::uint16_t OtherCount = 0;
        std::uint16_t FirstClass = kNoClass;  // the first child is always the next state
    };

    // What a state with an output reports, in one record: its name, that name's length and the
    // next state on its failure chain that ends a name.
    struct Ending {
        std::uint32_t Name = kNone;
        std::uint32_t Length = 0;
        std::uint32_t Next = kNone;
    };

    std::array<std::uint16_t, 256> classOf_{};  // class 0: the byte occurs in no name
    std::uint32_t classCount_ = 1;
    std::uint32_t denseCount_ = 0;     // states [0, denseCount_) have full rows
    std::vector<std::uint32_t> rows_;  // denseCount_ x classCount_ next states
    std::vector<State> states_;
    std::vector<std::uint16_t> childClass_;
    std::vector<std::uint32_t> childState_;
    std::vector<std::uint32_t> nameOf_;  // the name a state ends, or kNone
    std::vector<std::uint32_t> nameLength_;
    std::vector<Ending> endings_;  // by state; only states that end a name are filled
    // One bit per state: whether it has an output. Small enough to stay in cache, so the pass
    // looks at a state's record only when a name ends there.
    std::vector<std::uint64_t> hasOutput_;

    // By name: whether it ends at one of the states set in states (a bitset like hasOutput_), or
    // at a state on their failure chains.
    [[nodiscard]] std::vector<bool> NamesEndingAt(std::span<const std::uint64_t> states) const;

    [[nodiscard]] bool HasOutput(std::uint32_t state) const {
        return ((hasOutput_[state >> 6] >> (state & 63)) & 1) != 0;
    }

    // The state after state on a byte of class cls, along failure links where needed.
    [[nodiscard]] std::uint32_t Next(std::uint32_t state, std::uint16_t cls) const {
        for (;;) {
            if (state < denseCount_) {
                return rows_[static_cast<std::size_t>(state) * classCount_ + cls];
            }
            const State& s = states_[state];
            if (s.FirstClass == cls) {
                return state + 1;
            }
            const std::uint32_t child = OtherChild(s, cls);
            if (child != kNone) {
                return child;
            }
            state = s.Fail;
        }
    }

    // The trie child of state on class cls, or kNone: no failure links.
    [[nodiscard]] std::uint32_t Child(std::uint32_t state, std::uint16_t cls) const {
        const State& s = states_[state];
        if (s.FirstClass == cls) {
            return childState_[s.OtherChildren - 1];
        }
        return OtherChild(s, cls);
    }

    [[nodiscard]] std::uint32_t OtherChild(const State& s, std::uint16_t cls) const {
        for (std::uint32_t j = s.OtherChildren; j < s.OtherChildren + s.OtherCount; ++j) {
            if (childClass_[j] == cls) {
                return childState_[j];
            }
        }
        return kNone;
    }
};

template <typename OnMatch>
std::vector<bool> NameMatcher::Scan(std::string_view text, const std::array<bool, 256>& followers,
                                    OnMatch&& onMatch) const {
    // The states reached that end a name, one bit each beside their bit in hasOutput_.
    std::vector<std::uint64_t> reached(hasOutput_.size(), 0);
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint16_t cls = classOf_[static_cast<std::uint8_t>(text[i])];
        if (cls == 0) {
            state = 0;  // no name holds this byte: nothing can match across it
            continue;
        }
        state = Next(state, cls);
        if (!HasOutput(state)) {
            continue;
        }
        reached[state >> 6] |= std::uint64_t{1} << (state & 63);
        if (i + 1 == text.size() || !followers[static_cast<std::uint8_t>(text[i + 1])]) {
            continue;
        }
        for (std::uint32_t t = states_[state].Output; t != kNone; t = endings_[t].Next) {
            const Ending& ending = endings_[t];
            onMatch(ending.Name, i + 1 - ending.Length);
        }
    }
    return NamesEndingAt(reached);
}

template <typename OnMatch>
void NameMatcher::MatchAll(std::string_view text, OnMatch&& onMatch) const {
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint16_t cls = classOf_[static_cast<std::uint8_t>(text[i])];
        if (cls == 0) {
            state = 0;
            continue;
        }
        state = Next(state, cls);
        if (!HasOutput(state)) {
            continue;
        }
        for (std::uint32_t t = states_[state].Output; t != kNone; t = endings_[t].Next) {
            const Ending& ending = endings_[t];
            onMatch(ending.Name, i + 1 - ending.Length);
        }
    }
}

template <typename OnMatch>
void NameMatcher::MatchAt(std::string_view text, std::size_t start, OnMatch&& onMatch) const {
    std::uint32_t state = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const std::uint16_t cls = classOf_[static_cast<std::uint8_t>(text[i])];
        if (cls == 0) {
            return;
        }
        state = Child(state, cls);
        if (state == kNone) {
            return;
        }
        if (nameOf_[state] != kNone) {
            onMatch(nameOf_[state], start);
        }
    }
}

}  // namespace sweepwell::classic
