/*
 * Hashes a key to a starting slot and probes forward, wrapping at the end, until it meets the key
 * or an empty slot; Set, Find and Grow all rely on that search. The probe is sure to end because
 * Set keeps at least half of the slots empty.
 */
#include "FlatIndex.h"

#include <bit>

namespace sweepwell::precise {
namespace {

std::uint64_t Mix(std::uint64_t key) {
    // The finaliser of MurmurHash3: pairs of small numbers spread over the whole table.
    key ^= key >> 33U;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33U;
    key *= 0xc4ceb9fe1a85ec53ULL;
    key ^= key >> 33U;
    return key;
}

}  // namespace

// A power of two, so that SlotOf can wrap with a mask: 100 expected keys give 216, rounded up to
// 256 slots.
FlatIndex::FlatIndex(std::size_t expected) : slots_(std::bit_ceil(expected * 2 + 16)) {}

std::size_t FlatIndex::SlotOf(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(Mix(key)) & mask;
    while (slots_[slot].Key != kNone && slots_[slot].Key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void FlatIndex::Set(std::uint64_t key, std::uint64_t value) {
    std::size_t slot = SlotOf(key);
    if (slots_[slot].Key == kNone) {
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
            // The mask has changed, so the slot found before growing no longer holds.
            slot = SlotOf(key);
        }
        ++count_;
    }
    slots_[slot] = Slot{key, value};
}

std::uint64_t FlatIndex::Find(std::uint64_t key) const {
    // An empty slot's value is kNone, so a missing key needs no test.
    return slots_[SlotOf(key)].Value;
}

void FlatIndex::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& entry : old) {
        if (entry.Key != kNone) {
            slots_[SlotOf(entry.Key)] = entry;
        }
    }
}

}  // namespace sweepwell::precise
