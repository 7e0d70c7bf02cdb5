/*
 * Pins the game's random generator to known values for given seeds, then checks that integers and
 * floats stay in range and reach both ends. The generator's state is shared, so each test seeds it
 * first and does not depend on the order the tests run in.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(GameRandom, SeededSequenceMatchesTheWindowsGenerator) {
    // The first values of the Windows C library's rand() after srand(1) and srand(42).
    SeedGameRandom(1);
    EXPECT_EQ(GameRandom(), 41);
    EXPECT_EQ(GameRandom(), 18467);
    EXPECT_EQ(GameRandom(), 6334);
    SeedGameRandom(42);
    EXPECT_EQ(GameRandom(), 175);
    EXPECT_EQ(GameRandom(), 400);
}

TEST(GameRandom, StaysInRangeAndReachesBothEnds) {
    SeedGameRandom(7);
    int lowest = GameRandomMax;
    int highest = 0;
    // The Windows rand() has 32768 possible values, so this many draws gives about 12 for each.
    for (int i = 0; i < 400000; ++i) {
        const int r = GameRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, GameRandomMax);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, GameRandomMax);
}

TEST(GameRandom, RandomFloatCoversZeroToOneInclusive) {
    SeedGameRandom(3);
    bool zero = false;
    bool one = false;
    for (int i = 0; i < 400000; ++i) {
        const float f = RandomFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        zero = zero || f == 0.0f;
        one = one || f == 1.0f;
    }
    EXPECT_TRUE(zero);
    // Since 1 itself can occur, scaling the result by n can give n.
    EXPECT_TRUE(one);
}

}  // namespace
