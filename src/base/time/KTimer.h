// Millisecond clocks over the host's, so that tests can step them. One timer belongs to one thread at a time.
#pragma once

#include <cstdint>

class KTimer {
public:
    /// A timer must be started before it is read.
    void Start();
    void Stop();
    /// Milliseconds since the start.
    uint32_t GetElapse() const;
    /// True once `nTime` milliseconds have elapsed, and then starts again.
    bool Passed(int nTime);
    /// Counts one frame. When a second is over it stores the count, starts again and answers true.
    bool GetFPS(int& nFPS);
    /// There is no high-resolution counter: both are 0.
    uint32_t GetElapseFrequency() const { return 0; }
    uint32_t GetInterval() const { return 0; }

private:
    int64_t m_nTimeStart = 0; ///< Microseconds.
    int64_t m_nTimeStop = 0;
    int m_nFPS = 0;
};

/// The wall clock in milliseconds. It wraps: compare only differences.
uint32_t g_timeGetTime();
