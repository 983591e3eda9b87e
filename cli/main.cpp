// sweepwell-cli: the analysis without a window, for scripts and continuous integration.
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "CliOptions.h"
#include "Command.h"
#include "ResultOutput.h"
#include "Terminal.h"
#include "run/MemoryTuning.h"

// Exit status 2 covers bad arguments, undelivered help or version text, and exceptions derived
// from std::exception; otherwise RunCommand decides the status.
int main(int argc, char** argv) {
    using namespace sweepwell::cli;
    sweepwell::TuneAllocatorForRuns();
    // Must come before the first output, error messages included, since it changes how the streams
    // behave.
    PrepareStandardStreams();
    try {
        const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
        // These views point into the strings of arguments, which must stay alive and unchanged
        // while args is in use.
        const std::vector<std::string_view> args(arguments.begin(), arguments.end());
        const ParsedArguments parsed = ParseArguments(args);
        if (!parsed.Error.empty()) {
            std::cerr << "sweepwell-cli: " << parsed.Error << '\n'
                      << UsageLine() << "\nTry 'sweepwell-cli --help' for more information.\n";
            return kCouldNotRun;
        }
        // Help wins when both are asked for. A reader that closes the pipe early also gives status
        // 2.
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
