#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "QuestionCounts.h"
#include "QuestionSet.h"

namespace sweepwell::classic {

// The occurrences of names that an index holds while it is built, each with the question pairs
// it answers, within a budget. When the budget is exceeded, every name holding many gives its
// occurrences up to a QuestionCounts, which counts them and the name's later ones; when that
// does not bring the held occurrences under half the budget (very many names holding a few
// each), the budget doubles. So memory stays within the budget, whatever the names.
//
// Each name's occurrences must come in ascending order of position.
class HeldOccurrences {
public:
    static constexpr std::uint32_t kNoRow = UINT32_MAX;

    // lengths: the byte length of each name, by id; it must outlive this object.
    HeldOccurrences(std::span<const std::uint32_t> lengths, std::size_t budget,
                    QuestionCounts& counts);

    void Add(std::uint32_t name, std::size_t start, const PairSet& pairs) {
        if (rows_[name] != kNoRow) {
            counts_.Add(rows_[name], start, lengths_[name], pairs);
            return;
        }
        held_.push_back({name, static_cast<std::uint32_t>(start), pairs});
        ++heldBy_[name];
        if (held_.size() > budget_) {
            Shed();
        }
    }

    // By name: its row in the counts, or kNoRow when its occurrences are held.
    [[nodiscard]] const std::vector<std::uint32_t>& Rows() const { return rows_; }

    // One held occurrence.
    struct Occurrence {
        std::uint32_t Name = 0;
        std::uint32_t Start = 0;
        PairSet Pairs;
    };
    // The held occurrences in the order they came; no more can be added.
    [[nodiscard]] std::vector<Occurrence> TakeHeld() { return std::move(held_); }

private:
    void Shed();

    std::span<const std::uint32_t> lengths_;
    std::size_t budget_;
    std::size_t countedFrom_;
    QuestionCounts& counts_;
    std::vector<std::size_t> heldBy_;  // by name; 0 for a counted one
    std::vector<std::uint32_t> rows_;
    std::vector<Occurrence> held_;
};

}  // namespace sweepwell::classic
