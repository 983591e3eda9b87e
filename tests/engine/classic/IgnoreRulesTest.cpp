#include <gtest/gtest.h>

#include "classic/DeclarationParser.h"
#include "classic/IgnoreRules.h"
#include "classic/MemberUsage.h"

namespace sweepwell::classic {
namespace {

TEST(IgnoreRules, LeavesOutWhatTheFrameworkCalls) {
    struct Case {
        std::string_view Name;
        std::string_view FileName;
        std::string_view ItemType;
        std::string_view Text;
        bool Ignored;
    };
    constexpr std::string_view kCode = "Helpers.xojo_code";
    constexpr std::string_view kWindow = "MainWindow.xojo_window";
    const Case cases[] = {
        // A leading underscore.
        {"_Cache", kCode, "Property", "", true},
        {"_Reset", kCode, "Method", "", true},
        // Members the language calls, in every file.
        {"Constructor", kCode, "Method", "", true},
        {"Clone", kCode, "Method", "", true},
        {"TOSTRING", kCode, "Method", "", true},
        {"Operator_Compare", kWindow, "Method", "", true},
        {"Operator_Multiply", kCode, "Method", "", false},
        // A call of the superclass's method, anywhere, in any letter case.
        {"Paint", kCode, "Method", "Sub Paint(g As Graphics)\r\n  Super.Paint(g)", true},
        {"Draw", kCode, "Method", "super.drawall", true},
        {"Draw", kCode, "Method", "super .draw", false},
        // Event names in windows and the application only.
        {"Opening", kWindow, "Method", "", true},
        {"Opening", "App.xojo_code", "Method", "", true},
        {"MouseDown", "APP.XOJO_CODE", "Method", "", true},
        {"Opening", kCode, "Method", "", false},
        {"Opening", "MyApp.xojo_code", "Method", "", false},
        {"Openings", kWindow, "Method", "", false},
        // A method bound with Handles.
        {"Refresh", kCode, "Method", "AddHandler x, Refresh Handles Pressed", true},
        {"Refresh", kCode, "Method", "Sub Refresh() Handles Pressed", false},
        {"Click", kCode, "Method", "sub doubleclick handles x", true},
        {"Refresh", kCode, "Method", "Refresh\tHandles", false},
        // Designer properties, for properties only.
        {"Width", kCode, "Property", "", true},
        {"Width", kCode, "property", "", true},
        {"Width", kCode, "Method", "", false},
        {"HasBorder", kCode, "Property", "", true},
        {"AllowDrop", kCode, "Property", "", true},
        {"Hash", kCode, "Property", "", true},
        {"HasItems", kCode, "Method", "", false},
        {"Widths", kCode, "Property", "", false},
        // Access keywords inside the name.
        {"MakePublic", kCode, "Method", "", true},
        {"PublicKey", kCode, "Property", "", true},
        {"IsPrivate", kCode, "Method", "", true},
        {"ProtectedMode", kCode, "Method", "", true},
        // One character, counted as a character, not as bytes.
        {"X", kCode, "Method", "", true},
        {"\xC3\x89", kCode, "Method", "", true},  // É
        {"XY", kCode, "Method", "", false},
        {"\xC3\x89t", kCode, "Method", "", false},
        // An array property by its name before the parenthesis.
        {"_Cache()", kCode, "Property", "", true},
        {"Width()", kCode, "Property", "", true},
        {"Paint(2)", kCode, "Property", "super.paint", true},
        {"X(-1,-1)", kCode, "Property", "", true},
        {"Widths()", kCode, "Property", "", false},
        // Nothing catches an ordinary name.
        {"LoadSettings", kCode, "Method", "Private Sub LoadSettings()\r\nLoadSettings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ItemType << ' ' << c.Name << " of " << c.FileName);
        CodeItem item;
        item.Name = c.Name;
        item.FileName = c.FileName;
        item.ItemType = c.ItemType;
        item.AccessLevel = "Private";
        EXPECT_EQ(ShouldIgnoreItem(item, c.Text), c.Ignored);
    }
}

}  // namespace
}  // namespace sweepwell::classic
