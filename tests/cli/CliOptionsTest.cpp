/*
 * Checks how a command line becomes a CliOptions value or a single error text, and that the help
 * text covers what the parser accepts. The first two tests are tables: each row's arguments go
 * through Parse, and the outcome is compared with the row's expected options or exact message.
 * Expected options are built from defaults plus a folder plus the changes a row names, so a row
 * also shows what must stay untouched. The help test reads the text alone and parses nothing. No
 * state is shared between tests or rows, so rows may be added or reordered freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"

namespace sweepwell::cli {
namespace {

// Lets both tables hand over their rows as plain vectors. The views point at string literals,
// which outlive the call, so nothing read from the result can dangle.
ParsedArguments Parse(const std::vector<std::string_view>& args) {
    return ParseArguments(args);
}

// One command line that must parse without error. Args starts at the first real argument, with no
// program name in front: {"proj"} is a complete command line.
struct GoodCase {
    std::vector<std::string_view> Args;
    CliOptions Expected;
};

// The baseline for expected values: only Folder is set. A row such as "-o", "-", "proj" that
// expects Folder("proj") thereby says that "-" leaves OutputFile at its default.
CliOptions Folder(std::string folder) {
    CliOptions options;
    options.Folder = std::move(folder);
    return options;
}

// A template because each lambda in the table has a type of its own. The change must take its
// parameter by reference, as the rows do with auto&; taken by value, it would edit a copy and the
// row would expect plain defaults.
template <typename Change>
CliOptions With(std::string folder, Change change) {
    CliOptions options = Folder(std::move(folder));
    change(options);
    return options;
}

TEST(CliArguments, ReadsEveryOptionInEitherFormAndPlace) {
    // Only the first "=" of a long option separates name from value, and a value given as its own
    // argument is not split: "-o", "a=b.csv" yields the file name "a=b.csv". Help and version are
    // accepted without a folder, although an empty command line is an error in the next test.
    const std::vector<GoodCase> cases = {
        {{"proj"}, Folder("proj")},
        {{"--format", "json", "proj"},
         With("proj", [](auto& o) { o.Format = OutputFormat::Json; })},
        {{"--format=text", "proj"}, With("proj", [](auto& o) { o.Format = OutputFormat::Text; })},
        {{"proj", "--format", "sarif"},
         With("proj", [](auto& o) { o.Format = OutputFormat::Sarif; })},
        {{"--output", "out.csv", "proj"}, With("proj", [](auto& o) { o.OutputFile = "out.csv"; })},
        {{"-o", "a=b.csv", "proj"}, With("proj", [](auto& o) { o.OutputFile = "a=b.csv"; })},
        {{"--output=x.json", "proj"}, With("proj", [](auto& o) { o.OutputFile = "x.json"; })},
        {{"-o", "-", "proj"}, Folder("proj")},
        {{"--quiet", "proj"}, With("proj", [](auto& o) { o.Quiet = true; })},
        {{"proj", "-q"}, With("proj", [](auto& o) { o.Quiet = true; })},
        {{"--mode", "classic", "--engine=reference", "proj"},
         With("proj",
              [](auto& o) {
                  o.Mode = AnalysisMode::Classic;
                  o.Engine = SearchEngine::Reference;
              })},
        {{"--mode=precise", "--engine", "indexed", "proj"},
         With("proj",
              [](auto& o) {
                  o.Mode = AnalysisMode::Precise;
                  o.Engine = SearchEngine::Indexed;
              })},
        // List options add up, one value per mention, so FOLDER stays FOLDER.
        {{"--exclude", "Vendor/**", "--exclude=**/Tests", "proj", "--report-exclude", "Shared",
          "--ignore", "Test*"},
         With("proj",
              [](auto& o) {
                  o.Scope.Exclude = {"Vendor/**", "**/Tests"};
                  o.Scope.ReportExclude = {"Shared"};
                  o.Scope.Ignore = {"Test*"};
              })},
        // Kinds in any letter case, comma-separated, over every mention.
        {{"--kinds", "class, Module", "proj", "--kinds=METHOD"},
         With("proj",
              [](auto& o) {
                  // "class, Module" is cut at the comma and the blank dropped, giving Class and
                  // Module; the later mention appends Method instead of replacing them.
                  o.Scope.Kinds = {RowKind::Class, RowKind::Module, RowKind::Method};
              })},
        {{"--project", "Desktop", "--project=Web", "proj"},
         With("proj",
              [](auto& o) {
                  o.Scope.Projects = {"Desktop", "Web"};
              })},
        {{"--retain-public", "--retain-protected", "--exit-zero", "proj"},
         With("proj",
              [](auto& o) {
                  // Flags never consume the next argument, so "proj" right after "--exit-zero" is
                  // still the folder.
                  o.Scope.RetainPublic = true;
                  o.Scope.RetainProtected = true;
                  o.ExitZero = true;
              })},
        {{"--config", "ci.toml", "--baseline=old.json", "--write-baseline", "new.json", "proj"},
         With("proj",
              [](auto& o) {
                  o.ConfigFile = "ci.toml";
                  o.BaselineFile = "old.json";
                  o.WriteBaselineFile = "new.json";
              })},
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
        // Added to each check below, since a failure in a loop would otherwise not tell which row
        // it came from.
        const std::string label = ::testing::PrintToString(c.Args);
        const ParsedArguments parsed = Parse(c.Args);
        // An empty Error is the sign of success. EXPECT rather than ASSERT lets the remaining
        // fields and rows run after a mismatch.
        EXPECT_EQ(parsed.Error, "") << label;
        const CliOptions& got = parsed.Options;
        const CliOptions& want = c.Expected;
        // Compared field by field so that a failure names the field that differs. A field added to
        // CliOptions needs its own line here, or a wrong value in it passes unnoticed.
        EXPECT_EQ(got.Folder, want.Folder) << label;
        EXPECT_EQ(got.Format, want.Format) << label;
        EXPECT_EQ(got.Mode, want.Mode) << label;
        EXPECT_EQ(got.Engine, want.Engine) << label;
        EXPECT_EQ(got.OutputFile, want.OutputFile) << label;
        EXPECT_EQ(got.ConfigFile, want.ConfigFile) << label;
        EXPECT_EQ(got.BaselineFile, want.BaselineFile) << label;
        EXPECT_EQ(got.WriteBaselineFile, want.WriteBaselineFile) << label;
        EXPECT_EQ(got.Scope.Exclude, want.Scope.Exclude) << label;
        EXPECT_EQ(got.Scope.ReportExclude, want.Scope.ReportExclude) << label;
        EXPECT_EQ(got.Scope.Ignore, want.Scope.Ignore) << label;
        EXPECT_EQ(got.Scope.Kinds, want.Scope.Kinds) << label;
        EXPECT_EQ(got.Scope.Projects, want.Scope.Projects) << label;
        EXPECT_EQ(got.Scope.RetainPublic, want.Scope.RetainPublic) << label;
        EXPECT_EQ(got.Scope.RetainProtected, want.Scope.RetainProtected) << label;
        EXPECT_EQ(got.ExitZero, want.ExitZero) << label;
        EXPECT_EQ(got.Quiet, want.Quiet) << label;
        EXPECT_EQ(got.Help, want.Help) << label;
        EXPECT_EQ(got.Version, want.Version) << label;
    }
}

