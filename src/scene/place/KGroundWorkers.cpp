/*
 * Runs posted jobs on two threads, started by the first Post, that share one queue under one mutex
 * and one condition.
 */
#include "scene/place/KGroundWorkers.h"

#include <pthread.h>

namespace {

constexpr size_t kWorkerCount = 2;

} // namespace

void KGroundWorkers::Post(std::function<void()> job)
{
    while (m_Threads.size() < kWorkerCount)
        m_Threads.emplace_back([this](std::stop_token stop) { Run(stop); });
    const std::lock_guard lock(m_Mutex);
    m_Jobs.push_back(std::move(job));
    // Drain waits on the same condition, so a single wake-up could miss the workers.
    m_Changed.notify_all();
}

// A job must not call this: it would wait for its own end.
void KGroundWorkers::Drain()
{
    std::unique_lock lock(m_Mutex);
    m_Jobs.clear();
    m_Changed.wait(lock, [&] { return m_nRunning == 0; });
}

void KGroundWorkers::Run(std::stop_token stop)
{
    const sched_param priority{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &priority);

    std::unique_lock lock(m_Mutex);
    // A stop request ends the loop even when jobs are still queued; those never run.
    while (m_Changed.wait(lock, stop, [&] { return !m_Jobs.empty(); }) && !stop.stop_requested()) {
        const auto job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        ++m_nRunning;
        lock.unlock();
        job();
        lock.lock();
        --m_nRunning;
        m_Changed.notify_all();
    }
}
