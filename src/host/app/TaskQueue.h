/// The way from any thread to the engine thread.
#pragma once

#include <functional>

namespace host {

/// Runs the task in the engine's next frame, after those posted before it. Any thread may call it.
void PostToEngine(std::function<void()> task);

/// Runs what has been posted so far; a task that these post waits for the next call. Engine thread only.
void RunPostedTasks();

/// Forgets the waiting tasks, for when what they refer to is about to go. Engine thread only.
void DropPostedTasks();

} // namespace host
