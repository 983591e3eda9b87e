/*
 * Checks the explanation given for a member name: which members it finds, whether each is used or
 * unused, and the evidence or the hiding rule it quotes. The tests call ExplainMemberInFolder and
 * read the WhyReport it returns, where Lines holds the text, Unused the number of unused members
 * of the name and Files the number of files read. The table of cases works on fixture folders on
 * disk and compares the whole text; the last two tests add scope rules to see how these change the
 * wording and the counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "PreciseTestSupport.h"
#include "session/WhyInFolder.h"

namespace sweepwell::testing {
namespace {

// One question and its full answer. The expected text is compared whole, so a change of wording in
// the explanation, or of a line number in a fixture, has to be made here too.
struct WhyCase {
    const char* Folder;
    // A bare member name asks for each member so called in the folder; Container.Member narrows it
    // to one container, though its overloads still all come back.
    const char* Name;
    // One unindented line for each member, in the order of the report. Lines that begin with two
    // spaces belong to the member above them and give the places that use it.
    std::vector<std::string> Lines;
    // Counts members, not lines, and includes those listed along with their whole class or module.
    // Speak has four members of which only Cat.Speak(loud As Boolean) is unused, so it is 1;
    // Registry.Constructor has four with three unused, so it is 3.
    std::size_t Listed;
};

// gtest finds this overload by the type of its argument, so it has to stay in the namespace of
// WhyCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const WhyCase& c, std::ostream* os) {
    *os << c.Folder << " " << c.Name;
}

class WhyReporting : public ::testing::TestWithParam<WhyCase> {};

TEST_P(WhyReporting, ExplainsEachMemberOfTheName) {
    const WhyCase& c = GetParam();
    const auto fs = MakeDiskFileSystem();
    const precise::WhyReport report = ExplainMemberInFolder(
        *fs, SourcePath(std::string("tests/engine/precise/fixtures/") + c.Folder), c.Name);
    EXPECT_EQ(report.Lines, c.Lines);
    EXPECT_EQ(report.Unused, c.Listed);
}

// The prefix makes gtest name this suite Verdicts/WhyReporting. The plain tests below use the bare
// name WhyReporting and so form a separate suite, as they must, because one suite cannot mix
// fixture classes. A name that no member has, such as NoSuchMember, is no error: it gives no lines
// and a count of 0. A use through a receiver of unknown type is narrowed by the number of
// arguments: Ledger.Post with one parameter is used, the one with two is not.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, WhyReporting,
    ::testing::Values(
        // Every member of the name: a use, an override of a used method, a listed overload.
        WhyCase{"overrides",
                "Speak",
                {"Animals/Animal.xojo_code:10: Animal.Speak (Method, Public) is used:",
                 "  App.xojo_code:7: used by App.Opening",
                 "Animals/Cat.xojo_code:5: Cat.Speak() (Method, Public) is used: it overrides "
                 "Animal.Speak (Animals/Animal.xojo_code:10), which is used",
                 "Animals/Cat.xojo_code:12: Cat.Speak(loud As Boolean) (Method, Public) is listed "
                 "as unused: no code refers to it",
                 "Animals/Dog.xojo_code:12: Dog.Speak (Method, Public) is used: it overrides "
                 "Animal.Speak (Animals/Animal.xojo_code:10), which is used"},
                1},
        // Container.Member in any letter case.
        WhyCase{"typed",
                "invoice.TOTAL",
                {"Invoice.xojo_code:39: Invoice.Total (Method, Public) is used:",
                 "  App.xojo_code:7: used by App.Opening"},
                0},
        WhyCase{
            "constructors",
            "Gauge.Constructor",
            {"Gauge.xojo_code:5: Gauge.Constructor() (Method, Public) is used:",
             "  GaugeWindow.xojo_window:6: an instance in the layout of GaugeWindow",
             "Gauge.xojo_code:12: Gauge.Constructor(maximum As Integer) (Method, Public) is listed "
             "as unused: no New, Super.Constructor or instance in a layout takes this constructor"},
            1},
        WhyCase{"constructors",
                "Point.Destructor",
                {"Point.xojo_code:20: Point.Destructor (Method, Public) is used: its class or a "
                 "subclass is created:",
                 "  App.xojo_code:6: used by App.Opening creates Point",
                 "  App.xojo_code:7: used by App.Opening creates Origin"},
                0},
        WhyCase{"unknown",
                "Post",
                {"Ledger.xojo_code:17: Ledger.Post(amount As Double) (Method, Public) is used:",
                 "  App.xojo_code:7: used by App.Opening (receiver of unknown type: every member "
                 "of this name that takes as many arguments)",
                 "Ledger.xojo_code:24: Ledger.Post(amount As Double, note As String) (Method, "
                 "Public) is listed as unused: no code refers to it"},
                1},
        WhyCase{"framework",
                "Connect",
                {"ChatSocket.xojo_code:5: ChatSocket.Connect (Method, Public) is used:",
                 "  App.xojo_code:10: used by App.Opening (an override, called through a receiver "
                 "typed as its superclass)"},
                0},
        // Why a row is listed.
        WhyCase{"window",
                "Title",
                {"OrderWindow.xojo_window:63: OrderWindow.Title (Method, Public) is listed as "
                 "unused: only layout settings or inspector values name it, which are no code"},
                1},
        WhyCase{"calls",
                "Countdown",
                {"App.xojo_code:28: App.Countdown (Method, Private) is listed as unused: only its "
                 "own body refers to it"},
                1},
        WhyCase{"calls", "NoSuchMember", {}, 0},
        // The overload the compiler binds, named by its parameter types.
        WhyCase{"ranking",
                "Same",
                {"Overloads.xojo_code:4: Overloads.Same(a As Int64, b As Int64) (Method, Public) "
                 "is used:",
                 "  App.xojo_code:8: used by App.Opening (the overload that takes Int64, Int64)",
                 "Overloads.xojo_code:10: Overloads.Same(a As Int16, b As Int16) (Method, Public) "
                 "is listed as unused: no code refers to it"},
                1},
        // Names found at run time, named after the class they go through.
        WhyCase{"dynamic",
                "Compute",
                {"Calculator.xojo_code:4: Calculator.Compute (Method, Public) is used:",
                 "  App.xojo_code:7: used by App.Opening (looked up by name through "
                 "Spy.Operator_Lookup)"},
                0},
        WhyCase{"dynamic",
                "Cloneable.Constructor",
                {"Cloneable.xojo_code:4: Cloneable.Constructor() (Method, Public) is used:",
                 "  Cloneable.xojo_code:18: used by Cloneable.Copy (constructors of Cloneable are "
                 "invoked through Introspection)",
                 "Cloneable.xojo_code:10: Cloneable.Constructor(seed As Integer) (Method, Public) "
                 "is used:",
                 "  App.xojo_code:8: used by App.Opening (New or Super.Constructor)",
                 "  Cloneable.xojo_code:18: used by Cloneable.Copy (constructors of Cloneable are "
                 "invoked through Introspection)"},
                0},
        WhyCase{
            "layoutsetters",
            "KeyEquivalent",
            {"FancyCheckbox.xojo_code:22: FancyCheckbox.KeyEquivalent (Property, Public) is used:",
             "  SettingsWindow.xojo_window:10: an instance in the layout of SettingsWindow sets "
             "it, which runs its setter when the layout is built"},
            0},
        WhyCase{"testhierarchy",
                "StartsEmptyTest",
                {"SharedChecks.xojo_code:5: SharedChecks.StartsEmptyTest (Method, Public) is used: "
                 "a test framework runs the ...Test methods of the TestGroup subclasses it "
                 "creates, inherited ones too"},
                0},
        WhyCase{"testhierarchy",
                "Vault.Constructor",
                {"Vault.xojo_code:4: Vault.Constructor (Method, Protected) is listed with its "
                 "Class Vault, which nothing outside its own file names"},
                1},
        WhyCase{"testhierarchy",
                "Registry.Constructor",
                {"Registry.xojo_code:4: Registry.Constructor() (Method, Private) is used: kept as "
                 "the empty Private or Protected Constructor() that keeps other code from creating "
                 "its class with New",
                 "Registry.xojo_code:12: Registry.Constructor(name As String) (Method, Public) is "
                 "listed as unused (only-used-by-unused-code): only TestController.RunAll, itself "
                 "unused, refers to it",
                 "  TestController.xojo_code:8: used by TestController.RunAll (New or "
                 "Super.Constructor)",
                 "Registry.xojo_code:19: Registry.Constructor(copy As Registry) (Method, "
                 "Protected) is listed as unused: no New, Super.Constructor or instance in a "
                 "layout takes this constructor",
                 "Registry.xojo_code:25: Registry.Constructor(size As Integer, grow As Boolean) "
                 "(Method, Protected) is listed as unused: no New, Super.Constructor or instance "
                 "in a layout takes this constructor"},
                3},
        // Exact reasons: a Declare of its own name is no call of it; another class's inspector
        // entry of the same name does not name it.
        WhyCase{"dynamic",
                "TickCount",
                {"Native.xojo_code:4: Native.TickCount (Method, Public) is listed with its Module "
                 "Native, which nothing outside its own file names"},
                1},
        WhyCase{"dynamic",
                "Note.Draft",
                {"Note.xojo_code:15: Note.Draft (Property, Public) is listed as unused: no code "
                 "refers to it"},
                1}));

// Contrasts two scope rules on one fixture of three files. Ignore leaves the files read and the
// verdict as they are and changes only the listing. Exclude keeps a file from being read at all,
// so the uses in it are gone and a member can become unused.
TEST(WhyReporting, ReadsTheFilesTheScopeReadsAndSaysWhenItHidesARow) {
    const auto fs = MakeDiskFileSystem();
    const std::string folder = SourcePath("tests/engine/precise/fixtures/calls");
    const precise::WhyReport hidden =
        ExplainMemberInFolder(*fs, folder, "Countdown", ScopeRules{.Ignore = {"Count*"}});
    EXPECT_EQ(hidden.Files, 3U);
    // The same member reads "is listed as unused" in the table above; here the reason moves into
    // brackets to make room for the rule that hides the row.
    EXPECT_EQ(hidden.Lines,
              (std::vector<std::string>{
                  "App.xojo_code:28: App.Countdown (Method, Private) is unused (only "
                  "its own body refers to it), but not listed: ignore = \"Count*\" matches its "
                  "name"}));
    EXPECT_EQ(hidden.Unused, 1U);
    // Without the file that calls it, Ledger.Start is listed.
    const precise::WhyReport excluded =
        ExplainMemberInFolder(*fs, folder, "Ledger.Start", ScopeRules{.Exclude = {"App*"}});
    EXPECT_EQ(excluded.Files, 2U);
    EXPECT_EQ(excluded.Unused, 1U);
}

struct HidingCase {
    const char* Name;
    ScopeRules Scope;
    std::string Rule;  // as the explanation names it
};

// Each rule that hides an unused member is named as the user wrote it; the member still counts
// as unused.
TEST(WhyReporting, NamesTheRuleThatHidesAnUnusedMember) {
    FakeFileSystem fs;
    fs.AddFile("/p/Lib/Tools.xojo_code",
               "#tag Module\nProtected Module Tools\n"
               "\t#tag Method, Flags = &h0\n\t\tSub Pub()\n\t\tEnd Sub\n\t#tag EndMethod\n"
               "\t#tag Method, Flags = &h1\n\t\tProtected Sub Prot()\n\t\tEnd Sub\n"
               "\t#tag EndMethod\n"
               "\t#tag Method, Flags = &h21\n\t\tAttributes( Keep ) Private Sub Kept()\n"
               "\t\tEnd Sub\n\t#tag EndMethod\n"
               "End Module\n#tag EndModule\n");
    // Each case sets at most one rule, so there is no doubt which one the explanation must name;
    // Kept needs none, as its attribute is in the code. Ignore patterns match a bare name, as
    // Count* does above, or one with its container: Tools.P* fits Tools.Pub. The report-exclude
    // pattern is matched against the path within the folder, Lib/Tools.xojo_code.
    const std::vector<HidingCase> cases{
        {"Pub", {.RetainPublic = true}, "retain-public keeps Public members from the list"},
        {"Prot",
         {.RetainProtected = true},
         "retain-protected keeps Protected members from the list"},
        {"Kept",
         {},
         "it is marked to be kept (Attributes( Keep ) or // sweepwell: keep) at "
         "Lib/Tools.xojo_code:12"},
        {"Pub", {.ReportExclude = {"Lib/**"}}, "report-exclude = \"Lib/**\" matches its file"},
        {"Pub", {.Ignore = {"Tools.P*"}}, "ignore = \"Tools.P*\" matches its name"},
    };
    for (const HidingCase& c : cases) {
        const precise::WhyReport report = ExplainMemberInFolder(fs, "/p", c.Name, c.Scope);
        // This is an ASSERT because the next check indexes Lines[0]. One line is right since
        // nothing uses these members, so no indented lines follow. The rule is printed to tell
        // which case of the loop failed.
        ASSERT_EQ(report.Lines.size(), 1U) << c.Rule;
        EXPECT_TRUE(report.Lines[0].ends_with("but not listed: " + c.Rule)) << report.Lines[0];
        EXPECT_EQ(report.Unused, 1U) << c.Rule;
    }
}

}  // namespace
}  // namespace sweepwell::testing
