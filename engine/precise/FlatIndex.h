#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sweepwell::precise {

// A hash map from 64-bit keys to 64-bit values, filled once and then only read: open
// addressing in one array, so a lookup is one or two cache lines. The symbol index asks it
// for every identifier of the project.
class FlatIndex {
public:
    static constexpr std::uint64_t kNone = static_cast<std::uint64_t>(-1);

    explicit FlatIndex(std::size_t expected = 0);

    // Sets the value of key (a key of all one bits cannot be stored).
    void Set(std::uint64_t key, std::uint64_t value);

    // The value of key, or kNone.
    [[nodiscard]] std::uint64_t Find(std::uint64_t key) const;

    static constexpr std::uint64_t Pair(std::uint32_t high, std::uint32_t low) {
        return (static_cast<std::uint64_t>(high) << 32U) | low;
    }

private:
    struct Slot {
        std::uint64_t Key = kNone;
        std::uint64_t Value = kNone;
    };

    [[nodiscard]] std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace sweepwell::precise
