#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace sweepwell {

// A name for a file beside target (given by its own name) that no other writer picks: hidden,
// after the target's, with a random part. In bytes (POSIX) or UTF-16 units (Windows): cut so
// that it stays within the systems' 255 whatever the target's length.
template <typename Char>
[[nodiscard]] std::basic_string<Char> TemporaryName(std::basic_string_view<Char> target,
                                                    std::mt19937_64& random) {
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::string_view kMark = ".sweepwell-";
    constexpr std::size_t kKept = 200;
    std::basic_string<Char> name(1, static_cast<Char>('.'));
    name.append(target.substr(0, kKept));
    for (const char c : kMark) {
        name += static_cast<Char>(c);
    }
    for (int i = 0; i < 8; ++i) {
        name += static_cast<Char>(kDigits[random() % kDigits.size()]);
    }
    return name;
}

}  // namespace sweepwell
