#include "NameTable.h"

#include <utility>

namespace sweepwell::precise {

NameTable::NameTable() : slots_(64) {}

std::uint32_t NameTable::HashOf(std::string_view name) {
    // FNV-1a: names are short, so a simple byte hash is fast enough.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32U));
}

// The slot holding the name, or the empty slot where it would go.
std::size_t NameTable::SlotOf(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash ^ (hash >> 15U)) & mask;
    while (slots_[slot].Id != kNoName &&
           (slots_[slot].Hash != hash || names_.NameOf(slots_[slot].Id) != name)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

NameId NameTable::Intern(std::string_view name) {
    const std::uint32_t hash = HashOf(name);
    std::size_t slot = SlotOf(name, hash);
    if (slots_[slot].Id != kNoName) {
        return slots_[slot].Id;
    }
    if ((names_.Size() + 1) * 2 > slots_.size()) {
        Grow();
        slot = SlotOf(name, hash);
    }
    const NameId id = names_.Add(name);
    slotOfName_.push_back(static_cast<std::uint32_t>(slot));
    slots_[slot] = Slot{hash, id};
    return id;
}

NameId NameTable::Find(std::string_view name) const {
    return slots_[SlotOf(name, HashOf(name))].Id;
}

void NameTable::Clear() {
    for (const std::uint32_t slot : slotOfName_) {
        slots_[slot] = Slot{};
    }
    slotOfName_.clear();
    names_.Clear();
}

NameList NameTable::TakeNames() {
    NameList names = std::move(names_);
    names.ShrinkToFit();
    *this = NameTable();
    return names;
}

void NameTable::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& entry : old) {
        if (entry.Id == kNoName) {
            continue;
        }
        std::size_t slot = static_cast<std::size_t>(entry.Hash ^ (entry.Hash >> 15U)) & mask;
        while (slots_[slot].Id != kNoName) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = entry;
        slotOfName_[entry.Id] = static_cast<std::uint32_t>(slot);
    }
}

}  // namespace sweepwell::precise
