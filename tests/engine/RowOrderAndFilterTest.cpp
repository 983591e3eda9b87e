// How the window orders and filters rows: natural order, and the filter's text and toggles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/RowFilter.h"
#include "text/NaturalOrder.h"

namespace sweepwell {
namespace {

TEST(NaturalOrder, ReadsNumbersAsNumbersAndIgnoresCase) {
    std::vector<std::string> names = {"Account104", "account1031", "Account100", "Account2",
                                      "Account02",  "b",           "A",          "Account",
                                      "Äpfel",      "x10y2",       "x10y10",     "x9y99"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturalCompare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Account", "Account02", "Account2",
                                               "Account100", "Account104", "account1031", "b",
                                               "x9y99", "x10y2", "x10y10", "Äpfel"}));
    EXPECT_EQ(NaturalCompare("Same", "Same"), 0);
    // Texts that read alike still have an order, so a sort is stable from run to run.
    EXPECT_NE(NaturalCompare("Item", "item"), 0);
    EXPECT_EQ(NaturalCompare("Item", "item"), -NaturalCompare("item", "Item"));
}

TEST(RowFilter, MatchesTextInNameContainerFileOrFolderAndHonoursToggles) {
    ResultRow row;
    row.File = "Orders.xojo_code";
    row.Type = "Method";
    row.Name = "CheckForError";
    row.Path = "Desktop/Database/Orders.xojo_code";
    row.Access = "Private";
    row.Container = "OrdersDatabase";
    struct Case {
        RowFilter Filter;
        bool Shown;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{.Text = "checkfor"}, true},
        {{.Text = "  ERROR "}, true},
        {{.Text = "ordersdatabase"}, true},
        {{.Text = "orders.xojo"}, true},
        {{.Text = "desktop/data"}, true},
        {{.Text = "Web"}, false},
        {{.Text = "xojo_code/"}, false},  // the folder is the path without the file
        {{.Methods = false}, false},
        {{.Properties = false}, true},
        {{.Private = false}, false},
        {{.Public = false, .Protected = false}, true},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(cases[k].Filter.Matches(row), cases[k].Shown) << "case " << k;
    }
    // A file in no project is one row of its own kind, without an access level: no kind or
    // access toggle hides it.
    ResultRow stale = row;
    stale.Type = "Window";
    stale.Access = "";
    EXPECT_TRUE(RowFilter({.Methods = false,
                           .Properties = false,
                           .Public = false,
                           .Protected = false,
                           .Private = false})
                    .Matches(stale));
    EXPECT_EQ(RowFolder(row), "Desktop/Database");
    row.Path = "App.xojo_code";
    EXPECT_EQ(RowFolder(row), "");
}

}  // namespace
}  // namespace sweepwell
