#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "NameTable.h"

namespace sweepwell::precise {

// Consecutive member sets: the overloads that one name has in one place.
struct SetRange {
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
    [[nodiscard]] bool Empty() const { return Count == 0; }
    [[nodiscard]] std::uint32_t End() const { return First + Count; }
};

// The member sets of each name id in one kind of place (the modules, say): one array, one look
// per name.
class SetsByName {
public:
    void Add(NameId name, SetRange range) {
        if (name >= ranges_.size()) {
            ranges_.resize(name + 1);
        }
        ranges_[name] = range;
    }
    [[nodiscard]] SetRange Find(NameId name) const {
        return name < ranges_.size() ? ranges_[name] : SetRange{};
    }

private:
    std::vector<SetRange> ranges_;
};

// The member sets of each (owner, name id), owners being containers or types: per name, the
// owners that declare it in ascending order, so that a look costs one array access for the
// many names an owner does not declare, and a short search for the rest.
class SetsByOwnerAndName {
public:
    // Every (owner, name) once, in ascending order of owner; then Index before any Find.
    void Add(std::uint32_t owner, NameId name, SetRange range) {
        added_.push_back({owner, name, range});
    }
    void Index(std::size_t nameCount);

    [[nodiscard]] SetRange Find(std::uint32_t owner, NameId name) const;

private:
    struct Entry {
        std::uint32_t Owner = 0;
        NameId Name = 0;
        SetRange Range;
    };

    std::vector<Entry> added_;          // until indexed
    std::vector<std::uint32_t> begin_;  // by name: its owners are owners_[begin_[n], begin_[n + 1])
    std::vector<std::uint32_t> owners_;  // ascending per name
    std::vector<SetRange> ranges_;
};

}  // namespace sweepwell::precise
