// sweepwell-cli: the analysis without a window, for scripts and continuous integration.
#include <csignal>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "CliOptions.h"
#include "Command.h"
#include "ResultOutput.h"

int main(int argc, char** argv) {
    using namespace sweepwell::cli;
    // A reader that goes away ("| head -1") makes writes fail with EPIPE, which ends the run
    // quietly with status 2, instead of killing the process with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Likewise a file-size limit makes a write fail with EFBIG, named in a message, and the
    // unfinished temporary file is removed, instead of a kill that would leave it behind.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const ParsedArguments parsed = ParseArguments(args);
        if (!parsed.Error.empty()) {
            std::cerr << "sweepwell-cli: " << parsed.Error << '\n'
                      << UsageLine() << "\nTry 'sweepwell-cli --help' for more information.\n";
            return kCouldNotRun;
        }
        if (parsed.Options.Help || parsed.Options.Version) {
            const std::string text = parsed.Options.Help ? HelpText() : VersionText() + "\n";
            return WriteStandardOutput(text, std::cerr) == Delivery::Written ? kNothingUnused
                                                                             : kCouldNotRun;
        }
        return RunCommand(parsed.Options);
    } catch (const std::exception& e) {
        std::cerr << "sweepwell-cli: " << e.what() << '\n';
        return kCouldNotRun;
    }
}
