/*
 * Runs the virtual Run on a std::thread; m_id outlives Wait, so that only JoinThread lets Start
 * create another.
 */
#include "net/transport/Thread.h"

#include <system_error>

CThread::~CThread()
{
    Wait();
}

bool CThread::Start()
{
    // Also true when Run has already ended but was not joined.
    if (m_id != std::thread::id())
        return true;
    try {
        m_thread = std::thread([this] {
            try {
                Run();
            } catch (...) {
                // A failing worker must not take the process with it.
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_id = m_thread.get_id();
    return true;
}

void CThread::JoinThread()
{
    Wait();
    m_id = {};
}

void CThread::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
