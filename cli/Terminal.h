#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sweepwell::cli {

// Sets the standard streams up before anything is written: a reader that goes away ends the run
// with a failed write instead of a signal, and the bytes written are the bytes the program made.
void PrepareStandardStreams();

// The program's arguments as UTF-8 texts.
[[nodiscard]] std::vector<std::string> CommandLineArguments(int argc, char** argv);

[[nodiscard]] bool StandardErrorIsTerminal();

// Columns of the terminal on standard error; 80 when it does not say.
[[nodiscard]] std::size_t StandardErrorWidth();

}  // namespace sweepwell::cli
