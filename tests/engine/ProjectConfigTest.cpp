/*
 * Checks how settings are read from sweepwell.toml, in three layers. ParseProjectConfig turns text
 * into a ProjectConfig or throws a ConfigError naming file, line and key; ReadProjectConfig takes
 * a path; FindProjectConfig looks in a folder and returns nothing when it holds no settings file.
 * The first two tests work on text alone. The last uses a real temporary folder whose contents
 * change from step to step, so the order of its steps matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Mkdtemp.h"
#include "scope/ProjectConfig.h"

namespace sweepwell {
namespace {

TEST(ProjectConfig, ReadsEveryKey) {
    // The second argument only names the source in error messages; no such file is opened. Each
    // value differs from what an empty text gives, apart from retain-protected, which is set to
    // false.
    const ProjectConfig config = ParseProjectConfig(R"(
# A vendored library and the tests stay out.
exclude = ["Shared Resources/XojoUnit/**", "**/Tests/**"]
report-exclude = ["Libraries/**"]
ignore = ["Test*", "App.Debug*", "*.Handle"]
kinds = ["class", "Method"]
retain-public = true
retain-protected = false
mode = "classic"
format = "sarif"
)",
                                                    "sweepwell.toml");
    EXPECT_EQ(config.Scope.Exclude,
              (std::vector<std::string>{"Shared Resources/XojoUnit/**", "**/Tests/**"}));
    EXPECT_EQ(config.Scope.ReportExclude, std::vector<std::string>{"Libraries/**"});
    EXPECT_EQ(config.Scope.Ignore, (std::vector<std::string>{"Test*", "App.Debug*", "*.Handle"}));
    // The text says "class" in small letters, so letter case does not matter in a kind. The kinds
    // keep the order of the list.
    EXPECT_EQ(config.Scope.Kinds, (std::vector<RowKind>{RowKind::Class, RowKind::Method}));
    EXPECT_TRUE(config.Scope.RetainPublic);
    EXPECT_FALSE(config.Scope.RetainProtected);
    EXPECT_EQ(config.Mode, AnalysisMode::Classic);
    EXPECT_EQ(config.Format, OutputFormat::Sarif);

    // An empty text is a valid configuration. Mode and Format stay unset instead of taking a
    // default, so a caller can tell "not given" from a choice made in the file.
    const ProjectConfig empty = ParseProjectConfig("", "sweepwell.toml");
    EXPECT_TRUE(empty.Scope.Exclude.empty());
    EXPECT_TRUE(empty.Scope.Kinds.empty());
    EXPECT_FALSE(empty.Scope.RetainPublic);
    EXPECT_FALSE(empty.Mode.has_value());
    EXPECT_FALSE(empty.Format.has_value());
}

TEST(ProjectConfig, NamesTheFileLineAndKeyOfEveryProblem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"exclude = [\"a\"]\nexclud = [\"b\"]\n",
         "p/sweepwell.toml:2: unknown key 'exclud' (expected exclude, report-exclude, ignore, "
         "kinds, retain-public, retain-protected, mode or format)"},
        {"[scope]\nexclude = []\n",
         "p/sweepwell.toml:1: unknown key 'scope' (expected exclude, report-exclude, ignore, "
         "kinds, retain-public, retain-protected, mode or format)"},
        {"exclude = \"Vendor/**\"\n", "p/sweepwell.toml:1: 'exclude' must be a list of strings"},
        {"ignore = [\n  \"Test*\",\n  3,\n]\n",
         "p/sweepwell.toml:3: 'ignore' must be a list of strings"},
        {"retain-public = \"yes\"\n", "p/sweepwell.toml:1: 'retain-public' must be true or false"},
        {"retain-protected = 1\n", "p/sweepwell.toml:1: 'retain-protected' must be true or false"},
        {"mode = \"fast\"\n", "p/sweepwell.toml:1: 'mode' must be \"precise\" or \"classic\""},
        {"format = [\"csv\"]\n",
         "p/sweepwell.toml:1: 'format' must be \"csv\", \"json\", \"text\", \"sarif\" or "
         "\"github\""},
        {"\n\nexclude = [\"/Vendor/**\"]\n",
         "p/sweepwell.toml:3: bad pattern '/Vendor/**' in 'exclude': it starts with '/', but "
         "patterns are relative to the analysed folder"},
        {"report-exclude = [\"Vendor**\"]\n",
         "p/sweepwell.toml:1: bad pattern 'Vendor**' in 'report-exclude': '**' must be a whole "
         "part, as in 'Vendor/**/Tests'"},
        {"ignore = [\"\"]\n",
         "p/sweepwell.toml:1: bad pattern '' in 'ignore': the pattern is empty"},
        {"kinds = [\n  \"Method\",\n  \"Methods\",\n]\n",
         "p/sweepwell.toml:3: unknown kind 'Methods' in 'kinds' (expected Method, Property, "
         "Class, Module, Interface, Window, Constant, Enum, Structure, Delegate, Event or "
         "Parameter)"},
        {"kinds = []\n", "p/sweepwell.toml:1: 'kinds' must be a list of one or more kinds"},
        {"kinds = \"Class\"\n", "p/sweepwell.toml:1: 'kinds' must be a list of strings"},
        {"exclude = [\"a\"\n",
         "p/sweepwell.toml:1: not valid TOML: error while parsing array: encountered end-of-file"},
        {"mode = precise\n",
         "p/sweepwell.toml:1: not valid TOML: error while parsing value: could not determine "
         "value type"},
        {"mode = \"precise\"\nmode = \"classic\"\n",
         "p/sweepwell.toml:2: not valid TOML: error while parsing key-value pair: cannot "
         "redefine existing string 'mode'"},
    };
    for (const auto& [text, message] : cases) {
        try {
            (void)ParseProjectConfig(text, "p/sweepwell.toml");
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ConfigError& error) {
            EXPECT_EQ(std::string(error.what()), message) << text;
        }
    }
}

