/*
 * Measures elapsed time on the host's steady clock in microseconds and reports milliseconds, while
 * g_timeGetTime reads the wall clock, so the two must not be mixed.
 */
#include "base/time/KTimer.h"

#include "host/app/Clock.h"

namespace {

constexpr int64_t kMicrosecondsPerMillisecond = 1000;
constexpr int kOneSecond = 1000;

/// The steady clock: setting the device's time must not stall or race the game.
int64_t Now()
{
    return host::SteadyTime().count();
}

} // namespace

void KTimer::Start()
{
    m_nTimeStart = Now();
}

void KTimer::Stop()
{
    m_nTimeStop = Now();
}

uint32_t KTimer::GetElapse() const
{
    return static_cast<uint32_t>((Now() - m_nTimeStart) / kMicrosecondsPerMillisecond);
}

bool KTimer::Passed(int nTime)
{
    // Compared in 64 bits with sign, so a negative `nTime` passes at once.
    if (int64_t{GetElapse()} < nTime)
        return false;
    // Restarts from now, so any overshoot is dropped.
    Start();
    return true;
}

bool KTimer::GetFPS(int& nFPS)
{
    if (!Passed(kOneSecond)) {
        ++m_nFPS;
        return false;
    }
    nFPS = m_nFPS;
    m_nFPS = 0;
    return true;
}

uint32_t g_timeGetTime()
{
    return static_cast<uint32_t>(host::WallTime().count() / kMicrosecondsPerMillisecond);
}
