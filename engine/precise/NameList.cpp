/*
 * Appends each name's bytes to one string and records where they end, which is also where the next
 * name begins.
 */
#include "NameList.h"

#include <limits>
#include <stdexcept>

namespace sweepwell::precise {

NameId NameList::Add(std::string_view name) {
    // Tested before anything changes, so a throw leaves the list as it was and every end fits 32
    // bits.
    if (name.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size() ||
        ends_.size() >= kNoName) {
        throw std::length_error("too many names to keep");
    }
    bytes_ += name;
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    return static_cast<NameId>(ends_.size() - 1);
}

void NameList::Clear() {
    bytes_.clear();
    ends_.clear();
}

void NameList::Reserve(std::size_t names) {
    bytes_.reserve(names * 8);
    ends_.reserve(names);
}

void NameList::ShrinkToFit() {
    bytes_.shrink_to_fit();
    ends_.shrink_to_fit();
}

}  // namespace sweepwell::precise
