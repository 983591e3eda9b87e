#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sweepwell::precise {

// A name's number in a NameTable.
using NameId = std::uint32_t;
constexpr NameId kNoName = static_cast<NameId>(-1);

// Interns lower-cased names as small numbers. Open addressing keeps a lookup to one or two
// cache lines, which matters: the analysis looks up every identifier of the project.
class NameTable {
public:
    NameTable();

    // The name's number, adding it when new. Numbers count up from 0.
    NameId Intern(std::string_view name);

    // The name's number, or kNoName.
    [[nodiscard]] NameId Find(std::string_view name) const;

    [[nodiscard]] std::string_view NameOf(NameId id) const { return names_[id]; }
    [[nodiscard]] std::size_t Size() const { return names_.size(); }
    [[nodiscard]] bool Empty() const { return names_.empty(); }

    // Forgets every name, in time proportional to their number, not to the table's size.
    void Clear();

private:
    struct Slot {
        std::uint64_t Hash = 0;
        NameId Id = kNoName;
    };

    static std::uint64_t HashOf(std::string_view name);
    [[nodiscard]] std::size_t SlotOf(std::string_view name, std::uint64_t hash) const;
    void Grow();

    std::vector<Slot> slots_;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> slotOfName_;  // per name: the slot holding it
};

}  // namespace sweepwell::precise
