#pragma once

#include <string>
#include <vector>

namespace sweepwell::cli::testing {

struct CliRun {
    int Status = -1;  // exit status; -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// Runs the built sweepwell-cli with args and waits for it. Standard output and standard error
// are captured; with errorOnTerminal, standard error is a pseudo-terminal instead of a file.
CliRun RunCli(const std::vector<std::string>& args, bool errorOnTerminal = false);

// The whole file as bytes.
std::string ReadBytes(const std::string& path);

}  // namespace sweepwell::cli::testing
