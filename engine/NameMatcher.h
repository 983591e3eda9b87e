#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sweepwell {

// Finds every occurrence of every one of a fixed set of byte strings in one pass over a text
// (an Aho–Corasick automaton). Occurrences may overlap and may nest inside one another.
//
// Layout, chosen for one fast pass over a large text: bytes that occur in no name form one
// class that always leads back to the root, so most punctuation and blanks cost one table look-up;
// the root and its children have full transition rows; deeper states keep their few children in
// one flat array and fall back along failure links. States are numbered in depth-first order so
// that walking along one long name touches neighbouring memory.
class NameMatcher {
  public:
    // names must be distinct and non-empty; a name's index in names is its id.
    explicit NameMatcher(std::span<const std::string_view> names);

    // Calls onMatch(id, start) for every occurrence of every name, ordered by the position where
    // the occurrence ends. start is the byte position where it begins.
    template <typename OnMatch>
    void Scan(std::string_view text, OnMatch&& onMatch) const;

    [[nodiscard]] std::size_t StateCount() const { return fail_.size(); }

  private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::array<std::uint16_t, 256> classOf_{};  // class 0: the byte occurs in no name
    std::uint32_t classCount_ = 1;
    std::uint32_t denseCount_ = 0;           // states [0, denseCount_) have full rows
    std::vector<std::uint32_t> rows_;        // denseCount_ x classCount_ next states
    std::vector<std::uint32_t> childBegin_;  // children of s: [childBegin_[s], childBegin_[s+1])
    std::vector<std::uint16_t> childClass_;
    std::vector<std::uint32_t> childState_;
    std::vector<std::uint32_t> fail_;
    std::vector<std::uint32_t> output_;  // the first state ending a name on s's failure chain
    std::vector<std::uint32_t> nameOf_;  // the name a state ends, or kNone
    std::vector<std::uint32_t> nameLength_;

    [[nodiscard]] std::uint32_t Next(std::uint32_t state, std::uint16_t cls) const {
        for (;;) {
            if (state < denseCount_) {
                return rows_[state * classCount_ + cls];
            }
            for (std::uint32_t j = childBegin_[state]; j < childBegin_[state + 1]; ++j) {
                if (childClass_[j] == cls) {
                    return childState_[j];
                }
            }
            state = fail_[state];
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
        for (std::uint32_t t = output_[state]; t != kNone; t = output_[fail_[t]]) {
            const std::uint32_t id = nameOf_[t];
            onMatch(id, i + 1 - nameLength_[id]);
        }
    }
}

}  // namespace sweepwell
