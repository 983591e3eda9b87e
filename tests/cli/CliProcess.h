#pragma once

#include <string>
#include <vector>

namespace sweepwell::cli::testing {

struct CliRun {
    int Status = -1;  // exit status; -1 when the program did not exit normally (a signal)
    std::string Out;
    std::string Err;
};

struct CliRunSettings {
    bool ErrorOnTerminal = false;    // standard error a pseudo-terminal instead of a file
    std::string WorkingDirectory{};  // empty: the test's own
    bool OutputClosed = false;       // standard output a pipe whose reader has gone
    bool Unprivileged = false;       // as the user nobody when the tests run as root
};

// Runs the built sweepwell-cli with args and waits for it. Standard output and standard error
// are captured.
CliRun RunCli(const std::vector<std::string>& args, const CliRunSettings& settings = {});

// The whole file as bytes.
std::string ReadBytes(const std::string& path);

}  // namespace sweepwell::cli::testing
