#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sweepwell::precise {

// Interns lower-cased names as small numbers. Open addressing keeps a lookup to one or two
// cache lines, which matters: the resolver looks up every identifier of the project.
class NameTable {
public:
    static constexpr std::uint32_t kUnknown = static_cast<std::uint32_t>(-1);

    NameTable();

    // The name's number, adding it when new. Numbers count up from 0.
    std::uint32_t Intern(std::string_view name);

    // The name's number, or kUnknown.
    [[nodiscard]] std::uint32_t Find(std::string_view name) const;

    [[nodiscard]] std::size_t Size() const { return names_.size(); }

private:
    struct Slot {
        std::uint64_t Hash = 0;
        std::uint32_t Id = kUnknown;
    };

    static std::uint64_t HashOf(std::string_view name);
    [[nodiscard]] std::size_t SlotOf(std::string_view name, std::uint64_t hash) const;
    void Grow();

    std::vector<Slot> slots_;
    std::vector<std::string> names_;
};

}  // namespace sweepwell::precise
