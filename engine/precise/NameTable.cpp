#include "NameTable.h"

#include <algorithm>
#include <utility>

#include "text/Text.h"

namespace sweepwell::precise {

NameTable::NameTable() : slots_(64, kNoName) {}

namespace {

// FNV-1a: names are short, so a simple byte hash is fast enough.
constexpr std::uint64_t kHashStart = 14695981039346656037ULL;

constexpr std::uint64_t HashOn(std::uint64_t hash, unsigned char c) {
    return (hash ^ c) * 1099511628211ULL;
}

}  // namespace

std::uint64_t NameHashOf(std::string_view name) {
    std::uint64_t hash = kHashStart;
    for (const char c : name) {
        hash = HashOn(hash, static_cast<unsigned char>(c));
    }
    return hash;
}

std::uint64_t LoweredNameHashOf(std::string_view name, std::string& buffer) {
    std::uint64_t hash = kHashStart;
    for (const char c : name) {
        const unsigned u = static_cast<unsigned char>(c);
        if (u >= 0x80U) {
            return NameHashOf(LowerInto(name, buffer));
        }
        hash = HashOn(hash, static_cast<unsigned char>(u - 'A' < 26U ? u | 0x20U : u));
    }
    return hash;
}

std::uint32_t NameTable::HashOf(std::string_view name) {
    const std::uint64_t hash = NameHashOf(name);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32U));
}

// The slot holding the name, or the empty slot where it would go.
std::size_t NameTable::SlotOf(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HomeOf(hash);
    while (slots_[slot] != kNoName &&
           (hashes_[slots_[slot]] != hash || names_.NameOf(slots_[slot]) != name)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

NameId NameTable::Intern(std::string_view name) {
    const std::uint32_t hash = HashOf(name);
    std::size_t slot = SlotOf(name, hash);
    if (slots_[slot] != kNoName) {
        return slots_[slot];
    }
    const NameId id = names_.Add(name);
    hashes_.push_back(hash);
    if (names_.Size() * 2 > slots_.size()) {
        Rehash(slots_.size() * 2);
    } else {
        slots_[slot] = id;
    }
    return id;
}

NameId NameTable::Find(std::string_view name) const {
    return slots_[SlotOf(name, HashOf(name))];
}

void NameTable::Reserve(std::size_t names) {
    hashes_.reserve(names);
    names_.Reserve(names);
    std::size_t size = slots_.size();
    while (size < names * 2) {
        size *= 2;
    }
    if (size > slots_.size()) {
        Rehash(size);
    }
}

void NameTable::Clear() {
    if (names_.Size() * 8 >= slots_.size()) {
        std::fill(slots_.begin(), slots_.end(), kNoName);
    } else {
        // Each name is in its own slot, some way on from its home slot.
        const std::size_t mask = slots_.size() - 1;
        for (NameId id = 0; id < names_.Size(); ++id) {
            std::size_t slot = HomeOf(hashes_[id]);
            while (slots_[slot] != id) {
                slot = (slot + 1) & mask;
            }
            slots_[slot] = kNoName;
        }
    }
    hashes_.clear();
    names_.Clear();
}

NameList NameTable::TakeNames() {
    NameList names = std::move(names_);
    *this = NameTable();  // the slots go before the names are copied to fit
    names.ShrinkToFit();
    return names;
}

void NameTable::Rehash(std::size_t slots) {
    // The old slots go first: a table of millions of names never holds both.
    std::vector<NameId>().swap(slots_);
    slots_.assign(slots, kNoName);
    const std::size_t mask = slots - 1;
    for (NameId id = 0; id < names_.Size(); ++id) {
        std::size_t slot = HomeOf(hashes_[id]);
        while (slots_[slot] != kNoName) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = id;
    }
}

}  // namespace sweepwell::precise
