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

// Runs the built sweepwell-cli with args through launcher, a program and its first arguments
// (setpriv dropping privileges, say), and waits for it, capturing its output as RunCli does.
CliRun RunCliThrough(const std::vector<std::string>& launcher,
                     const std::vector<std::string>& args);

// The whole file as bytes.
std::string ReadBytes(const std::string& path);

}  // namespace sweepwell::cli::testing
