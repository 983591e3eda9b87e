#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ResultWriter.h"
#include "RunOptions.h"

namespace sweepwell::cli {

// What the command line asks for.
struct CliOptions {
    OutputFormat Format = OutputFormat::Csv;
    std::string OutputFile;  // empty: standard output
    bool Quiet = false;
    bool Help = false;
    bool Version = false;
    RunOptions Run;
    std::string Folder;  // as given, blanks included; the analysis judges it
};

struct ParsedArguments {
    CliOptions Options;
    std::string Error;  // why the arguments are unusable; empty when they are fine
};

// Reads the arguments that follow the program's name. Options may stand before or after FOLDER,
// take their value as the next argument or after "=", and "--" ends the options. The last of
// a repeated option wins.
[[nodiscard]] ParsedArguments ParseArguments(std::span<const std::string_view> args);

[[nodiscard]] std::string UsageLine();
[[nodiscard]] std::string HelpText();
[[nodiscard]] std::string VersionText();

}  // namespace sweepwell::cli
