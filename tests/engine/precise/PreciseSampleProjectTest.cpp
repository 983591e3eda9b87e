#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PreciseTestSupport.h"

namespace sweepwell::testing {
namespace {

// The bundled sample's truly unused members, checked by hand against every file: nothing in
// the project calls, reads or writes them (ViewBehavior entries, comments and layout settings
// aside). Everything else is reached from the App's and the window's events, a control's
// handler, AddHandler ... AddressOf, a getter, or another member.
TEST(PreciseSampleProject, ReportsExactlyTheHandCheckedUnusedMembers) {
    EXPECT_EQ(
        Describe(PreciseRowsOf("examples/SampleProject", {RowKind::Method, RowKind::Property})),
        (std::vector<std::string>{
            "App.xojo_code|Method|ResetSettings|Unused (Private)|App:24",
            "Invoice.xojo_code|Method|SortLinesByAmount|Unused (Private)|Invoice:37",
            "InvoiceLine.xojo_code|Method|IsFree|Unused (Private)|InvoiceLine:12",
            "MainWindow.xojo_window|Method|ConfirmDiscard|Unused (Private)|MainWindow:125",
            "TextUtils.xojo_code|Method|StripAccents|Unused (Private)|TextUtils:27",
            "App.xojo_code|Property|mLaunchCount|Unused (Private)|App:37",
            "Invoice.xojo_code|Property|mPaidOn|Unused (Private)|Invoice:88",
            "InvoiceLine.xojo_code|Property|Notes|Unused (Public)|InvoiceLine:32",
            "MainWindow.xojo_window|Property|mLastExportPath|Unused (Private)|MainWindow:181",
            "TextUtils.xojo_code|Property|mCache|Unused (Private)|TextUtils:49",
        }));
}

}  // namespace
}  // namespace sweepwell::testing