// One error is reported per command line, the first one met: "--bogus", "--format", "xml" names
// only '--bogus', though the format is bad and the folder absent too.
TEST(CliArguments, NamesTheProblem) {
    // Messages are compared whole, so rewording one in the parser means changing it here. Short
    // forms are reported under the long name ("-o" as '--output'), an empty value counts as a
    // missing one, and repeating a single-value option is refused even when both values are equal.
    // Format words are case-sensitive, unlike kinds: "JSON" is rejected.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{}, "missing FOLDER"},
        {{"--quiet", "--format", "json"}, "missing FOLDER"},
        {{"--format", "xml", "proj"},
         "invalid value 'xml' for --format (expected csv, json, text, sarif or github)"},
        {{"--format", "JSON", "proj"},
         "invalid value 'JSON' for --format (expected csv, json, text, sarif or github)"},
        {{"--mode=fast", "proj"}, "invalid value 'fast' for --mode (expected precise or classic)"},
        {{"--engine", "grep", "proj"},
         "invalid value 'grep' for --engine (expected indexed or reference)"},
        {{"proj", "--format"}, "option '--format' needs a value"},
        {{"proj", "--output"}, "option '--output' needs a file name"},
        {{"proj", "--exclude"}, "option '--exclude' needs a value"},
        {{"--output=", "proj"}, "option '--output' needs a file name"},
        {{"-o", "", "proj"}, "option '--output' needs a file name"},
        {{"--config=", "proj"}, "option '--config' needs a file name"},
        {{"--baseline", "", "proj"}, "option '--baseline' needs a file name"},
        {{"--format=", "proj"}, "option '--format' needs a value"},
        {{"--quiet=yes", "proj"}, "option '--quiet' takes no value"},
        {{"--exit-zero=true", "proj"}, "option '--exit-zero' takes no value"},
        // A second value would silently win over the first.
        {{"--format", "json", "--format", "github", "proj"},
         "option '--format' may be given only once"},
        {{"-o", "a.csv", "--output=b.csv", "proj"}, "option '--output' may be given only once"},
        {{"--baseline", "a.json", "proj", "--baseline", "a.json"},
         "option '--baseline' may be given only once"},
        {{"--bogus", "proj"}, "unknown option '--bogus'"},
        {{"-path=proj"}, "unknown option '-path=proj'"},
        {{"a", "b"}, "only one FOLDER may be given, but 'a' and 'b' were"},
        {{"a", "--", "-b"}, "only one FOLDER may be given, but 'a' and '-b' were"},
        {{"--bogus", "--format", "xml"}, "unknown option '--bogus'"},
        {{"--exclude", "/abs/**", "proj"},
         "bad pattern '/abs/**' for --exclude: it starts with '/', but patterns are relative to "
         "the analysed folder"},
        {{"--report-exclude", "a**", "proj"},
         "bad pattern 'a**' for --report-exclude: '**' must be a whole part, as in "
         "'Vendor/**/Tests'"},
        {{"--ignore", "App Debug", "proj"},
         "bad pattern 'App Debug' for --ignore: names hold no blanks and no '/'"},
        {{"--kinds", "Method,Classes", "proj"},
         "unknown kind 'Classes' for --kinds (expected Method, Property, Class, Module, "
         "Interface, Window, Constant, Enum, Structure, Delegate, Event or Parameter)"},
        {{"--kinds", "Method,", "proj"},
         "option '--kinds' needs a kind between every two commas (one of Method, Property, "
         "Class, Module, Interface, Window, Constant, Enum, Structure, Delegate, Event or "
         "Parameter)"},
        {{"proj", "--kinds"}, "option '--kinds' needs a value"},
    };
    for (const auto& [args, error] : cases) {
        // Only the error is checked; what Options holds after a failure is left open.
        EXPECT_EQ(Parse(args).Error, error) << ::testing::PrintToString(args);
    }
}

TEST(CliArguments, HelpStartsWithTheUsageLineAndNamesEveryOption) {
    const std::string help = HelpText();
    // Searching backwards from position 0 can match only at the very start, so the result is 0 if
    // the help begins with the usage line and npos otherwise.
    EXPECT_EQ(help.rfind(UsageLine(), 0), 0U);
    // These words are listed by hand, so a new option is covered only once it is added here. "Exit
    // status" is no option but text the help must also contain.
    for (const char* option :
         {"--format", "--output", "--quiet", "--exit-zero", "--mode", "--engine", "--config",
          "--exclude", "--report-exclude", "--ignore", "--retain-public", "--retain-protected",
          "--baseline", "--write-baseline", "--kinds", "--help", "--version", "Exit status"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // Driven by the table itself, so a kind added to kRowKinds must appear in the help without any
    // edit here. The match is case-sensitive and may be anywhere in the text.
    for (const NamedValue<RowKind>& kind : kRowKinds) {
        EXPECT_NE(help.find(kind.Word), std::string::npos) << kind.Word;
    }
}

}  // namespace
}  // namespace sweepwell::cli
