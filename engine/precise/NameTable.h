#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "NameList.h"

namespace sweepwell::precise {

// A lower-cased name's 64-bit hash: the table's, and what a file keeps of the words it holds
// outside code instead of the words themselves.
[[nodiscard]] std::uint64_t NameHashOf(std::string_view name);
// NameHashOf(the name lower-cased), lowering in buffer only a name that is not all ASCII.
[[nodiscard]] std::uint64_t LoweredNameHashOf(std::string_view name, std::string& buffer);

// Interns lower-cased names as small numbers. Open addressing keeps a lookup to one or two
// cache lines, which matters: the analysis looks up every identifier of the project.
class NameTable {
public:
    NameTable();

    // The name's number, adding it when new. Numbers count up from 0.
    NameId Intern(std::string_view name);

    // The name's number, or kNoName.
    [[nodiscard]] NameId Find(std::string_view name) const;

    // A view that stays valid until the next name is added.
    [[nodiscard]] std::string_view NameOf(NameId id) const { return names_.NameOf(id); }
    [[nodiscard]] std::size_t Size() const { return names_.Size(); }
    [[nodiscard]] bool Empty() const { return names_.Empty(); }

    // Makes room for this many names in all, so that the table does not grow before.
    void Reserve(std::size_t names);

    // Forgets every name, in time proportional to their number, not to the table's size.
    void Clear();

    // The names, for when no more are looked up; the table is left empty.
    [[nodiscard]] NameList TakeNames();

private:
    static std::uint32_t HashOf(std::string_view name);
    [[nodiscard]] std::size_t HomeOf(std::uint32_t hash) const {
        return static_cast<std::size_t>(hash ^ (hash >> 15U)) & (slots_.size() - 1);
    }
    [[nodiscard]] std::size_t SlotOf(std::string_view name, std::uint32_t hash) const;
    // Places every name again in this many slots (a power of two).
    void Rehash(std::size_t slots);

    // Open addressing, half full at most: per slot a name's number, or kNoName. A slot costs
    // four bytes, not eight with the hash kept there too, which matters on a file of millions
    // of names.
    std::vector<NameId> slots_;
    std::vector<std::uint32_t> hashes_;  // per name
    NameList names_;
};

}  // namespace sweepwell::precise
