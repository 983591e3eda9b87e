/*
 * Checks the bytes of the CSV report: the header, the "\r\n" line ends, the quoting and the guard
 * against formulas. Row builds the input, which goes to a string stream through WriteCsv or to a
 * real temporary file through WriteCsvFile, and the result is compared with text written by hand.
 * kAwkwardRows and kAwkwardCsv are a matching pair shared by the stream test and the file test, so
 * a change to one needs the same change to the other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/CsvWriter.h"

namespace sweepwell {
namespace {

namespace stdfs = std::filesystem;

// Binary mode keeps a system that translates line ends from turning "\r\n" into "\n", which would
// hide a wrong line end.
std::string ReadBytes(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ResultRow Row(std::string file, std::string type, std::string name, std::string status) {
    ResultRow row;
    row.File = std::move(file);
    row.Type = std::move(type);
    row.Name = std::move(name);
    row.Status = std::move(status);
    // Path and Line are filled in although the CSV has no column for them: if the writer ever let
    // them out, the comparisons would fail.
    row.Path = "Only/In/Richer/Formats.xojo_code";
    row.Line = 42;
    return row;
}

const std::vector<ResultRow> kAwkwardRows{
    Row("App.xojo_code", "Method", "LoadSettings", "Unused (Private)"),
    Row("a,b.xojo_code", "Property", "Say\"Hi\"", "Unused (Public)"),
    Row("Café.xojo_window", "Method", "Grüße", "Unused (Unknown)"),
};

constexpr char kAwkwardCsv[] =
    "File,Type,Name,Status\r\n"
    "App.xojo_code,Method,LoadSettings,Unused (Private)\r\n"
    "\"a,b.xojo_code\",Property,\"Say\"\"Hi\"\"\",Unused (Public)\r\n"
    "Café.xojo_window,Method,Grüße,Unused (Unknown)\r\n";

TEST(CsvWriter, QuotesOnlyTheCellsThatNeedIt) {
    struct Case {
        ResultRow Row;
        std::string_view Line;
    };
    // Quotes inside a cell are doubled before the cell is wrapped, so Say"Hi" ends in three
    // quotes: two for the inner one and one to close. The formula guard looks at the first
    // character alone: "-x" gets an apostrophe, "a=b" and "tiles(-1,-1)" do not. An apostrophe by
    // itself calls for no quotes.
    const Case cases[] = {
        // Nothing to quote: the bytes as they stand, tabs, backslashes and letters beyond ASCII.
        {Row("App.xojo_code", "Method", "LoadSettings", "Unused (Private)"),
         "App.xojo_code,Method,LoadSettings,Unused (Private)"},
        {Row("Café.xojo_window", "Method", "Tab\tBack\\slash", "Unused (Unknown)"),
         "Café.xojo_window,Method,Tab\tBack\\slash,Unused (Unknown)"},
        // A comma, a quote, a line feed, a carriage return.
        {Row("Ä,b.xojo_code", "Property", "tiles(-1,-1)", "Unused (Public)"),
         "\"Ä,b.xojo_code\",Property,\"tiles(-1,-1)\",Unused (Public)"},
        {Row("App.xojo_code", "Method", "Say\"Hi\"", "Unused (Private)"),
         "App.xojo_code,Method,\"Say\"\"Hi\"\"\",Unused (Private)"},
        {Row("Two\nLines.xojo_code", "Method", "\"", "Unused (Private)"),
         "\"Two\nLines.xojo_code\",Method,\"\"\"\",Unused (Private)"},
        {Row("Old\rMac.xojo_code", "Method", "Run", "Unused (Private)"),
         "\"Old\rMac.xojo_code\",Method,Run,Unused (Private)"},
        // A cell a spreadsheet would run as a formula gets an apostrophe, then quotes as needed.
        {Row("=HYPERLINK(\"http:\").xojo_code", "Method", "Run", "Unused (Private)"),
         "\"'=HYPERLINK(\"\"http:\"\").xojo_code\",Method,Run,Unused (Private)"},
        {Row("+1.xojo_code", "Method", "-x", "Unused (Private)"),
         "'+1.xojo_code,Method,'-x,Unused (Private)"},
        {Row("@a.xojo_code", "Method", "\tRun", "Unused (Private)"),
         "'@a.xojo_code,Method,'\tRun,Unused (Private)"},
        {Row("\rb.xojo_code", "Method", "a=b", "Unused (Private)"),
         "\"'\rb.xojo_code\",Method,a=b,Unused (Private)"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // A span of one over the case's own row, so each case is a complete report with its
        // header.
        WriteCsv(out, std::span<const ResultRow>(&c.Row, 1));
        EXPECT_EQ(out.str(), "File,Type,Name,Status\r\n" + std::string(c.Line) + "\r\n");
    }
    std::ostringstream all;
    WriteCsv(all, kAwkwardRows);
    EXPECT_EQ(all.str(), kAwkwardCsv);
    std::ostringstream empty;
    // With no rows the header is still written.
    WriteCsv(empty, {});
    EXPECT_EQ(empty.str(), "File,Type,Name,Status\r\n");
}

TEST(CsvWriter, ReplacesAnExistingFileWhole) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const stdfs::path path =
        stdfs::temp_directory_path() / ("sweepwell-csv-" + std::to_string(::getpid()) + ".csv");
    // The old content is far longer than the new, so a writer that did not cut the file short
    // would leave a tail of 'x' behind.
    std::ofstream(path) << std::string(10000, 'x');
    WriteCsvFile(path, kAwkwardRows);
    EXPECT_EQ(ReadBytes(path), kAwkwardCsv);
    stdfs::remove(path);
}

TEST(CsvWriter, ReportsTheSystemsReasonWhenTheFileCannotBeMade) {
    // The parent folder does not exist, so opening the file for writing fails.
    const stdfs::path path = stdfs::temp_directory_path() / "sweepwell-no-such-folder" / "x.csv";
    try {
        WriteCsvFile(path, kAwkwardRows);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace sweepwell
