/*
 * Pins down the rounding and the limits of the direction helpers, which divide a turn into 64
 * steps that start at +y and pass through -x.
 */
#include "core/npc/Direction.h"

#include <gtest/gtest.h>

#include <climits>

// Even steps would put -y at 32 and +x at 48, but they are 31 and 47. Equal points have no
// direction and give -1.
TEST(Direction, TheRightHalfOfTheTurnIsOneStepShort)
{
    const struct {
        int dx, dy, dir;
    } cases[] = {{0, 100, 0},     {-100, 100, 7}, {-100, 0, 16},  {-100, -100, 24}, {0, -100, 31},
                 {100, -100, 39}, {100, 0, 47},   {100, 100, 56}, {0, 0, -1}};
    for (const auto& [dx, dy, dir] : cases)
        EXPECT_EQ(g_GetDirIndex(500, 500, 500 + dx, 500 + dy), dir) << dx << ", " << dy;
}

TEST(Direction, AnyTwoPointsMayBeGiven)
{
    // The span of 2^32 - 1 does not fit an int, so it has to be worked out in a wider type; the
    // distance is held at INT_MAX.
    EXPECT_EQ(g_GetDirIndex(INT_MIN, 0, INT_MAX, 0), 47);
    EXPECT_EQ(g_GetDistance({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}), INT_MAX);
}

TEST(Direction, TablesRefuseWhatIsOutsideThem)
{
    // Step 2 of 8 is the same as step 16 of 64, straight along -x.
    EXPECT_EQ(g_InternalDirSinCos(g_nCos, 2, 8), -1024);
    EXPECT_EQ(g_InternalDirSinCos(g_nSin, 70, 64), -1);
    EXPECT_TRUE(g_InternalIsAccrueConquer(g_nConquerSeries, series_fire, series_metal));
    EXPECT_FALSE(g_InternalIsAccrueConquer(g_nAccrueSeries, series_num, series_metal));
}

TEST(Direction, ADividedStepCutsTowardZeroWhereAShiftedOneRoundsDown)
{
    int nDiffering = 0;
    for (int nDir = 0; nDir < 64; ++nDir) {
        const tagPOINT shifted = g_StepPoint({0, 0}, nDir, 270);
        const tagPOINT divided = g_StepPointDivided({0, 0}, nDir, 270);
        EXPECT_EQ(divided.x, int64_t{270} * g_nCos[nDir] / 1024) << nDir;
        EXPECT_EQ(divided.y, int64_t{270} * g_nSin[nDir] / 1024) << nDir;
        nDiffering += shifted.x != divided.x || shifted.y != divided.y;
    }
    // For example -1500 / 1024 is -1, but -1500 >> 10 is -2.
    EXPECT_GT(nDiffering, 0);
}
