#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "QuestionCounts.h"

namespace sweepwell::classic {

// The occurrences of names that an index holds while it is built, within a budget. When the
// budget is exceeded, every name holding many gives its occurrences up to a QuestionCounts,
// which counts them and the name's later ones; when that does not bring the held occurrences
// under half the budget (very many names holding a few each), the budget doubles. So memory
// stays within the budget, whatever the names.
//
// Occurrences come first from the pass over the text (followed by a follower byte), each name's
// in order, then from the anchors, in order again.
class HeldOccurrences {
public:
    static constexpr std::uint32_t kNoRow = UINT32_MAX;

    // names: the index's names by id; both they and text must outlive this object.
    HeldOccurrences(std::string_view text, std::span<const std::string_view> names,
                    std::size_t budget, QuestionCounts& counts);

    void Add(std::uint32_t name, std::size_t start) {
        if (rows_[name] != kNoRow) {
            Count(rows_[name], name, start, anchored_);
            return;
        }
        names_.push_back(name);
        starts_.push_back(static_cast<std::uint32_t>(start));
        ++held_[name];
        if (names_.size() > budget_) {
            Shed();
        }
    }

    // The occurrences added from now on start right after an anchor.
    void StartAnchored();

    // By name: its row in the counts, or kNoRow when its occurrences are held.
    [[nodiscard]] const std::vector<std::uint32_t>& Rows() const { return rows_; }

    // The held start positions by name, each name's in ascending order:
    // Starts[Offsets[id], Offsets[id + 1]); empty for a counted name.
    struct Index {
        std::vector<std::size_t> Offsets;
        std::vector<std::uint32_t> Starts;
    };
    [[nodiscard]] Index MakeIndex() const;

private:
    void Count(std::uint32_t row, std::uint32_t name, std::size_t start, bool anchored);
    void Shed();

    std::string_view text_;
    std::span<const std::string_view> nameTexts_;
    std::size_t budget_;
    std::size_t countedFrom_;
    QuestionCounts& counts_;
    std::vector<std::size_t> held_;      // by name; 0 for a counted one
    std::vector<std::size_t> followed_;  // by name: how many of its held ones the pass gave
    std::vector<std::uint32_t> rows_;
    bool anchored_ = false;
    std::size_t firstAnchored_ = 0;     // the first held occurrence from an anchor, once anchored_
    std::vector<std::uint32_t> names_;  // the held occurrences, in the order they came
    std::vector<std::uint32_t> starts_;
};

}  // namespace sweepwell::classic
