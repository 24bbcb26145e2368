/*
 * Pairs a flag with a condition variable under one mutex, so that a signal set before anyone waits
 * is kept until it is consumed or reset.
 */
#include "net/transport/Event.h"

CEvent::CEvent(bool bManualReset, bool bInitiallySignalled)
    : m_bIsManualReset(bManualReset), m_bEventStatus(bInitiallySignalled)
{
}

bool CEvent::CreateEvent()
{
    m_bCreated = true;
    return true;
}

bool CEvent::Set()
{
    if (!m_bCreated)
        return false;
    const std::lock_guard lock(m_mutex);
    m_bEventStatus = true;
    m_cond.notify_all();
    return true;
}

bool CEvent::Reset()
{
    if (!m_bCreated)
        return false;
    const std::lock_guard lock(m_mutex);
    m_bEventStatus = false;
    return true;
}

bool CEvent::Wait(int nMilliseconds)
{
    if (!m_bCreated)
        return false;
    std::unique_lock lock(m_mutex);
    const auto signalled = [this] { return m_bEventStatus; };
    // The predicate is tested before sleeping and after each wake, so spurious wakes are ignored
    // and a wait of 0 is a poll.
    if (nMilliseconds == WAIT_FOREVER)
        m_cond.wait(lock, signalled);
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(nMilliseconds), signalled))
        return false;
    // Cleared under the same lock: two Set calls before one Wait release only one waiter.
    if (!m_bIsManualReset)
        m_bEventStatus = false;
    return true;
}
