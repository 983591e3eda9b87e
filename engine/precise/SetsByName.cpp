/*
 * Groups the added (owner, name) entries by name with a counting sort, then finds an owner by
 * binary search inside its name's stretch of the arrays.
 */
#include "SetsByName.h"

#include <algorithm>

namespace sweepwell::precise {

void SetsByOwnerAndName::Index(std::size_t nameCount) {
    for (const Entry& entry : added_) {
        nameCount = std::max<std::size_t>(nameCount, entry.Name + 1);
    }
    begin_.assign(nameCount + 1, 0);
    // Counts sit one slot up so that the running sum leaves each name's start: names 0, 2, 2 give
    // 0, 1, 0, 2 and then 0, 1, 1, 3.
    for (const Entry& entry : added_) {
        ++begin_[entry.Name + 1];
    }
    for (std::size_t n = 0; n < nameCount; ++n) {
        begin_[n + 1] += begin_[n];
    }
    owners_.resize(added_.size());
    ranges_.resize(added_.size());
    std::vector<std::uint32_t> fill(begin_.begin(), begin_.end() - 1);
    for (const Entry& entry : added_) {  // in owner order: each name's owners stay ascending
        const std::uint32_t at = fill[entry.Name]++;
        owners_[at] = entry.Owner;
        ranges_[at] = entry.Range;
    }
    added_ = {};
}

SetRange SetsByOwnerAndName::Find(std::uint32_t owner, NameId name) const {
    // A name past the indexed range has no next start to read.
    if (name + std::size_t{1} >= begin_.size()) {
        return {};
    }
    const auto first = owners_.begin() + begin_[name];
    const auto last = owners_.begin() + begin_[name + 1];
    const auto found = std::lower_bound(first, last, owner);
    if (found == last || *found != owner) {
        return {};
    }
    return ranges_[static_cast<std::size_t>(found - owners_.begin())];
}

}  // namespace sweepwell::precise
