#include "HeldOccurrences.h"

#include <algorithm>

namespace sweepwell::classic {
HeldOccurrences::HeldOccurrences(std::string_view text, std::span<const std::string_view> names,
                                 std::size_t budget, QuestionCounts& counts)
    : text_(text),
      nameTexts_(names),
      budget_(budget),
      // A name gives up its occurrences only when it holds about as many as it has questions:
      // counting them takes as much memory as holding that many.
      countedFrom_(std::clamp<std::size_t>(budget / 4, 1, counts.PairCount())),
      counts_(counts),
      held_(names.size(), 0),
      rows_(names.size(), kNoRow) {}

void HeldOccurrences::StartAnchored() {
    anchored_ = true;
    firstAnchored_ = names_.size();
    followed_ = held_;
}

void HeldOccurrences::Count(std::uint32_t row, std::uint32_t name, std::size_t start,
                            bool anchored) {
    const std::size_t length = nameTexts_[name].size();
    if (anchored) {
        counts_.AddAnchored(text_, row, start, length);
    } else {
        counts_.AddFollowed(text_, row, start, length);
    }
}

void HeldOccurrences::Shed() {
    std::size_t left = names_.size();
    for (std::uint32_t name = 0; name < held_.size(); ++name) {
        if (held_[name] >= countedFrom_) {
            left -= held_[name];
            held_[name] = 0;
            rows_[name] = counts_.AddName();
        }
    }
    if (left > budget_ / 2) {
        budget_ *= 2;
    }
    // The given-up occurrences are counted in the order they came.
    std::size_t kept = 0;
    std::size_t keptFollowed = 0;
    for (std::size_t k = 0; k < names_.size(); ++k) {
        const std::uint32_t name = names_[k];
        const bool anchored = anchored_ && k >= firstAnchored_;
        if (rows_[name] != kNoRow) {
            Count(rows_[name], name, starts_[k], anchored);
            continue;
        }
        keptFollowed += anchored ? 0 : 1;
        names_[kept] = name;
        starts_[kept++] = starts_[k];
    }
    names_.resize(kept);
    starts_.resize(kept);
    if (anchored_) {
        firstAnchored_ = keptFollowed;
    }
}

HeldOccurrences::Index HeldOccurrences::MakeIndex() const {
    Index index;
    const std::size_t nameCount = held_.size();
    index.Offsets.assign(nameCount + 1, 0);
    for (std::size_t id = 0; id < nameCount; ++id) {
        index.Offsets[id + 1] = index.Offsets[id] + held_[id];
    }
    index.Starts.resize(index.Offsets[nameCount]);
    std::vector<std::size_t> fill(index.Offsets.begin(), index.Offsets.end() - 1);
    for (std::size_t k = 0; k < names_.size(); ++k) {
        index.Starts[fill[names_[k]]++] = starts_[k];
    }
    // A name's range holds the pass's occurrences, then the anchors': two ascending runs.
    for (std::size_t id = 0; id < nameCount && anchored_; ++id) {
        if (held_[id] > followed_[id] && followed_[id] > 0) {
            const auto begin =
                index.Starts.begin() + static_cast<std::ptrdiff_t>(index.Offsets[id]);
            std::inplace_merge(begin, begin + static_cast<std::ptrdiff_t>(followed_[id]),
                               begin + static_cast<std::ptrdiff_t>(held_[id]));
        }
    }
    return index;
}

}  // namespace sweepwell::classic
