#include <gtest/gtest.h>

#include <string>

#include "precise/NameTable.h"

namespace sweepwell::precise {
namespace {

std::string NameNumber(std::size_t k) {
    return "name" + std::to_string(k);
}

// Every name keeps its number as the table grows; a name never interned is not found.
TEST(NameTable, NumbersNamesFromZeroAndFindsThemAfterGrowing) {
    NameTable table;
    constexpr std::size_t kCount = 5000;
    for (std::size_t k = 0; k < kCount; ++k) {
        EXPECT_EQ(table.Intern(NameNumber(k)), k);
    }
    for (std::size_t k = 0; k < kCount; ++k) {
        EXPECT_EQ(table.Find(NameNumber(k)), k);
        EXPECT_EQ(table.Intern(NameNumber(k)), k);
        EXPECT_EQ(table.NameOf(static_cast<NameId>(k)), NameNumber(k));
    }
    EXPECT_EQ(table.Find("name5000"), kNoName);
    EXPECT_EQ(table.Find(""), kNoName);
    EXPECT_EQ(table.Intern(""), kCount);
    EXPECT_EQ(table.Size(), kCount + 1);
}

// Cleared with many names, then with few in the grown table: nothing old is found and numbers
// start again from zero.
TEST(NameTable, ClearForgetsEveryNameWhateverTheirNumber) {
    NameTable table;
    table.Reserve(1000);
    for (const std::size_t count : {3000, 2, 0, 40}) {
        for (std::size_t k = 0; k < count; ++k) {
            ASSERT_EQ(table.Intern(NameNumber(k * 7)), k);
        }
        table.Clear();
        EXPECT_TRUE(table.Empty());
        for (std::size_t k = 0; k < count; ++k) {
            EXPECT_EQ(table.Find(NameNumber(k * 7)), kNoName);
        }
        EXPECT_EQ(table.Intern("fresh"), 0U);
        table.Clear();
    }
}

TEST(NameTable, GivesItsNamesAwayByNumber) {
    NameTable table;
    table.Intern("alpha");
    table.Intern("beta");
    table.Intern("alpha");
    const NameList names = table.TakeNames();
    ASSERT_EQ(names.Size(), 2U);
    EXPECT_EQ(names.NameOf(0), "alpha");
    EXPECT_EQ(names.NameOf(1), "beta");
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Find("alpha"), kNoName);
    EXPECT_EQ(table.Intern("gamma"), 0U);
}

}  // namespace
}  // namespace sweepwell::precise
