/*
 * Runs timers and dates on a manual clock, so each step of time is exact and nothing waits. The
 * random test fixes the sequence that follows a seed.
 */
#include "base/math/KRandom.h"
#include "base/time/KDate.h"
#include "base/time/KTimer.h"
#include "host/app/Clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Timer, PassesOncePerIntervalAndCountsFrames)
{
    host::UseManualClock();
    KTimer timer;
    timer.Start();
    host::AdvanceClock(499999us);
    EXPECT_FALSE(timer.Passed(500));
    host::AdvanceClock(1us);
    EXPECT_TRUE(timer.Passed(500));
    EXPECT_FALSE(timer.Passed(500));

    int fps = 0;
    // One call every 100 ms makes ten frames in the second that is measured.
    while (!timer.GetFPS(fps))
        host::AdvanceClock(100ms);
    EXPECT_EQ(fps, 10);
}

TEST(Date, MinuteCountsAndGapsAgreeWithTheCivilCalendar)
{
    constexpr std::time_t kYear2000 = 946684800;
    // The 1461 days cover 2000 to 2003 with one leap day; 30 minutes less is 23:30 on the last
    // evening.
    constexpr uint32_t kStartMinute = 1461 * 1440 - 30;
    constexpr KDate kStart{2003, 12, 31, 23, 30};
    host::UseManualClock();
    host::SetUtcOffset(0s);
    // Steps start at 29 minutes and grow with the gap, so forty years stay affordable.
    for (uint32_t gap = 0; gap < 40 * 365 * 1440; gap += 29 + gap / 200) {
        host::SetWallTime(std::chrono::seconds(kYear2000) + std::chrono::minutes(kStartMinute + gap));
        ASSERT_EQ(g_GetDateMn(), kStartMinute + gap);
        ASSERT_EQ(g_CalcGapDate(gap, kStart), g_GetDate()) << gap;
    }
    EXPECT_EQ(g_Date2Mn(2004, 13, 1, 0, 0), 0u);
    // Month and day 0 count as 1 January, and 61 minutes later it is 01:01.
    EXPECT_EQ(g_CalcGapDate(61, {2004, 0, 0}), (KDate{2004, 1, 1, 1, 1}));
}

TEST(Random, ASeedRepeatsItsNumbers)
{
    g_RandomSeed(42);
    EXPECT_EQ(g_Random(0), 0u);
    EXPECT_EQ(g_Random(100), 7u);
    EXPECT_EQ(g_GetRandomSeed(), 192407u);
    EXPECT_EQ(RandomNum(6, 5), 5);
    EXPECT_LT(RandomNum(INT_MIN, INT_MAX), INT_MAX);
}
