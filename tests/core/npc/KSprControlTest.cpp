/*
 * Checks how a sprite's frame follows from its direction and the world clock.
 */
#include "core/npc/KSprControl.h"

#include "core/world/KSubWorld.h"

#include <gtest/gtest.h>

// Half a sector is added before the division: (3 + 4) / 8 = 0, (4 + 4) / 8 = 1, and 60 wraps to 0.
// More than 64 directions give 0.
TEST(SprControl, MapsSixtyFourStepsToTheFilesDirections)
{
    const struct {
        int nDir, nTotalDir, nExpected;
    } kCases[] = {{3, 8, 0}, {4, 8, 1}, {59, 8, 7}, {60, 8, 0}, {2, 16, 1}, {63, 1, 0}, {63, 64, 63}, {40, 65, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(KSprControl::MapDir64(c.nDir, c.nTotalDir), c.nExpected) << c.nDir << " of " << c.nTotalDir;
}

TEST(SprControl, PlaysOneCycleInEachIntervalAndKeepsItForTheSameFile)
{
    // The clock wraps within the first interval, so elapsed time must be an unsigned difference.
    SubWorld.m_dwCurrentTime = 0xFFFFFFFE;
    KSprControl sprite;
    sprite.SetSprFile("a.spr", 80, 8, 20);
    EXPECT_FALSE(sprite.SetCurDir64(16));
    SubWorld.m_dwCurrentTime += 5;
    // The same file name keeps the earlier 80 frames, 8 directions and interval of 20.
    sprite.SetSprFile("a.spr", 8, 1, 1);
    EXPECT_TRUE(sprite.SetCurDir(2));
    sprite.GetNextFrame(true);
    // Direction 2 starts at frame 20, and 5 of 20 ticks through 10 frames add 2.
    EXPECT_EQ(sprite.m_nCurFrame, 22);

    SubWorld.m_dwCurrentTime += 15;
    sprite.GetNextFrame(false);
    EXPECT_EQ(sprite.m_nCurFrame, 29);
    EXPECT_TRUE(sprite.CheckEnd());
    sprite.GetNextFrame(true);
    EXPECT_EQ(sprite.m_nCurFrame, 20);

    // Stepping back also waits for a full interval, then wraps from 20 to 29.
    EXPECT_FALSE(sprite.GetPrevFrame(true));
    SubWorld.m_dwCurrentTime += 20;
    EXPECT_TRUE(sprite.GetPrevFrame(true));
    EXPECT_EQ(sprite.m_nCurFrame, 29);
}