TEST(ProjectConfig, FoundInTheFolderOrSaysWhyItCannotBeRead) {
    namespace fs = std::filesystem;
    // mkdtemp writes the unique name over the X's in this string, so from the next line on folder
    // is the real path.
    std::string folder = (fs::temp_directory_path() / "sweepwell-config-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // No settings file is an ordinary case and gives an empty result, unlike a file that is there
    // but cannot be read.
    EXPECT_FALSE(FindProjectConfig(folder).has_value());

    std::ofstream(folder + "/sweepwell.toml") << "retain-public = true\n";
    const std::optional<ProjectConfig> found = FindProjectConfig(folder);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->Scope.RetainPublic);
    // A path cut short at a NUL byte would name the file above: no folder, no settings.
    std::ofstream(folder + "/file") << "not = [settings";
    EXPECT_FALSE(FindProjectConfig(folder + "/file" + std::string(1, '\0') + "x").has_value());
    // A blank path names no folder, whatever settings file stands where the program runs.
    const fs::path started = fs::current_path();
    fs::current_path(folder);
    // Replaces the good settings in the same folder through a relative path, so a lookup that took
    // "" for the current folder would meet broken TOML and throw.
    std::ofstream("sweepwell.toml") << "not = [settings";
    EXPECT_FALSE(FindProjectConfig("").has_value());
    fs::current_path(started);

    // Gives the error text for a path, or "read" when nothing was thrown, so that an unexpected
    // success shows up in the comparison.
    const auto message = [](const std::string& path) {
        try {
            (void)ReadProjectConfig(path);
        } catch (const ConfigError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(message(folder + "/missing.toml"),
              "cannot read " + folder + "/missing.toml: No such file or directory");
    // A folder exists and may even be opened on some systems, so it needs its own message.
    EXPECT_EQ(message(folder), "cannot read " + folder + ": Is a directory");
    // Makes room for the link of the same name below, which could not be created over an existing
    // file.
    fs::remove(folder + "/sweepwell.toml");
#ifdef _WIN32
    // Cleans up first, because the skip leaves the test at once.
    fs::remove_all(folder);
    GTEST_SKIP() << "std::filesystem cannot make links with mingw-w64";
#endif
    // The target is never created. The link shows that settings were meant to be there, so this
    // must be an error and not the empty result of a folder without a file.
    fs::create_symlink(folder + "/gone.toml", folder + "/sweepwell.toml");
    try {
        (void)FindProjectConfig(folder);
        ADD_FAILURE() << "a dangling sweepwell.toml was passed over";
    } catch (const ConfigError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot read " + folder + "/sweepwell.toml: No such file or directory");
    }
#ifdef _WIN32
    const bool root = true;  // permissions do not lock a file on Windows
#else
    // Root can read a file whatever its permissions are, so the check below would fail for that
    // user.
    const bool root = geteuid() == 0;
#endif
    if (!root) {
        // An empty file parses well, so the permissions are the only thing that can make reading
        // it fail.
        std::ofstream(folder + "/locked.toml") << "";
        fs::permissions(folder + "/locked.toml", fs::perms::none);
        EXPECT_EQ(message(folder + "/locked.toml"),
                  "cannot read " + folder + "/locked.toml: Permission denied");
    }
    // Removing the locked file works, since on Unix that depends on the permissions of its folder.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace sweepwell
