// Settings files a hostile repository or an unlucky machine could bring: each ends the run with
// status 2 and one message naming the file, never with a hang, a crash or gigabytes read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

namespace sweepwell::cli::testing {
namespace {

namespace fs = std::filesystem;

struct CraftedCase {
    std::string Label;
    std::function<void(const TempDir&)> Make;  // the crafted file, in the folder dir
    std::vector<std::string> Options;          // relative names stand for files in dir
    std::string Message;                       // after "sweepwell-cli: ", where P is dir's path
};

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(CraftedSettings, EachEndsWithStatusTwoAndOneMessage) {
    const std::vector<CraftedCase> cases = {
        // A pipe would block the read forever.
        {"pipe as the folder's configuration",
         [](const TempDir& dir) { ASSERT_EQ(mkfifo((dir / "p/sweepwell.toml").c_str(), 0644), 0); },
         {},
         "cannot read P/p/sweepwell.toml: not a regular file"},
        {"pipe as the baseline",
         [](const TempDir& dir) { ASSERT_EQ(mkfifo((dir / "b.json").c_str(), 0644), 0); },
         {"--baseline", "b.json"},
         "cannot read the baseline P/b.json: not a regular file"},
        // A link to a device would be read without end.
        {"link to /dev/zero as the configuration",
         [](const TempDir& dir) { fs::create_symlink("/dev/zero", dir / "zero.toml"); },
         {"--config", "zero.toml"},
         "cannot read P/zero.toml: not a regular file"},
        {"folder as the baseline",
         [](const TempDir& dir) { fs::create_directory(dir / "b.json"); },
         {"--baseline", "b.json"},
         "cannot read the baseline P/b.json: Is a directory"},
        {"configuration past its size",
         [](const TempDir& dir) {
             dir.Write("big.toml", "# " + std::string(1024 * 1024, 'x') + "\nmode = \"precise\"\n");
         },
         {"--config", "big.toml"},
         "cannot read P/big.toml: larger than 1 MB"},
        // The TOML library reads both by recursion.
        {"dotted key of 50,000 parts",
         [](const TempDir& dir) {
             dir.Write("p/sweepwell.toml", Repeated("a.", 50000) + "a = 1\n");
         },
         {},
         "P/p/sweepwell.toml:1: a dotted key of more than 32 parts"},
        {"arrays nested 100,000 deep",
         [](const TempDir& dir) {
             dir.Write("deep.toml", "\nexclude = " + Repeated("[", 100000) + Repeated("]", 100000));
         },
         {"--config", "deep.toml"},
         "P/deep.toml:2: values nested more than 32 deep"},
        // Naming a bad entry quotes it, which would once have been written by recursion.
        {"baseline nested 100,000 deep",
         [](const TempDir& dir) {
             dir.Write("b.json", "{\"sweepwell-baseline\": 1, \"unused\": " +
                                     Repeated("[", 100000) + Repeated("]", 100000) + "}");
         },
         {"--baseline", "b.json"},
         "P/b.json:1:52: not a Sweepwell baseline: nested more than 16 deep"},
        {"baseline that is not JSON",
         [](const TempDir& dir) {
             dir.Write("b.json", "{\"sweepwell-baseline\": 1,\n \"unused\": [}\n");
         },
         {"--baseline", "b.json"},
         "P/b.json:2:13: not valid JSON"},
        {"baseline entry of a megabyte",
         [](const TempDir& dir) {
             dir.Write("b.json", "{\"sweepwell-baseline\": 1, \"unused\": [\"" +
                                     std::string(1024 * 1024, 'x') + "\"]}");
         },
         {"--baseline", "b.json"},
         "P/b.json: an entry is no object: \"" + std::string(59, 'x') + "..."},
    };
    for (const CraftedCase& c : cases) {
        const TempDir dir;
        dir.Write("p/A.xojo_code", "#tag Class\nProtected Class A\n#tag EndClass\n");
        c.Make(dir);
        std::vector<std::string> args;
        for (const std::string& option : c.Options) {
            args.push_back(option.starts_with("-") ? option : dir / option);
        }
        args.push_back(dir / "p");
        const CliRun run = RunCli(args);
        std::string message = c.Message;
        message.replace(message.find('P'), 1, dir.Path().string());
        EXPECT_EQ(run.Err, "sweepwell-cli: " + message + "\n") << c.Label;
        EXPECT_EQ(run.Out, "") << c.Label;
        EXPECT_EQ(run.Status, 2) << c.Label;
    }
}

}  // namespace
}  // namespace sweepwell::cli::testing
