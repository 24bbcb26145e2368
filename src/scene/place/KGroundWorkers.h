/// Two threads of low priority on which ground pictures are built. They start with the first job. Engine thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class KGroundWorkers {
public:
    void Post(std::function<void()> job);
    /// Drops the jobs that wait, and waits for those that run.
    void Drain();

private:
    void Run(std::stop_token stop);

    std::mutex m_Mutex;
    std::condition_variable_any m_Changed;
    std::deque<std::function<void()>> m_Jobs;
    int m_nRunning = 0;
    std::vector<std::jthread> m_Threads; ///< last, so that they are joined first
};
