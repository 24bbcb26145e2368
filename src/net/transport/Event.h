/// A manual- or auto-reset event. Any thread. Every operation fails harmlessly until CreateEvent was called.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

class CEvent {
public:
    static constexpr int WAIT_FOREVER = -1;

    CEvent(bool bManualReset, bool bInitiallySignalled);

    bool CreateEvent();
    bool EnsureInitialized() const { return m_bCreated; }

    /// Wakes every waiter; with an auto-reset event the first of them consumes the signal.
    bool Set();
    bool Reset();
    /// True when the event was signalled within `nMilliseconds`.
    bool Wait(int nMilliseconds = WAIT_FOREVER);

private:
    const bool m_bIsManualReset;
    bool m_bEventStatus;
    std::atomic<bool> m_bCreated = false;
    std::mutex m_mutex;
    std::condition_variable m_cond;
};
