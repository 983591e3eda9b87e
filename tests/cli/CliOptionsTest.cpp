#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"

namespace sweepwell::cli {
namespace {

ParsedArguments Parse(const std::vector<std::string_view>& args) {
    return ParseArguments(args);
}

struct GoodCase {
    std::vector<std::string_view> Args;
    CliOptions Expected;
};

CliOptions Folder(std::string folder) {
    CliOptions options;
    options.Folder = std::move(folder);
    return options;
}

template <typename Change>
CliOptions With(std::string folder, Change change) {
    CliOptions options = Folder(std::move(folder));
    change(options);
    return options;
}

TEST(CliArguments, ReadsEveryOptionInEitherFormAndPlace) {
    const std::vector<GoodCase> cases = {
        {{"proj"}, Folder("proj")},
        {{"--format", "json", "proj"},
         With("proj", [](auto& o) { o.Format = OutputFormat::Json; })},
        {{"--format=text", "proj"}, With("proj", [](auto& o) { o.Format = OutputFormat::Text; })},
        {{"proj", "--format", "csv"}, Folder("proj")},
        {{"--format", "json", "--format", "text", "proj"},
         With("proj", [](auto& o) { o.Format = OutputFormat::Text; })},
        {{"--output", "out.csv", "proj"}, With("proj", [](auto& o) { o.OutputFile = "out.csv"; })},
        {{"-o", "a=b.csv", "proj"}, With("proj", [](auto& o) { o.OutputFile = "a=b.csv"; })},
        {{"--output=x.json", "proj"}, With("proj", [](auto& o) { o.OutputFile = "x.json"; })},
        {{"--quiet", "proj"}, With("proj", [](auto& o) { o.Quiet = true; })},
        {{"proj", "-q"}, With("proj", [](auto& o) { o.Quiet = true; })},
        {{"--mode", "precise", "--engine=reference", "proj"},
         With("proj",
              [](auto& o) {
                  o.Run.Mode = AnalysisMode::Precise;
                  o.Run.Engine = SearchEngine::Reference;
              })},
        {{"--mode=classic", "--engine", "indexed", "proj"}, Folder("proj")},
        // After "--" everything is the folder, and a lone "-" is a name like any other.
        {{"--", "--quiet"}, Folder("--quiet")},
        {{"-"}, Folder("-")},
        // A blank folder is the analysis's to refuse, with its own message.
        {{""}, Folder("")},
        {{"  "}, Folder("  ")},
        {{" My Project "}, Folder(" My Project ")},
        {{"--help"}, With("", [](auto& o) { o.Help = true; })},
        {{"-h", "proj"}, With("proj", [](auto& o) { o.Help = true; })},
        {{"--version"}, With("", [](auto& o) { o.Version = true; })},
    };
    for (const GoodCase& c : cases) {
        const std::string label = ::testing::PrintToString(c.Args);
        const ParsedArguments parsed = Parse(c.Args);
        EXPECT_EQ(parsed.Error, "") << label;
        const CliOptions& got = parsed.Options;
        const CliOptions& want = c.Expected;
        EXPECT_EQ(got.Folder, want.Folder) << label;
        EXPECT_EQ(got.Format, want.Format) << label;
        EXPECT_EQ(got.OutputFile, want.OutputFile) << label;
        EXPECT_EQ(got.Quiet, want.Quiet) << label;
        EXPECT_EQ(got.Help, want.Help) << label;
        EXPECT_EQ(got.Version, want.Version) << label;
        EXPECT_EQ(got.Run.Mode, want.Run.Mode) << label;
        EXPECT_EQ(got.Run.Engine, want.Run.Engine) << label;
    }
}

TEST(CliArguments, NamesTheFirstProblem) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{}, "missing FOLDER"},
        {{"--quiet", "--format", "json"}, "missing FOLDER"},
        {{"--format", "xml", "proj"},
         "invalid value 'xml' for --format (expected csv, json or text)"},
        {{"--format", "JSON", "proj"},
         "invalid value 'JSON' for --format (expected csv, json or text)"},
        {{"--mode=fast", "proj"}, "invalid value 'fast' for --mode (expected classic or precise)"},
        {{"--engine", "grep", "proj"},
         "invalid value 'grep' for --engine (expected indexed or reference)"},
        {{"proj", "--format"}, "option '--format' needs a value"},
        {{"proj", "--output"}, "option '--output' needs a value"},
        {{"--output=", "proj"}, "option '--output' needs a file name"},
        {{"--quiet=yes", "proj"}, "option '--quiet' takes no value"},
        {{"--bogus", "proj"}, "unknown option '--bogus'"},
        {{"-path=proj"}, "unknown option '-path=proj'"},
        {{"a", "b"}, "only one FOLDER may be given, but 'a' and 'b' were"},
        {{"--bogus", "--format", "xml"}, "unknown option '--bogus'"},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(Parse(args).Error, error) << ::testing::PrintToString(args);
    }
}

TEST(CliArguments, HelpStartsWithTheUsageLineAndNamesEveryOption) {
    const std::string help = HelpText();
    EXPECT_EQ(help.rfind(UsageLine(), 0), 0U);
    for (const char* option : {"--format", "--output", "--quiet", "--mode", "--engine", "--help",
                               "--version", "Exit status"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace sweepwell::cli
