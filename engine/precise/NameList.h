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

// Names numbered from 0, their bytes one after another in one string: a few bytes per name
// beyond its own, where a string each would cost tens.
class NameList {
public:
    // Adds the name as the next number. Throws std::length_error past 4 GB of names.
    NameId Add(std::string_view name);

    [[nodiscard]] std::string_view NameOf(NameId id) const {
        const std::uint32_t begin = id == 0 ? 0 : ends_[id - 1];
        return std::string_view(bytes_).substr(begin, ends_[id] - begin);
    }
    [[nodiscard]] std::size_t Size() const { return ends_.size(); }
    [[nodiscard]] bool Empty() const { return ends_.empty(); }

    void Clear();
    // Makes room for this many names in all, of a few bytes each.
    void Reserve(std::size_t names);
    // Gives back the room kept for names to come.
    void ShrinkToFit();

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;  // per name: where its bytes end
};

}  // namespace sweepwell::precise
