/*
 * Keeps one shared clock reading against which frames and intervals are measured by unsigned
 * difference; IR_NextFrame and IR_IsTimePassed do not renew it, so IR_UpdateTime must run first.
 */
#include "base/time/ImageClock.h"

#include "base/time/KTimer.h"

uint32_t l_Time = 0;

uint32_t IR_GetCurrentTime()
{
    IR_UpdateTime();
    return l_Time;
}

void IR_UpdateTime()
{
    l_Time = g_timeGetTime();
}

void IR_NextFrame(int& nFrame, int nTotalFrame, uint32_t uInterval, uint32_t& uFlipTime)
{
    if (nTotalFrame < 2 || uInterval == 0)
        return;
    while (l_Time - uFlipTime >= uInterval) {
        uFlipTime += uInterval;
        if (++nFrame >= nTotalFrame) {
            // Drops the intervals still owed, so that a long pause costs at most one run through
            // the frames.
            uFlipTime = l_Time;
            nFrame = 0;
            return;
        }
    }
}

uint32_t IR_GetRemainTime(uint32_t uInterval, uint32_t uLastTimer)
{
    const uint32_t uElapsed = IR_GetCurrentTime() - uLastTimer;
    return uElapsed < uInterval ? uInterval - uElapsed : 0;
}

bool IR_IsTimePassed(uint32_t uInterval, uint32_t& uLastTimer)
{
    if (l_Time - uLastTimer < uInterval)
        return false;
    // Adding the interval keeps the remainder for the next check.
    uLastTimer += uInterval;
    return true;
}
