// Runs the built sweepwell-cli on crafted project files, as a hostile repository would bring
// them: expressions nested 10,000 deep, files that are no UTF-8 text, a file too large to read.
// Each must end with its documented exit status and message, and lose no row.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "NestedExpressions.h"
#include "TempDir.h"

namespace sweepwell::cli::testing {
namespace {

using sweepwell::testing::NestedExpression;
using sweepwell::testing::NestedExpressions;
using sweepwell::testing::NestedProject;

const std::string kSourceDir = SWEEPWELL_SOURCE_DIR;
const std::string kSample = kSourceDir + "/examples/SampleProject";
const std::string kGolden = std::string(CLI_TEST_DIR) + "/golden/";

constexpr std::string_view kHeader = "File,Type,Name,Status\r\n";

// Run calls nothing but the deep expression; Inner, Helper and Box's constructor are used
// only inside it, so Run alone is listed as unreferenced: what it uses is at most dead with it.
TEST(CraftedInput, ExpressionsNestedTenThousandDeepAreReadWithoutListingTheNamesInside) {
    constexpr int kDepth = 10'000;
    for (const NestedExpression& nested : NestedExpressions()) {
        SCOPED_TRACE(nested.Name);
        const TempDir project;
        for (const auto& [name, text] : NestedProject(nested, kDepth)) {
            project.Write(name, text);
        }
        const CliRun run = RunCli({"--kinds", "Method,Property", project.Path().string()});
        // Every row but Run's says that only unused code uses it.
        std::vector<std::string> unreferenced;
        std::size_t at = run.Out.find('\n');
        while (at != std::string::npos && at + 1 < run.Out.size()) {
            const std::size_t end = run.Out.find('\n', at + 1);
            const std::string row = run.Out.substr(at + 1, end - at - 1);
            if (row.find("Used only by unused code") == std::string::npos) {
                unreferenced.push_back(row);
            }
            at = end;
        }
        EXPECT_EQ(unreferenced,
                  std::vector<std::string>{"Deep.xojo_code,Method,Run,Unused (Public)\r"});
        EXPECT_EQ(run.Status, 1);

        // The explanation finds Inner's use deep inside Run.
        const CliRun why =
            RunCli({"--kinds", "Method,Property", "--why", "Inner", project.Path().string()});
        EXPECT_NE(why.Out.find("Deep.Inner (Method, Private) is "), std::string::npos) << why.Out;
        EXPECT_NE(why.Out.find(": used by Deep.Run"), std::string::npos) << why.Out;
    }
}

// A byte-order mark with the bytes of the two UTF-16 orders before them.
std::string AsUtf16(std::string_view utf8, bool littleEndian) {
    std::u16string units;
    for (std::size_t k = 0; k < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[k]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[k + i]) & 0x3F);
        }
        k += static_cast<std::size_t>(length);
        if (cp >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : units) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// The sample project with its window saved as UTF-16 LE and its App class as UTF-16 BE gives
// the rows of its UTF-8 self, in both analyses.
TEST(CraftedInput, FilesSavedAsUtf16WithAByteOrderMarkGiveTheRowsOfTheirUtf8Twins) {
    const TempDir project;
    std::filesystem::copy(kSample, project.Path(), std::filesystem::copy_options::recursive);
    project.Write("MainWindow.xojo_window",
                  AsUtf16(ReadBytes(kSample + "/MainWindow.xojo_window"), true));
    project.Write("App.xojo_code", AsUtf16(ReadBytes(kSample + "/App.xojo_code"), false));

    const CliRun precise = RunCli({project.Path().string()});
    EXPECT_EQ(precise.Out, ReadBytes(kGolden + "SampleProject.precise.csv"));
    EXPECT_EQ(precise.Status, 1);
    const CliRun classic = RunCli({"--mode", "classic", project.Path().string()});
    EXPECT_EQ(classic.Out, ReadBytes(kGolden + "SampleProject.csv"));
    EXPECT_EQ(classic.Status, 1);
}

// A file that is no text, or too large to read, is named with its reason and the run goes on
// with the others: their rows, and status 2 because a file was left unread.
TEST(CraftedInput, BinaryAndHugeFilesAreNamedAsUnreadAndTheRunGoesOn) {
    const TempDir project;
    project.Write("Counter.xojo_code",
                  ReadBytes(std::string(CLI_TEST_DIR) + "/fixtures/AllUsed/Counter.xojo_code"));
    // The rows without the crafted file, per analysis.
    const std::string rows = RunCli({project.Path().string()}).Out;
    const std::string classicRows = RunCli({"--mode", "classic", project.Path().string()}).Out;
    ASSERT_NE(rows, kHeader);

    std::mt19937 random(19);
    std::string noise(200'000, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    // Text-like but for its control bytes: no NUL, one byte in eight a control character.
    std::string controls;
    for (int k = 0; k < 4'000; ++k) {
        controls += k % 8 == 0 ? '\x01' : 'a';
    }
    struct Case {
        std::string Name;
        std::string Bytes;
    };
    for (const Case& crafted :
         {Case{"Noise.xojo_code", noise}, Case{"Controls.xojo_window", controls}}) {
        SCOPED_TRACE(crafted.Name);
        project.Write(crafted.Name, crafted.Bytes);
        for (const std::string mode : {"precise", "classic"}) {
            const CliRun run = RunCli({"--mode", mode, project.Path().string()});
            EXPECT_EQ(run.Out, mode == "precise" ? rows : classicRows);
            EXPECT_NE(
                run.Err.find("sweepwell-cli: cannot read " +
                             (project.Path() / crafted.Name).string() + ": not a text file\n"),
                std::string::npos)
                << run.Err;
            EXPECT_EQ(run.Status, 2);
        }
        std::filesystem::remove(project.Path() / crafted.Name);
    }

    // A terabyte, sparse: nothing of it is ever allocated.
    const std::string huge = project / "Huge.xojo_code";
    const int file = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    const bool sized = ::ftruncate(file, off_t{1} << 40) == 0;
    ::close(file);
    if (!sized) {
        GTEST_SKIP() << "the file system refuses a sparse file of a terabyte";
    }
    const CliRun run = RunCli({project.Path().string()});
    EXPECT_EQ(run.Out, rows);
    EXPECT_NE(run.Err.find("sweepwell-cli: cannot read " + huge +
                           ": too large to read: 1099511627776 bytes, more than the 256 MiB a "
                           "file may have\n"),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Status, 2);
}

}  // namespace
}  // namespace sweepwell::cli::testing
