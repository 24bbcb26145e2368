#include "host/app/TaskQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace host {
namespace {

using Tasks = std::vector<std::function<void()>>;

struct Queue {
    std::mutex lock;
    Tasks tasks;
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
    return std::exchange(queue.tasks, {});
}

} // namespace

void PostToEngine(std::function<void()> task)
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.lock);
    queue.tasks.push_back(std::move(task));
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

} // namespace host
