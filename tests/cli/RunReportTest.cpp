/*
 * Tests the helpers that word the run's messages and choose the start of printed paths, by calling
 * them directly. The message tests write to a string stream and compare the whole text, so a
 * change in wording, order or line ends fails them. The path test goes through a table of formats
 * and folders.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "RunReport.h"

namespace sweepwell::cli {
namespace {

// The unread-file lines, checked here without a run; the end-to-end tests see them from a run.
TEST(RunReport, NamesEachUnreadFileFromTheFolderAsGiven) {
    std::ostringstream out;
    const std::vector<UnreadFile> files = {{"Locked.xojo_code", "Permission denied"},
                                           {"Sub/Gone.xojo_window", "Input/output error"}};
    // The folder is relative on purpose: the messages must repeat "../proj" and not resolve it.
    ReportUnreadFiles(out, "../proj", files);
    EXPECT_EQ(out.str(),
              "sweepwell-cli: cannot read ../proj/Locked.xojo_code: Permission denied\n"
              "sweepwell-cli: cannot read ../proj/Sub/Gone.xojo_window: Input/output error\n");
}

TEST(RunReport, NamesEachStaleBaselineEntry) {
    std::ostringstream out;
    const std::vector<RowIdentity> stale = {{"App.xojo_code", "App", "Method", "Flush", ""}};
    ReportStaleEntries(out, "base.json", stale);
    EXPECT_EQ(out.str(),
              "sweepwell-cli: base.json: entry no longer listed, remove it: "
              "App.xojo_code: Method App.Flush\n");
}

TEST(RunReport, PathsStartWhereEachFormatNeedsThem) {
    // Taken at run time, so that the absolute cases hold wherever the tests are started.
    const std::string current = std::filesystem::current_path().string();
    const std::string parent = std::filesystem::current_path().parent_path().string();
#ifdef _WIN32
    const std::string native = "\\";  // where the folder as typed has no separator of its own
#else
    const std::string native = "/";
#endif
    // Each case holds the format, the folder as typed and the expected prefix. Text keeps the
    // typed folder and adds a separator only if none ends it; Sarif and Github count from the
    // current directory, which itself gives an empty prefix.
    const std::vector<std::tuple<OutputFormat, std::string, std::string>> cases = {
        {OutputFormat::Text, "proj", "proj" + native},
        {OutputFormat::Text, "./proj/", "./proj/"},  // as given, as grep prints it
        {OutputFormat::Text, ".", "." + native},
        {OutputFormat::Text, current + "/proj", current + "/proj/"},
        {OutputFormat::Sarif, "./proj/", "proj/"},
        {OutputFormat::Sarif, ".", ""},
        {OutputFormat::Sarif, current + "/proj", "proj/"},
        {OutputFormat::Github, current, ""},
        {OutputFormat::Github, parent + "/other", "../other/"},
        {OutputFormat::Csv, "proj", ""},
        {OutputFormat::Json, "proj", ""},
    };
    for (const auto& [format, folder, prefix] : cases) {
        // The folder is added to a failure to tell which case broke.
        EXPECT_EQ(PathPrefix(format, folder), prefix) << folder;
    }
}

}  // namespace
}  // namespace sweepwell::cli
