#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PreciseTestSupport.h"

namespace sweepwell::testing {
namespace {

struct FixtureCase {
    const char* Folder;
    std::vector<std::string> Expected;  // see Describe
};

void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.Folder;
}

class PreciseFixture : public ::testing::TestWithParam<FixtureCase> {};

// Each fixture folder holds members whose answer is known; the comment on each case names the
// members that must NOT appear and why.
// These fixtures check how members resolve, so their runs list members only: a class that
// nothing names leaves its members to be listed one by one.
const std::vector<RowKind> kMembers{RowKind::Method, RowKind::Property};

TEST_P(PreciseFixture, ReportsExactlyTheUnusedMembers) {
    const FixtureCase& c = GetParam();
    EXPECT_EQ(
        Describe(PreciseRowsOf(std::string("tests/engine/precise/fixtures/") + c.Folder, kMembers)),
        c.Expected);
}

// Every body its own batch, shared by several walkers: the facts each walker finds must all
// reach the verdict, as one walker's do.
TEST_P(PreciseFixture, GivesTheSameRowsWhenSmallBatchesAreSharedByWorkers) {
    const FixtureCase& c = GetParam();
    EXPECT_EQ(Describe(PreciseRowsOf(std::string("tests/engine/precise/fixtures/") + c.Folder, 3, 1,
                                     kMembers)),
              c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Constructs, PreciseFixture,
    ::testing::Values(
        // Used: Log, CountLines (called or read without parentheses), TickerFired and mTicker
        // (AddHandler ... AddressOf), Snapshot (Attributes( Hidden ) header, called under #If),
        // ContinuedName (after a line continuation, a global module function), Shout (an
        // extension method), Start (obj.Start), Open (Ledger.Open, shared), Summarise (Call
        // Module.Name), mName (obj.mName in a shared method).
        // Unused: Countdown only calls itself, MentionedIn* appear only in comments (//, ',
        // Rem) or a string, HiddenHelper has an Attributes( Hidden ) header and no caller,
        // ResetAll is shared.
        FixtureCase{"calls",
                    {"App.xojo_code|Method|Countdown|Unused (Private)|App:28",
                     "App.xojo_code|Method|HiddenHelper|Unused (Private)|App:40",
                     "App.xojo_code|Method|MentionedInComment|Unused (Private)|App:52",
                     "App.xojo_code|Method|MentionedInString|Unused (Private)|App:58",
                     "Ledger.xojo_code|Method|ResetAll|Unused (Public)|Ledger:12",
                     "Ledger.xojo_code|Method|Stop|Unused (Public)|Ledger:24",
                     "Report.xojo_code|Method|Unreached|Unused (Public)|Report:22",
                     "Ledger.xojo_code|Property|mName|Assigned only (Private)|Ledger:31"}},
        // Hidden by a local of the same name: total (Var), count (parameter), item (For Each
        // ... As), limit (local Const), failure (Catch ... As), GetTickCount (a Declare in
        // another method). Used: buffer (Self.buffer beside a parameter buffer), index (after
        // the If block that declared a local index), mode (For without As assigns it).
        FixtureCase{"scopes",
                    {"Counter.xojo_code|Method|GetTickCount|Unused (Private)|Counter:33",
                     "Counter.xojo_code|Property|count|Unused (Private)|Counter:94",
                     "Counter.xojo_code|Property|failure|Unused (Private)|Counter:98",
                     "Counter.xojo_code|Property|item|Unused (Private)|Counter:106",
                     "Counter.xojo_code|Property|limit|Unused (Private)|Counter:110",
                     "Counter.xojo_code|Property|total|Unused (Private)|Counter:122"}},
        // Used: Circle.Draw overrides the used Shape.Draw; PrintOut is called on an object of
        // the interface type; MoveNext and Value implement a framework interface; Refresh
        // overrides a framework method (Super.Refresh finds no project superclass method);
        // Constructor by convention. Unused: Describe only through its own override's
        // Super.Describe; PageCount in the interface and its implementation; Area in both.
        FixtureCase{
            "inheritance",
            {"Countdown.xojo_code|Method|Reset|Unused (Private)|Countdown:18",
             "Circle.xojo_code|Method|Area|Unused (Public)|Circle:6",
             "Circle.xojo_code|Method|Describe|Unused (Public)|Circle:12",
             "Circle.xojo_code|Method|PageCount|Unused (Public)|Circle:24",
             "Printable.xojo_code|Method|PageCount|Unused (Public)|Printable:4",
             "Shape.xojo_code|Method|Area|Unused (Public)|Shape:4",
             "Shape.xojo_code|Method|Describe|Unused (Public)|Shape:10",
             "SortableList.xojo_code|Method|Resort|Unused (Public)|SortableList:11",
             "Circle.xojo_code|Property|mRadius|Used only by unused code (Private)|Circle:37"}},
        // Used: Count (read), Label (only written), mLabel and mTotal (from getters and
        // setters), mLines, Registry (Invoice.Registry). Unused: mCache (a comment and a
        // string), private, protected, shared, array and computed properties, and Owner and
        // Notes although the inspector lists them (#tag ViewBehavior is no code).
        FixtureCase{
            "properties",
            {"Billing.xojo_code|Method|Bill|Unused (Public)|Billing:4",
             "Invoice.xojo_code|Method|Add|Used only by unused code (Public)|Invoice:4",
             "Invoice.xojo_code|Property|Count|Used only by unused code (Public)|Invoice:25",
             "Invoice.xojo_code|Property|Label|Used only by unused code (Public)|Invoice:39",
             "Invoice.xojo_code|Property|mCache|Unused (Private)|Invoice:43",
             "Invoice.xojo_code|Property|mDiscount|Unused (Private)|Invoice:47",
             "Invoice.xojo_code|Property|mHistory()|Unused (Private)|Invoice:51",
             "Invoice.xojo_code|Property|mLabel|Used only by unused code (Private)|Invoice:55",
             "Invoice.xojo_code|Property|mRate|Unused (Protected)|Invoice:63",
             "Invoice.xojo_code|Property|mTotal|Used only by unused code (Private)|Invoice:67",
             "Invoice.xojo_code|Property|Notes|Unused (Public)|Invoice:74",
             "Invoice.xojo_code|Property|OpenCount|Unused (Public)|Invoice:78",
             "Invoice.xojo_code|Property|Owner|Unused (Public)|Invoice:82",
             "Invoice.xojo_code|Property|Registry|Used only by unused code (Public)|Invoice:86",
             "Invoice.xojo_code|Property|Total|Unused (Public)|Invoice:100"}},
        // Used from the window's Opening event, its menu handler and its controls' handlers:
        // RefreshList, SaveOrder, mDirty, Go, and Highlight through Me in the handler of a
        // control whose class is in the project. Unused: Title and Zoom, although the layout
        // and #tag ViewBehavior name them, Validate, Stay, Unhighlight, and Clear, which
        // SaveButton.Clear cannot reach (SaveButton is a framework button).
        FixtureCase{
            "window",
            {"FancyField.xojo_code|Method|Unhighlight|Unused (Public)|FancyField:11",
             "HomePage.xojo_code|Method|Clear|Unused (Public)|HomePage:16",
             "HomePage.xojo_code|Method|Stay|Unused (Private)|HomePage:28",
             "OrderWindow.xojo_window|Method|Title|Unused (Public)|OrderWindow:63",
             "OrderWindow.xojo_window|Method|Validate|Unused (Private)|OrderWindow:69",
             "OrderWindow.xojo_window|Property|mDirty|Assigned only (Private)|OrderWindow:76",
             "OrderWindow.xojo_window|Property|Zoom|Unused (Public)|OrderWindow:80"}},
        // Used: TotalTest and ArchiveTest (public, named ...Test, on instantiated subclasses of
        // TestGroup, directly or further down). Unused: DraftTest (its class is never
        // created), HelperTest (private), SetupData (not named ...Test).
        FixtureCase{"testgroup",
                    {"DraftTests.xojo_code|Method|DraftTest|Unused (Public)|DraftTests:5",
                     "InvoiceTests.xojo_code|Method|HelperTest|Unused (Private)|InvoiceTests:5",
                     "InvoiceTests.xojo_code|Method|SetupData|Unused (Public)|InvoiceTests:11"}},
        // Typed receivers: a local (Dim/Var As, As New, = New), a parameter, a function's
        // result (FindCustomer(...).Nickname), a cast (Customer(o), CType), a For Each and a
        // Catch variable, Self, a shared property and array elements (Invoice.Current.Lines(0))
        // reach only their own class. Unused: the same names in the other classes and the
        // module's protected Total, which only Finder.Total could reach.
        FixtureCase{
            "typed",
            {"Auditor.xojo_code|Method|Explain|Unused (Public)|Auditor:4",
             "Customer.xojo_code|Method|Recalculate|Unused (Public)|Customer:10",
             "Finder.xojo_code|Method|Total|Unused (Protected)|Finder:13",
             "Invoice.xojo_code|Method|Archive|Unused (Public)|Invoice:4",
             "Invoice.xojo_code|Method|Print|Unused (Public)|Invoice:18",
             "Invoice.xojo_code|Method|Recalculate|Used only by unused code (Private)|Invoice:25",
             "Invoice.xojo_code|Method|Rename|Unused (Public)|Invoice:32",
             "Invoice.xojo_code|Method|Welcome|Unused (Public)|Invoice:46",
             "Customer.xojo_code|Property|Total|Unused (Public)|Customer:33",
             "Report.xojo_code|Property|Amount|Unused (Public)|Report:10",
             "Report.xojo_code|Property|Quantity|Unused (Public)|Report:14"}},
        // Framework receivers (d As DateTime, System, sock As TCPSocket, SpecialFolder, f As
        // FolderItem) reach no project member of the same name; through sock, only the
        // override of a project subclass that takes the call: ChatSocket.Connect. Unused:
        // ChatSocket.Listen(port), which sock.Listen (no argument) and its own Super.Listen
        // cannot reach.
        FixtureCase{"framework",
                    {"Calendar.xojo_code|Method|Day|Unused (Public)|Calendar:4",
                     "Calendar.xojo_code|Method|Documents|Unused (Public)|Calendar:11",
                     "ChatSocket.xojo_code|Method|Listen|Unused (Public)|ChatSocket:12",
                     "Pointer.xojo_code|Method|MouseDown|Unused (Public)|Pointer:4",
                     "Calendar.xojo_code|Property|Name|Unused (Public)|Calendar:18",
                     "Connection.xojo_code|Property|LastErrorCode|Unused (Public)|Connection:4"}},
        // Overloads decided by arity, literal types (Integer, Double, Boolean), declared types
        // (Double, String), subclass (a Square is a Shape, New Circle an exact Circle),
        // ParamArray, an optional parameter and Assigns; an array whose size holds commas has one
        // dimension. Unused: the overloads no call fits.
        FixtureCase{
            "overloads",
            {"Checks.xojo_code|Method|Check(expected As Color, actual As Color)|Unused "
             "(Public)|Checks:28",
             "Checks.xojo_code|Method|Check(expected As Currency, actual As Currency)|Unused "
             "(Public)|Checks:34",
             "Checks.xojo_code|Method|Check(expected() As Integer, actual() As Integer)|Unused "
             "(Public)|Checks:40",
             "Checks.xojo_code|Method|Draw(p As Picture)|Unused (Public)|Checks:64",
             "Checks.xojo_code|Method|Log(code As Integer)|Unused (Public)|Checks:77",
             "Checks.xojo_code|Method|Sum(a As String, b As String)|Unused (Public)|Checks:97",
             "Settings.xojo_code|Method|Value(key As String, Assigns v As String)|Unused "
             "(Public)|Settings:11"}},
        // Extension methods on two types: Self.Center on a window and Me.Flash on a button
        // take the overload whose Extends type the receiver has; a String receiver takes
        // Doubled(Extends s As String). Shouted is reached through a framework property.
        FixtureCase{"extensions",
                    {"Extensions.xojo_code|Method|Center(Extends c As DesktopUIControl)|Unused "
                     "(Public)|Extensions:11",
                     "Extensions.xojo_code|Method|Doubled(Extends i As Integer)|Unused "
                     "(Public)|Extensions:25",
                     "Extensions.xojo_code|Method|Flash(Extends w As DesktopWindow, times As "
                     "Integer)|Unused (Public)|Extensions:39"}},
        // Used: Point(x, y) through New Point and New Origin (a subclass without constructors),
        // Base(name) through Derived's Super.Constructor, Gauge() through its instance in a
        // layout, a shared constructor, a window's constructor, destructors of created classes;
        // New FancyWidget without arguments reaches Widget's constructor, which takes them.
        // Unused: the overloads no New takes, and a never-created class's constructor and
        // destructor.
        FixtureCase{
            "constructors",
            {"Base.xojo_code|Method|Constructor()|Unused (Public)|Base:4",
             "Gauge.xojo_code|Method|Constructor(maximum As Integer)|Unused (Public)|Gauge:12",
             "Ghost.xojo_code|Method|Constructor|Unused (Public)|Ghost:4",
             "Ghost.xojo_code|Method|Destructor|Unused (Public)|Ghost:11",
             "Point.xojo_code|Method|Constructor(x As Integer, y As Integer, z As Integer)|Unused "
             "(Public)|Point:12",
             "Base.xojo_code|Property|mName|Assigned only (Private)|Base:18",
             "Gauge.xojo_code|Property|mMaximum|Assigned only (Private)|Gauge:26",
             "Ghost.xojo_code|Property|mHaunted|Assigned only (Private)|Ghost:18",
             "Point.xojo_code|Property|mX|Assigned only (Private)|Point:27",
             "Point.xojo_code|Property|mY|Assigned only (Private)|Point:31",
             "Point.xojo_code|Property|mZ|Used only by unused code (Private)|Point:35"}},
        // pet As Animal reaches Animal.Speak and so every override of it; rex As Dog reaches
        // Dog.Sleep, not Animal.Sleep. Panel.Refresh and Invalidate override framework methods
        // (their Super calls take their arguments); Show(left, top) calls the framework's
        // parameterless Show, which it does not override.
        FixtureCase{"overrides",
                    {"Animal.xojo_code|Method|Sleep|Unused (Public)|Animal:4",
                     "Cat.xojo_code|Method|Speak(loud As Boolean)|Unused (Public)|Cat:12",
                     "Panel.xojo_code|Method|Show|Unused (Public)|Panel:19"}},
        // Receivers of unknown type (a Variant, a framework method's result, an element of a
        // Variant array) reach every member of the name that takes as many arguments: both
        // Balance members and Close() stay, the one-argument Close and Post do not.
        FixtureCase{"unknown",
                    {"Journal.xojo_code|Method|Close|Unused (Public)|Journal:8",
                     "Ledger.xojo_code|Method|Post(amount As Double, note As String)|Unused "
                     "(Public)|Ledger:24"}},
        // Overloads ranked as the compiler ranks them: Integer is Int64, an exact type beats a
        // wider number, a wider number beats a narrower one or another family, the very type
        // beats Variant, String is no Text, the global MemoryBlock and Date are no Xojo.Core
        // classes nor DateTime. Kept: both Pair overloads (none best for both arguments), both
        // Literal overloads (a literal takes any width), both Heading overloads of String and
        // Text (a quoted literal may be either), both Pick overloads (an argument of
        // unknown type), and Touch(keys() As String), which its ParamArray overload calls.
        FixtureCase{
            "ranking",
            {"Overloads.xojo_code|Method|Same(a As Int16, b As Int16)|Unused (Public)|Overloads:10",
             "Overloads.xojo_code|Method|Wide(v As Int8)|Unused (Public)|Overloads:22",
             "Overloads.xojo_code|Method|Wide(v As Double)|Unused (Public)|Overloads:28",
             "Overloads.xojo_code|Method|Money(v As Double)|Unused (Public)|Overloads:40",
             "Overloads.xojo_code|Method|Money(v As Variant)|Unused (Public)|Overloads:46",
             "Overloads.xojo_code|Method|Ratio(v As Currency)|Unused (Public)|Overloads:58",
             "Overloads.xojo_code|Method|Count(v As Int64)|Unused (Public)|Overloads:70",
             "Overloads.xojo_code|Method|Show(v As Variant)|Unused (Public)|Overloads:82",
             "Overloads.xojo_code|Method|Title(t As Text)|Unused (Public)|Overloads:94",
             "Overloads.xojo_code|Method|Store(m As Xojo.Core.MemoryBlock)|Unused "
             "(Public)|Overloads:142",
             "Overloads.xojo_code|Method|Stamp(d As Xojo.Core.Date)|Unused (Public)|Overloads:154",
             "Overloads.xojo_code|Method|Stamp(d As DateTime)|Unused (Public)|Overloads:160",
             "Overloads.xojo_code|Method|Heading(v As Variant)|Unused (Public)|Overloads:191"}},
        // Expressions typed by the framework's table: DateTime.Now, Color.RGB, a FolderItem's
        // Child(...).Name, the Text a project subclass inherits from DesktopTextField, an
        // array's LastIndex, a String element's Shout (the String extension, not the Text one);
        // Glow(Extends c As MobileControl) is reached by MobileButton
        // receivers (Me in a handler, a For Each variable), Pulse on a TCPSocket takes the
        // SocketCore extension and not the MobileControl one.
        FixtureCase{
            "expressions",
            {"Helpers.xojo_code|Method|Pulse(Extends c As MobileControl)|Unused "
             "(Public)|Helpers:10",
             "Helpers.xojo_code|Method|Describe(i As Integer)|Unused (Public)|Helpers:28",
             "Helpers.xojo_code|Method|Paint(i As Integer)|Unused (Public)|Helpers:40",
             "Helpers.xojo_code|Method|Note(d As Double)|Unused (Public)|Helpers:52",
             "Helpers.xojo_code|Method|Label(b As Boolean)|Unused (Public)|Helpers:64",
             "Helpers.xojo_code|Method|Count(s As String)|Unused (Public)|Helpers:76",
             "Helpers.xojo_code|Method|Shout(Extends t As Text)|Unused (Public)|Helpers:89"}},
        // An instance in a layout that sets a computed property runs its setter: KeyEquivalent
        // and ApplyKey, which the setter calls, are used. Unused: HoverNote, a stored property
        // the layout sets, and ImageScaling, which the enclosing group box's settings name.
        FixtureCase{
            "layoutsetters",
            {"FancyCheckbox.xojo_code|Property|ImageScaling|Unused (Public)|FancyCheckbox:36",
             "FancyCheckbox.xojo_code|Property|HoverNote|Unused (Public)|FancyCheckbox:40",
             "FancyCheckbox.xojo_code|Property|mScaling|Used only by unused code "
             "(Private)|FancyCheckbox:48"}},
        // Test methods run where created test groups inherit them: SharedChecks.StartsEmptyTest
        // (only its subclasses are created); SharedChecks.TotalsTest is overridden in every
        // created subclass and never runs. The empty Private Constructor() that forbids New is
        // kept; an empty Protected one with parameters and a Protected Constructor() with a
        // statement are listed like other constructors nothing calls.
        FixtureCase{"testhierarchy",
                    {"Registry.xojo_code|Method|Constructor(name As String)|Used only by unused "
                     "code (Public)|Registry:12",
                     "Registry.xojo_code|Method|Constructor(copy As Registry)|Unused "
                     "(Protected)|Registry:19",
                     "Registry.xojo_code|Method|Constructor(size As Integer, grow As "
                     "Boolean)|Unused (Protected)|Registry:25",
                     "SharedChecks.xojo_code|Method|TotalsTest|Unused (Public)|SharedChecks:12",
                     "TestController.xojo_code|Method|RunAll|Unused (Public)|TestController:4",
                     "Vault.xojo_code|Method|Constructor|Unused (Protected)|Vault:4",
                     "Registry.xojo_code|Property|mName|Assigned only (Private)|Registry:32",
                     "Vault.xojo_code|Property|mOpen|Used only by unused code (Private)|Vault:11"}},
        // Reached at run time: Calculator.Compute through spy.Compute, which Spy answers with
        // Operator_Lookup (whose GetMethods reaches only the names looked up); Cloneable's
        // Constructor() through GetType(Self).GetConstructors; Record's properties through
        // GetTypeInfo(Record).GetProperties. Unused: Reset, Note.Draft, which no reflection
        // reaches, and TickCount, whose body calls a Declare of its name.
        FixtureCase{"dynamic",
                    {"Calculator.xojo_code|Method|Reset|Unused (Public)|Calculator:11",
                     "Native.xojo_code|Method|TickCount|Unused (Public)|Native:4",
                     "Note.xojo_code|Property|Draft|Unused (Public)|Note:15"}},
        // Spelled otherwise: a local declared in both #If branches may be either type (both
        // Setup methods stay, the one taking an argument does not); implementations of an
        // interface method whose types are written otherwise (Integer for Int64, Int32) follow
        // it; a class named like the reserved word Lib is that class.
        FixtureCase{"spellings",
                    {"LinuxHelper.xojo_code|Method|Setup|Unused (Public)|LinuxHelper:4",
                     "Lib.xojo_code|Method|Unload|Unused (Public)|Lib:10",
                     "Inkjet.xojo_code|Method|Print(count As Int32, color As Boolean)|Unused "
                     "(Public)|Inkjet:11"}}));

// Many overloads of one name, each called with a local of its own parameter's type: every
// call binds its own overload, whatever the number of overloads gathered before it.
TEST(PreciseRows, ManyOverloadsOfOneNameBindOneEach) {
    constexpr int kOverloads = 2000;
    std::string module = "#tag Module\nProtected Module Many\n";
    std::string calls;
    for (int k = 0; k < kOverloads; ++k) {
        const std::string number = std::to_string(k);
        module.append("\t#tag Method, Flags = &h0\n\t\tSub Pick(a As T")
            .append(number)
            .append(")\n\t\tEnd Sub\n\t#tag EndMethod\n\n");
        if (k % 2 == 0) {
            calls.append("\t\t  Var v").append(number).append(" As T").append(number);
            calls.append("\n\t\t  Pick(v").append(number).append(")\n");
        }
    }
    module.append("\t#tag Method, Flags = &h0\n\t\tSub Run()\n")
        .append(calls)
        .append("\t\tEnd Sub\n\t#tag EndMethod\n\nEnd Module\n#tag EndModule\n");
    // Run calls the even ones, and nothing calls Run.
    const std::vector<ResultRow> rows = PreciseRowsOfTexts({{"Many.xojo_code", module}});
    ASSERT_EQ(rows.size(), kOverloads + 1U);
    for (int k = 0; k < kOverloads; ++k) {
        EXPECT_EQ(rows[k].Signature, std::string("(a As T").append(std::to_string(k)) + ")");
        EXPECT_EQ(rows[k].ReasonId, k % 2 == 0 ? "only-used-by-unused-code" : "unreferenced");
    }
    EXPECT_EQ(rows.back().Name, "Run");
}

// One desktop project with every kind of dead code beside its living twin. Alive: the window
// the manifest opens, a control class named only in its layout, a class named only in "As T",
// a constant named only in a layout value and one only in the menu, an event the class raises,
// parameters of an override, of an interface's implementation and read ones, a computed
// property code only assigns, a property read after its assignment. Dead: a chain (ChainTop
// calls ChainMiddle, which calls ChainBottom), a cycle (PingA and PingB), a property only
// assigned, even through Self., a class whose members are not listed again, a module, a window,
// an interface, an event never raised, a delegate, constant, structure and enumeration nothing
// names, and an unread parameter of a plain method.
TEST(PreciseRows, ListEveryKindOfDeadCodeWithItsReason) {
    EXPECT_EQ(Describe(PreciseRowsOf("tests/engine/precise/fixtures/deadcode")),
              (std::vector<std::string>{
                  "App.xojo_code|Method|ChainTop|Unused (Private)|App:39",
                  "App.xojo_code|Method|ChainMiddle|Used only by unused code (Private)|App:45",
                  "App.xojo_code|Method|ChainBottom|Used only by unused code (Private)|App:51",
                  "App.xojo_code|Method|PingA|Used only by unused code (Private)|App:57",
                  "App.xojo_code|Method|PingB|Used only by unused code (Private)|App:63",
                  "App.xojo_code|Property|mCounter|Assigned only (Private)|App:84",
                  "Token.xojo_code|Property|Value|Unused (Public)|Token:4",
                  "Leftover.xojo_code|Class|Leftover|Unused (Public)|:2",
                  "OldTools.xojo_code|Module|OldTools|Unused (Public)|:2",
                  "SpareWindow.xojo_window|Window|SpareWindow|Unused (Public)|:2",
                  "Unprinted.xojo_code|Interface|Unprinted|Unused (Public)|:2",
                  "FancyButton.xojo_code|Event|NeverRaised|Unused (Public)|FancyButton:23",
                  "Strings.xojo_code|Delegate|Orphan|Unused (Public)|Strings:8",
                  "Strings.xojo_code|Constant|kUnused|Unused (Public)|Strings:18",
                  "Strings.xojo_code|Structure|Spare|Unused (Public)|Strings:31",
                  "Strings.xojo_code|Enum|Mood|Unused (Public)|Strings:41",
                  "App.xojo_code|Parameter|unusedArg|Unused (Private)|App.Helper:27",
              }));
}

// Without the manifest, nothing says which window opens first: no window is listed.
TEST(PreciseRows, KeepEveryWindowWhenNoManifestNamesTheFirst) {
    const auto rows = PreciseRowsOfTexts(
        {{"Spare.xojo_window",
          "#tag DesktopWindow\nBegin DesktopWindow Spare\nEnd\n#tag EndDesktopWindow\n"}},
        {});
    EXPECT_TRUE(rows.empty());
}

// A row's reason is the explanation's: Title is named only by its inspector entry, Validate by
// nothing.
TEST(PreciseRows, SayWhenOnlyLayoutsOrTheInspectorNameThem) {
    std::map<std::string, std::string> reasons;
    for (const ResultRow& row : PreciseRowsOf("tests/engine/precise/fixtures/window")) {
        reasons[row.Name] = row.Reason;
    }
    EXPECT_EQ(reasons.at("Title"),
              "only layout settings or inspector values name it, which are no code");
    EXPECT_EQ(reasons.at("Validate"), "no code refers to it");
}

TEST(PreciseRows, CarryThePathAndTheAccessLevel) {
    const std::vector<ResultRow> rows = PreciseRowsOf("tests/engine/precise/fixtures/inheritance");
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[1].Path, "Shapes/Circle.xojo_code");
    EXPECT_EQ(rows[1].Access, "Public");
    EXPECT_EQ(rows[0].Path, "Countdown.xojo_code");
    EXPECT_EQ(rows[0].Access, "Private");
}

}  // namespace
}  // namespace sweepwell::testing
