/*
 * Polls on the calling thread against a steady-clock deadline, checking the condition first, so
 * one that already holds runs no step.
 */
#include "tests/support/Patience.h"

bool AwaitCondition(const std::function<bool()>& condition, const std::function<void()>& step)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
    }
    return true;
}
