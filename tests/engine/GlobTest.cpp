/*
 * Checks the two kinds of pattern a user can write: PathGlob for files and folders, and NameGlob
 * for members. Each has a companion function that returns a sentence on what is wrong with a
 * pattern, or an empty string for a good one. The tests run tables of cases and ask the companion
 * first, so a pattern refused by mistake is reported as such and not as a failed match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scope/Glob.h"

namespace sweepwell {
namespace {

// Path is relative to the analysed folder, with '/' between its parts.
struct MatchCase {
    std::string Pattern;
    std::string Path;
    bool Matches;
};

TEST(PathGlob, MatchesWholePathsPartByPart) {
    const std::vector<MatchCase> cases = {
        {"App.xojo_code", "App.xojo_code", true},
        {"App.xojo_code", "Sub/App.xojo_code", false},  // anchored at the folder
        {"*.xojo_code", "App.xojo_code", true},
        {"*.xojo_code", "Sub/App.xojo_code", false},  // "*" stays within one name
        {"**/*.xojo_code", "Sub/Deeper/App.xojo_code", true},
        {"**/*.xojo_code", "App.xojo_code", true},  // "**" may be no folder at all
        {"Shared Resources/XojoUnit/**", "Shared Resources/XojoUnit/Core/Test.xojo_code", true},
        {"Shared Resources/XojoUnit/**", "Shared Resources/XojoUnitExtra/T.xojo_code", false},
        {"**/Tests/**", "A/B/Tests/C/T.xojo_code", true},
        {"**/Tests/**", "A/B/MyTests/T.xojo_code", false},
        {"**/Tests/**", "Tests/T.xojo_code", true},
        // A folder takes everything below it, with or without "/**" or a trailing '/'.
        {"Vendor", "Vendor/Lib/A.xojo_code", true},
        {"Vendor/", "Vendor/A.xojo_code", true},
        {"Vendor", "VendorX/A.xojo_code", false},
        {"Ven*", "Vendor/A.xojo_code", true},
        {"A?c.xojo_code", "Abc.xojo_code", true},
        {"A?c.xojo_code", "Ac.xojo_code", false},
        {"B?cher.xojo_code", "Bücher.xojo_code", true},  // "?" is one character, not one byte
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        // Letter case is ignored, in ASCII and beyond.
        {"shared resources/xojounit/**", "Shared Resources/XojoUnit/T.xojo_code", true},
        {"ÜBER/*", "über/A.xojo_code", true},
        {"Vendor/**/Old/*.xojo_code", "Vendor/a/b/Old/X.xojo_code", true},
        {"Vendor/**/Old/*.xojo_code", "Vendor/Old/X.xojo_code", true},
        {"Vendor/**/Old/*.xojo_code", "Vendor/a/b/New/X.xojo_code", false},
    };
    for (const MatchCase& c : cases) {
        // ASSERT ends the test at the first refused pattern, while a wrong match below lets the
        // remaining cases run.
        ASSERT_EQ(PathGlobProblem(c.Pattern), "") << c.Pattern;
        EXPECT_EQ(PathGlob(c.Pattern).Matches(c.Path), c.Matches) << c.Pattern << " " << c.Path;
    }
}

TEST(PathGlob, NamesWhatIsWrongWithABadPattern) {
    // The texts are compared whole. They also appear inside the messages ProjectConfigTest
    // expects, so new wording has to be changed in both places.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "the pattern is empty"},
        {"/Vendor/**", "it starts with '/', but patterns are relative to the analysed folder"},
        {"Vendor\\**", "it holds '\\', but folders are separated by '/'"},
        {"Vendor//A", "it holds an empty part ('//')"},
        {"../Other", "it holds a '..' part, but patterns name paths inside the analysed folder"},
        {"./Vendor", "it holds a '.' part, but patterns name paths inside the analysed folder"},
        {"Vendor**", "'**' must be a whole part, as in 'Vendor/**/Tests'"},
        {"a/***/b", "'**' must be a whole part, as in 'Vendor/**/Tests'"},
    };
    for (const auto& [pattern, problem] : cases) {
        EXPECT_EQ(PathGlobProblem(pattern), problem) << pattern;
    }
}

TEST(NameGlob, MatchesTheNameOrTheQualifiedName) {
    // A pattern is tried on the bare name and on "container.name". "App.Debug*" fits
    // "App.DebugDump" but not "Window1.DebugDump". "?" can fit only through the bare name "x", as
    // "App.x" is five characters long. Both forms are matched whole: "Test*" does not find
    // "MyTest", nor "*.Handle" "HandleX".
    const std::vector<std::tuple<std::string, std::string, std::string, bool>> cases = {
        {"Test*", "App", "TestLoad", true},
        {"test*", "App", "TESTLOAD", true},
        {"Test*", "App", "MyTest", false},
        {"App.Debug*", "App", "DebugDump", true},
        {"App.Debug*", "Window1", "DebugDump", false},
        {"*.Handle", "Socket", "Handle", true},
        {"*.Handle", "Socket", "HandleX", false},
        {"mItems", "App", "mItems()", true},  // an array property, named without its "()"
        {"?", "App", "x", true},
    };
    for (const auto& [pattern, container, name, matches] : cases) {
        ASSERT_EQ(NameGlobProblem(pattern), "") << pattern;
        EXPECT_EQ(NameGlob(pattern).Matches(container, name), matches)
            << pattern << " " << container << "." << name;
    }
    EXPECT_EQ(NameGlobProblem(""), "the pattern is empty");
    // A name pattern has rules of its own: a '/' separates folders in a path pattern but is
    // refused here.
    EXPECT_EQ(NameGlobProblem("App Debug"), "names hold no blanks and no '/'");
}

}  // namespace
}  // namespace sweepwell
