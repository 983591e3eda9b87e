/*
 * Checks how local variables are tracked by block. Declare adds a name to the innermost open
 * block, Find prefers the innermost declaration and gives a pointer to its type, null when there
 * is none, and CloseBlock drops what its block declared. Each test starts with its own LocalScope.
 */
#include <gtest/gtest.h>

#include <string>

#include "precise/LocalScope.h"
#include "precise/Words.h"

namespace sweepwell::precise {
namespace {

const Type kInteger = Type::Named(WordId("integer"));
const Type kString = Type::Named(WordId("string"));

TEST(LocalScope, ALocalHidesItsNameInItsBlockOnly) {
    LocalScope scope;
    scope.Declare("total", kInteger);
    scope.OpenBlock();
    scope.Declare("total", kString);
    scope.Declare("line", kString);
    EXPECT_EQ(*scope.Find("total"), kString);
    scope.CloseBlock();
    EXPECT_EQ(*scope.Find("total"), kInteger);
    EXPECT_EQ(scope.Find("line"), nullptr);
    scope.CloseBlock();  // one close too many, as damaged code has
    EXPECT_EQ(*scope.Find("total"), kInteger);
}

TEST(LocalScope, TwoDeclarationsInOneBlockLeaveTheTypeOpen) {
    LocalScope scope;
    scope.Declare("helper", kInteger);  // #If TargetWindows
    scope.Declare("helper", kString);   // #Else
    // The name is still found, but with an unknown type, because the two declarations disagree.
    EXPECT_TRUE(scope.Find("helper")->IsUnknown());
    scope.Declare("same", kString);
    scope.Declare("same", kString);
    EXPECT_EQ(*scope.Find("same"), kString);
}

TEST(LocalScope, ClearForgetsEveryLocalAndAnOverflowTellsOfLostOnes) {
    LocalScope scope;
    std::string name;
    // The <= declares kMaxLocals + 1 different names, one past the limit; the early v1 must
    // survive that.
    for (std::size_t k = 0; k <= LocalScope::kMaxLocals; ++k) {
        name = 'v';
        name += std::to_string(k);
        scope.Declare(name, kInteger);
    }
    EXPECT_TRUE(scope.Overflowed());
    EXPECT_NE(scope.Find("v1"), nullptr);
    scope.Clear();
    EXPECT_FALSE(scope.Overflowed());
    EXPECT_EQ(scope.Find("v1"), nullptr);
    scope.Declare("v1", kString);
    EXPECT_EQ(*scope.Find("v1"), kString);
}

}  // namespace
}  // namespace sweepwell::precise
