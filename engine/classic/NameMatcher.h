#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sweepwell::classic {

// Finds every occurrence of every one of a fixed set of byte strings in one pass over a text
// (an Aho–Corasick automaton). Occurrences may overlap and may nest inside one another.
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

    // Calls onMatch(id, start) for every occurrence of every name, ordered by the position where
    // the occurrence ends. start is the byte position where it begins.
    template <typename OnMatch>
    void Scan(std::string_view text, OnMatch&& onMatch) const;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::uint16_t kNoClass = UINT16_MAX;

    // What one pass needs of a state, in one place.
    struct State {
        std::uint32_t fail = 0;
        std::uint32_t output = kNone;     // the first state ending a name on the failure chain
        std::uint32_t otherChildren = 0;  // children after the first, in childClass_/childState_
        std::uint16_t otherCount = 0;
        std::uint16_t firstClass = kNoClass;  // the first child is always the next state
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
    // What a state with an output reports, in one record: its name, that name's length and the
    // next state on its failure chain that ends a name.
    struct Ending {
        std::uint32_t name = kNone;
        std::uint32_t length = 0;
        std::uint32_t next = kNone;
    };
    std::vector<Ending> endings_;  // by state; only states that end a name are filled
    // One bit per state: whether it has an output. Small enough to stay in cache, so the pass
    // looks at a state's record only when a name ends there.
    std::vector<std::uint64_t> hasOutput_;

    [[nodiscard]] bool HasOutput(std::uint32_t state) const {
        return ((hasOutput_[state >> 6] >> (state & 63)) & 1) != 0;
    }

    [[nodiscard]] std::uint32_t Next(std::uint32_t state, std::uint16_t cls) const {
        for (;;) {
            if (state < denseCount_) {
                return rows_[static_cast<std::size_t>(state) * classCount_ + cls];
            }
            const State& s = states_[state];
            if (s.firstClass == cls) {
                return state + 1;
            }
            for (std::uint32_t j = s.otherChildren; j < s.otherChildren + s.otherCount; ++j) {
                if (childClass_[j] == cls) {
                    return childState_[j];
                }
            }
            state = s.fail;
        }
    }
};

template <typename OnMatch>
void NameMatcher::Scan(std::string_view text, OnMatch&& onMatch) const {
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
        for (std::uint32_t t = states_[state].output; t != kNone; t = endings_[t].next) {
            const Ending& ending = endings_[t];
            onMatch(ending.name, i + 1 - ending.length);
        }
    }
}

}  // namespace sweepwell::classic
