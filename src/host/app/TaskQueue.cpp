/*
 * Collects tasks from any thread under a lock and hands them to the engine thread in one batch.
 * Tasks are run or destroyed outside the lock, so they may post again without a deadlock.
 */
#include "host/app/TaskQueue.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace host {
namespace {

using Tasks = std::vector<std::function<void()>>;

struct Queue {
    std::mutex lock;
    std::condition_variable promptPosted;
    Tasks tasks;
    bool hasPrompt = false;
};

/// Never destroyed: a worker may still post while the process's globals are being torn down.
Queue& TheQueue()
{
    static Queue& queue = *new Queue;
    return queue;
}

Tasks TakeTasks()
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.lock);
    // Cleared together with the list, so that the flag stands for tasks still waiting.
    queue.hasPrompt = false;
    return std::exchange(queue.tasks, {});
}

} // namespace

void PostToEngine(std::function<void()> task, FramePace pace)
{
    Queue& queue = TheQueue();
    {
        const std::lock_guard lock(queue.lock);
        queue.tasks.push_back(std::move(task));
        // A paced task wakes nobody, and a second prompt one need not: the flag is already up.
        if (pace == FramePace::Paced || std::exchange(queue.hasPrompt, true))
            return;
    }
    queue.promptPosted.notify_all();
}

void RunPostedTasks()
{
    for (const auto& task : TakeTasks())
        task();
}

void DropPostedTasks()
{
    TakeTasks();
}

bool WaitForPromptTask(std::chrono::steady_clock::time_point until)
{
    Queue& queue = TheQueue();
    std::unique_lock lock(queue.lock);
    // Returns at once if a prompt task came before the wait. The flag stays up until the tasks are
    // taken.
    return queue.promptPosted.wait_until(lock, until, [&] { return queue.hasPrompt; });
}

} // namespace host
