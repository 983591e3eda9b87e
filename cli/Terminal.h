#pragma once

#include <cstddef>

namespace sweepwell::cli {

[[nodiscard]] bool StandardErrorIsTerminal();

// Columns of the terminal on standard error; 80 when it does not say.
[[nodiscard]] std::size_t StandardErrorWidth();

}  // namespace sweepwell::cli
