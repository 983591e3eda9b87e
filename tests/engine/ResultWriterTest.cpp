/*
 * Pins down how result rows are rendered as JSON, SARIF, text, GitHub annotations and CSV, and how
 * a result file is replaced on disk. The format tests build rows with Row and render them through
 * Write into a string; JSON and SARIF are parsed back, while the other formats are compared as
 * text. The file tests work in a ScratchFolder and end by comparing the names in it, so a
 * temporary file left behind makes them fail.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "Mkdtemp.h"
#include "report/ResultWriter.h"

namespace sweepwell {
namespace {

// Derives Status from the access level, as in "Unused (Private)". Signature and ReasonId keep
// their defaults, so a test that needs them, or another Status, sets them on the returned row.
ResultRow Row(std::string file, std::string path, std::int64_t line, std::string type,
              std::string name, std::string access, std::string container = "") {
    ResultRow row;
    row.File = std::move(file);
    row.Path = std::move(path);
    row.Line = line;
    row.Type = std::move(type);
    row.Name = std::move(name);
    row.Access = std::move(access);
    // Reads the field and not the parameter, which was moved from on the line above.
    row.Status = "Unused (" + row.Access + ")";
    row.Container = std::move(container);
    return row;
}

// Renders into memory, so the tests can compare whole outputs. The prefix goes in front of the
// paths in the text and GitHub formats; most tests leave it and the unread files empty.
std::string Write(OutputFormat format, const std::vector<ResultRow>& rows,
                  const std::vector<UnreadFile>& unread = {}, std::string prefix = "") {
    std::ostringstream out;
    WriteResults(out, format, {rows, unread, std::move(prefix), {}});
    return out.str();
}

TEST(JsonResults, EscapesAnyNameAndKeepsEveryField) {
    // The first name holds a quote, a backslash, a tab, a line end and a control character, none
    // of which may stand unescaped in a JSON string. Only the second row has a container.
    const std::vector<ResultRow> rows = {
        Row("Bücher, alt.xojo_code", "Sub dir/Bücher, alt.xojo_code", 7, "Method",
            "Say\"Hi\"\\\t\n\x01", "Private"),
        Row("App.xojo_code", "App.xojo_code", 12, "Property", "Grüße", "Public", "App"),
    };
    // Parsing the output back leaves key order and spacing free, but still fails on a wrong
    // escape.
    const auto json = nlohmann::json::parse(Write(OutputFormat::Json, rows))["results"];
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 2U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(json[i]["file"], rows[i].File);
        EXPECT_EQ(json[i]["path"], rows[i].Path);
        EXPECT_EQ(json[i]["line"], rows[i].Line);
        EXPECT_EQ(json[i]["type"], rows[i].Type);
        EXPECT_EQ(json[i]["name"], rows[i].Name);
        EXPECT_EQ(json[i]["access"], rows[i].Access);
        EXPECT_EQ(json[i]["status"], rows[i].Status);
    }
    // Fields that are empty in the row are left out of the object, not written as empty strings.
    EXPECT_FALSE(json[0].contains("container"));
    EXPECT_FALSE(json[0].contains("signature"));
    EXPECT_FALSE(json[0].contains("reason"));
    EXPECT_EQ(json[1]["container"], "App");
}

TEST(JsonResults, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The byte FF never occurs in valid UTF-8. Each one must come out as EF BF BD, the encoding of
    // U+FFFD, or the document could not be parsed.
    const std::string text =
        Write(OutputFormat::Json,
              {Row("a\xFF.xojo_code", "x/a\xFF.xojo_code", 1, "Method", "Run", "Private")});
    const auto json = nlohmann::json::parse(text)["results"];  // throws on invalid UTF-8
    EXPECT_EQ(json[0]["file"], "a\xEF\xBF\xBD.xojo_code");
    EXPECT_EQ(json[0]["path"], "x/a\xEF\xBF\xBD.xojo_code");
}

TEST(JsonResults, UnreadFilesStandBesideTheRows) {
    // Both arrays are present even when empty, so a consumer can read them without testing for the
    // keys.
    EXPECT_EQ(nlohmann::json::parse(Write(OutputFormat::Json, {})),
              nlohmann::json::parse(R"({"results": [], "unreadFiles": []})"));
    const auto json = nlohmann::json::parse(
        Write(OutputFormat::Json, {}, {{"Sub/Locked.xojo_code", "Permission denied"}}));
    EXPECT_EQ(json["unreadFiles"], nlohmann::json::parse(
                                       R"([{"path": "Sub/Locked.xojo_code",
                                            "reason": "Permission denied"}])"));
}

TEST(TextResults, OneEditorLinkPerRowFromThePrefix) {
    const std::vector<ResultRow> rows = {
        Row("Invoice.xojo_code", "Classes/Invoice.xojo_code", 36, "Method", "Sort", "Private"),
        Row("App.xojo_code", "App.xojo_code", 5, "Property", "Count", "Public"),
    };
    // The prefix is joined as it stands, without a separator being added, so the caller supplies
    // the final slash.
    EXPECT_EQ(Write(OutputFormat::Text, rows, {}, "../proj/"),
              "../proj/Classes/Invoice.xojo_code:36: Method Sort is unused (Private)\n"
              "../proj/App.xojo_code:5: Property Count is unused (Public)\n");
    // The text format holds result lines only; an unread file adds nothing to it.
    EXPECT_EQ(Write(OutputFormat::Text, {}, {{"A.xojo_code", "Permission denied"}}), "");
    // A line end in a file name cannot forge a result line of its own.
    EXPECT_EQ(Write(OutputFormat::Text,
                    {Row("x", "a\nb.xojo_code:1: Method Fake is unused (Private)\r\t\x7F", 2,
                         "Method", "Run", "Private")},
                    {}, "p\x01/"),
              "p\\x01/a\\x0Ab.xojo_code:1: Method Fake is unused (Private)\\x0D\\x09\\x7F:2: "
              "Method Run is unused (Private)\n");
}

// Workflow commands: ',' and ':' are escaped in properties, '%' and line ends everywhere.
TEST(GithubResults, OneAnnotationPerRowAndOneErrorPerUnreadFile) {
    const std::vector<ResultRow> rows = {
        Row("Bücher, alt.xojo_code", "a:b/Bücher, alt.xojo_code", 7, "Method", "Run%", "Private"),
        Row("App.xojo_code", "App.xojo_code", 5, "Property", "Count", "Public"),
    };
    // Errors for unread files come before the warnings for rows. In the path "a:b/Bücher,
    // alt.xojo_code" the colon becomes %3A and the comma %2C, while the space and the umlaut stay;
    // in the message "Run%" becomes "Run%25".
    EXPECT_EQ(
        Write(OutputFormat::Github, rows, {{"Locked.xojo_window", "Permission denied"}}, "proj/"),
        "::error file=proj/Locked.xojo_window,title=File not read::Sweepwell could not read "
        "this file (Permission denied), so what its code uses may be listed as unused.\n"
        "::warning file=proj/a%3Ab/Bücher%2C alt.xojo_code,line=7,title=Unused method::"
        "Run%25 is unused (Private)\n"
        "::warning file=proj/App.xojo_code,line=5,title=Unused property::"
        "Count is unused (Public)\n");
}

TEST(ResultWriter, AnOverloadsSignatureTellsItApartInEveryFormatButCsv) {
    ResultRow row = Row("Checks.xojo_code", "Checks.xojo_code", 9, "Method", "Check", "Public");
    row.Signature = "(expected As Color, actual As Color)";
    const auto json = nlohmann::json::parse(Write(OutputFormat::Json, {row}))["results"];
    // JSON keeps the signature in a field of its own and the name bare, whereas text, GitHub and
    // SARIF join the two in their message.
    EXPECT_EQ(json[0]["signature"], row.Signature);
    EXPECT_EQ(json[0]["name"], "Check");
    EXPECT_EQ(Write(OutputFormat::Text, {row}),
              "Checks.xojo_code:9: Method Check(expected As Color, actual As Color) is unused "
              "(Public)\n");
    EXPECT_NE(Write(OutputFormat::Github, {row})
                  .find("::Check(expected As Color, actual As Color) is unused (Public)"),
              std::string::npos);
    const auto sarif = nlohmann::json::parse(Write(OutputFormat::Sarif, {row}));
    EXPECT_EQ(sarif["runs"][0]["results"][0]["message"]["text"],
              "Method Check(expected As Color, actual As Color) is unused (Public)");
    row.Container = "Checks";  // SARIF's message names the container, as a reader needs it
    EXPECT_EQ(nlohmann::json::parse(
                  Write(OutputFormat::Sarif, {row}))["runs"][0]["results"][0]["message"]["text"],
              "Method Checks.Check(expected As Color, actual As Color) is unused (Public)");
    // The CSV columns have no place for a signature, so two overloads in one file with the same
    // status give equal lines.
    EXPECT_EQ(Write(OutputFormat::Csv, {row}),
              "File,Type,Name,Status\r\nChecks.xojo_code,Method,Check,Unused (Public)\r\n");
}

// Rows of the newer kinds, with a reason: titled by their kind, the reason beside the access
// level unless it is plain unreferenced, and the Status cell as the analysis wrote it.
TEST(ResultWriter, EveryKindAndReasonInEachFormat) {
    // Status is always passed in, because Row would derive "Unused ()" from the empty access level
    // of a parameter or window.
    const auto row = [](std::string type, std::string name, std::string access, std::string reason,
                        std::string status) {
        ResultRow r = Row("Lib.xojo_code", "Lib.xojo_code", 3, std::move(type), std::move(name),
                          std::move(access), "Lib");
        r.ReasonId = std::move(reason);
        r.Status = std::move(status);
        return r;
    };
    // Together the rows cover each form of the closing brackets: access level alone, access level
    // with reason, reason alone, and no brackets when the access level is empty and the reason is
    // "unreferenced".
    const std::vector<ResultRow> rows = {
        row("Method", "Sort", "Private", "unreferenced", "Unused (Private)"),
        row("Property", "mTotal", "Private", "assigned-only", "Assigned only (Private)"),
        row("Class", "Old", "Public", "only-used-by-unused-code", "Used only by unused code"),
        row("Parameter", "level", "", "unreferenced", "Never read"),
        row("Window", "OldWindow", "", "in-no-project", "Unused (in-no-project)"),
    };
    // The sentence is built from the access level and the reason, not from Status: mTotal has the
    // status "Assigned only (Private)" but reads "is unused (Private, assigned-only)".
    EXPECT_EQ(Write(OutputFormat::Text, rows),
              "Lib.xojo_code:3: Method Sort is unused (Private)\n"
              "Lib.xojo_code:3: Property mTotal is unused (Private, assigned-only)\n"
              "Lib.xojo_code:3: Class Old is unused (Public, only-used-by-unused-code)\n"
              "Lib.xojo_code:3: Parameter level is unused\n"
              "Lib.xojo_code:3: Window OldWindow is unused (in-no-project)\n");
    EXPECT_EQ(Write(OutputFormat::Github, rows),
              "::warning file=Lib.xojo_code,line=3,title=Unused method::Sort is unused (Private)\n"
              "::warning file=Lib.xojo_code,line=3,title=Unused property::mTotal is unused "
              "(Private, assigned-only)\n"
              "::warning file=Lib.xojo_code,line=3,title=Unused class::Old is unused (Public, "
              "only-used-by-unused-code)\n"
              "::warning file=Lib.xojo_code,line=3,title=Unused parameter::level is unused\n"
              "::warning file=Lib.xojo_code,line=3,title=Unused window::OldWindow is unused "
              "(in-no-project)\n");
    // Unlike the sentences, JSON also gives the reason when it is "unreferenced".
    const auto json = nlohmann::json::parse(Write(OutputFormat::Json, rows))["results"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(json[i]["reason"], rows[i].ReasonId);
        EXPECT_EQ(json[i]["type"], rows[i].Type);
        EXPECT_EQ(json[i]["status"], rows[i].Status);
    }
    EXPECT_EQ(Write(OutputFormat::Csv, rows),
              "File,Type,Name,Status\r\nLib.xojo_code,Method,Sort,Unused (Private)\r\n"
              "Lib.xojo_code,Property,mTotal,Assigned only (Private)\r\n"
              "Lib.xojo_code,Class,Old,Used only by unused code\r\n"
              "Lib.xojo_code,Parameter,level,Never read\r\n"
              "Lib.xojo_code,Window,OldWindow,Unused (in-no-project)\r\n");
}

TEST(CsvResults, WritesTheFourCellsOnly) {
    // A comma or a quote in a cell puts the cell in quotes, and quotes inside it are doubled:
    // a,"b" becomes "a,""b""". The path and the line number do not appear.
    EXPECT_EQ(Write(OutputFormat::Csv,
                    {Row("A.xojo_code", "sub/A.xojo_code", 9, "Method", "a,\"b\"", "Private")}),
              "File,Type,Name,Status\r\nA.xojo_code,Method,\"a,\"\"b\"\"\",Unused (Private)\r\n");
}

namespace stdfs = std::filesystem;

// A folder of the test's own, removed with it.
class ScratchFolder {
public:
    // mkdtemp replaces the X characters in place, so name is the real path only after the call.
    // Failure throws, since gtest's ASSERT macros cannot be used in a constructor; the destructor
    // then does not run, and nothing is removed.
    ScratchFolder() {
        std::string name = (stdfs::temp_directory_path() / "sweepwell-result-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = name;
    }
    // The overload taking an error code reports failure without throwing, as an exception leaving
    // a destructor would end the test program.
    ~ScratchFolder() {
        std::error_code ignored;
        stdfs::remove_all(path_, ignored);
    }
    // A copy would remove the folder on its destruction while the original still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] stdfs::path operator/(std::string_view name) const { return path_ / name; }
    // Returns a sorted set because directory iteration has no defined order. Only direct entries
    // are listed.
    [[nodiscard]] std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const stdfs::directory_entry& entry : stdfs::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    stdfs::path path_;
};

// Binary mode keeps line ends untranslated. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A full disk, played by a file-size limit in a child process: the write fails midway, and the
// file keeps its old bytes, with no temporary file left beside it.
TEST(ResultFile, AFailedWriteLeavesTheOldBytesAndNoTemporaryFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit to make a write fail midway";
#else
    const ScratchFolder folder;
    const stdfs::path target = folder / "results.csv";
    // The unnamed stream is closed at the end of this statement, so the old bytes are in the file
    // before the fork.
    std::ofstream(target) << "the last good result\n";
    // The limit set below holds for a whole process, so it is set in a child and the test program
    // keeps its own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Of the 100000 bytes to be written only 4096 fit, so the failure comes after the write
        // has begun.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // By default this signal ends the process, and the catch below would never be reached.
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        try {
            WriteResultFile(target, std::string(100000, 'x'));
        } catch (const std::system_error& failure) {
            // _exit leaves the child without returning from the test, which would run
            // ScratchFolder's destructor and remove the folder the parent still checks.
            _exit(failure.code().value() == EFBIG ? 3 : 4);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by exiting, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "0: the write succeeded; 4: another error";
    EXPECT_EQ(ReadBytes(target), "the last good result\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"results.csv"});
#endif
}

// The file a link leads to is replaced, with its permissions; the link stays a link.
TEST(ResultFile, ReplacesWhatALinkLeadsToAndKeepsItsPermissions) {
    const ScratchFolder folder;
#ifdef _WIN32
    // std::filesystem cannot make links with mingw-w64, and there is no /dev/null; a file is
    // still replaced whole, under a long name too.
    std::ofstream(folder / "real.csv") << std::string(10000, 'o');
    WriteResultFile(folder / "real.csv", "new");
    EXPECT_EQ(ReadBytes(folder / "real.csv"), "new");
    const std::set<std::string> linked{"real.csv"};
#else
    // The old content is far longer than the new three bytes, so any old bytes left behind them
    // would show.
    std::ofstream(folder / "real.csv") << std::string(10000, 'o');
    // These permissions, 0640, are neither mkstemp's 0600 nor the 0644 of a common umask, so
    // finding them later shows they were carried over.
    stdfs::permissions(folder / "real.csv", stdfs::perms::owner_read | stdfs::perms::owner_write |
                                                stdfs::perms::group_read);
    // The relative target is resolved from the folder holding the link, not from the current
    // directory.
    stdfs::create_symlink("real.csv", folder / "link.csv");
    WriteResultFile(folder / "link.csv", "new");
    // Replacing the link's own name would make link.csv a regular file and leave the old bytes in
    // real.csv.
    EXPECT_TRUE(stdfs::is_symlink(folder / "link.csv"));
    EXPECT_EQ(ReadBytes(folder / "real.csv"), "new");
    EXPECT_EQ(stdfs::status(folder / "real.csv").permissions(),
              stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read);
    // A device cannot be replaced: it takes the bytes where it is.
    EXPECT_NO_THROW(WriteResultFile("/dev/null", "new"));
    const std::set<std::string> linked{"link.csv", "real.csv"};
#endif
    // A name near the system's limit of 255 bytes leaves room for the temporary file's.
    const stdfs::path longName = folder / std::string(250, 'n');
    // With 250 of the 255 bytes taken, a temporary name made by adding more than five characters
    // to this one would be refused.
    WriteResultFile(longName, "new");
    EXPECT_EQ(ReadBytes(longName), "new");
    std::set<std::string> expected = linked;
    expected.insert(std::string(250, 'n'));
    EXPECT_EQ(folder.Names(), expected);
}

}  // namespace
}  // namespace sweepwell
