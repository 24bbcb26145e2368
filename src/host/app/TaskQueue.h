/// The way from any thread to the engine thread.
#pragma once

#include <chrono>
#include <functional>

namespace host {

/// Whether the frame that runs a task waits for the frame interval to pass.
enum class FramePace {
    Paced,
    /// Ends the wait between frames: a step that continues work done in the last frame, with nothing to wait for.
    Prompt,
};

/// Runs the task in the engine's next frame, after those posted before it. Any thread may call it.
void PostToEngine(std::function<void()> task, FramePace pace = FramePace::Paced);

/// Runs what has been posted so far; a task that these post waits for the next call. Engine thread only.
void RunPostedTasks();

/// Forgets the waiting tasks, for when what they refer to is about to go. Engine thread only.
void DropPostedTasks();

/// Waits until the time, or until a prompt task is waiting; true for the latter. Engine thread only.
bool WaitForPromptTask(std::chrono::steady_clock::time_point until);

} // namespace host
