// sweepwell-cli: the analysis without a window, for scripts and continuous integration.
#include <exception>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "AnalysisSession.h"
#include "CliFrontEnd.h"
#include "CliOptions.h"
#include "OutputGuard.h"
#include "ResultOutput.h"
#include "Terminal.h"

namespace {

using namespace sweepwell;
using namespace sweepwell::cli;

constexpr int kNothingUnused = 0;
constexpr int kFoundUnused = 1;
constexpr int kCouldNotRun = 2;

int Analyse(const CliOptions& options) {
    const std::unique_ptr<FileSystem> fileSystem = MakeDiskFileSystem();
    // Checked before anything runs, so a refused output leaves every file as it was.
    if (!options.OutputFile.empty()) {
        if (const auto clash = ProjectFileClash(*fileSystem, options.Folder, options.OutputFile)) {
            std::cerr << "sweepwell-cli: refusing to write the results to " << options.OutputFile
                      << ": " << *clash << '\n';
            return kCouldNotRun;
        }
    }
    CliFrontEnd frontEnd(std::cerr, {.ShowProgress = !options.Quiet && StandardErrorIsTerminal(),
                                     .ShowSummary = !options.Quiet,
                                     .TerminalWidth = StandardErrorWidth()});
    const SessionResult result = RunAnalysis(*fileSystem, options.Folder, frontEnd, options.Run);
    // A run that began leaves a result, even when it ended early: the rows found so far.
    if (frontEnd.Started() && !DeliverResults(options, frontEnd.Rows(), std::cerr)) {
        return kCouldNotRun;
    }
    if (result.Outcome != SessionOutcome::Completed) {
        return kCouldNotRun;
    }
    return result.RowCount > 0 ? kFoundUnused : kNothingUnused;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const ParsedArguments parsed = ParseArguments(args);
        if (!parsed.Error.empty()) {
            std::cerr << "sweepwell-cli: " << parsed.Error << '\n'
                      << UsageLine() << "\nTry 'sweepwell-cli --help' for more information.\n";
            return kCouldNotRun;
        }
        if (parsed.Options.Help) {
            std::cout << HelpText();
            return kNothingUnused;
        }
        if (parsed.Options.Version) {
            std::cout << VersionText() << '\n';
            return kNothingUnused;
        }
        return Analyse(parsed.Options);
    } catch (const std::exception& e) {
        std::cerr << "sweepwell-cli: " << e.what() << '\n';
        return kCouldNotRun;
    }
}
