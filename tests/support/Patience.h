// How long a test waits for what another thread, a server or the coming frames bring about.
#pragma once

#include <chrono>
#include <functional>

/// Generous, so that a loaded machine or a sanitizer's slowness fails no good run; a fault still ends the wait, only
/// later. Tests wait for the event itself, never for a count of frames or beats that a slow machine may not fit.
inline constexpr std::chrono::seconds kPatience{90};

/// Runs `step` until `condition` holds, and answers false when kPatience runs out first.
bool AwaitCondition(const std::function<bool()>& condition, const std::function<void()>& step);
