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
    EXPECT_EQ(Describe(PreciseRowsOf("examples/SampleProject")),
              (std::vector<std::string>{
                  "App.xojo_code|Method|ResetSettings|Unused (Private)|App:23",
                  "Invoice.xojo_code|Method|SortLinesByAmount|Unused (Private)|Invoice:36",
                  "InvoiceLine.xojo_code|Method|IsFree|Unused (Private)|InvoiceLine:11",
                  "MainWindow.xojo_window|Method|ConfirmDiscard|Unused (Private)|MainWindow:124",
                  "TextUtils.xojo_code|Method|StripAccents|Unused (Private)|TextUtils:26",
                  "App.xojo_code|Property|mLaunchCount|Unused (Private)|App:36",
                  "Invoice.xojo_code|Property|mPaidOn|Unused (Private)|Invoice:87",
                  "InvoiceLine.xojo_code|Property|Notes|Unused (Public)|InvoiceLine:31",
                  "MainWindow.xojo_window|Property|mLastExportPath|Unused (Private)|MainWindow:180",
                  "TextUtils.xojo_code|Property|mCache|Unused (Private)|TextUtils:48",
              }));
}

}  // namespace
}  // namespace sweepwell::testing
