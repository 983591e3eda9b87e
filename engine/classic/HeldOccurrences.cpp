#include "HeldOccurrences.h"

#include <algorithm>

namespace sweepwell::classic {

HeldOccurrences::HeldOccurrences(std::span<const std::uint32_t> lengths, std::size_t budget,
                                 QuestionCounts& counts)
    : lengths_(lengths),
      budget_(budget),
      // A name gives up its occurrences only when it holds about as many as it has questions:
      // counting them takes as much memory as holding that many.
      countedFrom_(std::clamp<std::size_t>(budget / 4, 1, counts.PairCount())),
      counts_(counts),
      heldBy_(lengths.size(), 0),
      rows_(lengths.size(), kNoRow) {}

void HeldOccurrences::Shed() {
    std::size_t left = held_.size();
    for (std::uint32_t name = 0; name < heldBy_.size(); ++name) {
        if (heldBy_[name] >= countedFrom_) {
            left -= heldBy_[name];
            heldBy_[name] = 0;
            rows_[name] = counts_.AddName();
        }
    }
    if (left > budget_ / 2) {
        budget_ *= 2;
    }
    // The given-up occurrences are counted in the order they came.
    std::size_t kept = 0;
    for (const Occurrence& occurrence : held_) {
        if (rows_[occurrence.Name] != kNoRow) {
            counts_.Add(rows_[occurrence.Name], occurrence.Start, lengths_[occurrence.Name],
                        occurrence.Pairs);
        } else {
            held_[kept++] = occurrence;
        }
    }
    held_.resize(kept);
}

}  // namespace sweepwell::classic
