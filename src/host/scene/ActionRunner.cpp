/*
 * Keeps the runs of all nodes in one list. Stop, Clear and a finished action all end a run by
 * setting its target's node to null, and Sweep erases such runs. While Update is looping Sweep
 * does nothing, so callbacks may start and stop actions in the middle of a frame.
 */
#include "host/scene/ActionRunner.h"

#include "host/app/EraseSafely.h"
#include "host/app/Immortal.h"
#include "host/scene/Node.h"

#include <algorithm>

namespace host {

ActionRunner& ActionRunner::Get()
{
    static Immortal<ActionRunner> runner;
    return runner.value;
}

void ActionRunner::Start(Node& node, Action& action, int tag)
{
    action.Rewind();
    m_runs.push_back(std::make_unique<Run>(Run{{&node}, &action, tag}));
}

void ActionRunner::Stop(const Node& node, std::optional<int> tag)
{
    for (const auto& run : m_runs) {
        if (run->Matches(node, tag))
            run->target.node = nullptr;
    }
    Sweep();
}

int ActionRunner::Count(const Node& node, std::optional<int> tag) const
{
    return static_cast<int>(std::ranges::count_if(m_runs, [&](const auto& run) { return run->Matches(node, tag); }));
}

void ActionRunner::Update(float seconds)
{
    m_updating = true;
    // The count is fixed beforehand: a run that a callback adds first advances in the next Update.
    for (size_t index = 0, count = m_runs.size(); index < count; ++index) {
        // The Run is allocated on its own, so this reference outlives a growth of the vector.
        Run& run = *m_runs[index];
        const Node* node = run.target.node;
        if (!node || node->m_actionsPaused || node->m_suspended)
            continue;
        const KeepAlive guard(node);
        if (run.action->Advance(run.target, seconds))
            run.target.node = nullptr;
    }
    m_updating = false;
    Sweep();
}

void ActionRunner::Clear()
{
    for (const auto& run : m_runs)
        run->target.node = nullptr;
    Sweep();
}

void ActionRunner::Sweep()
{
    if (!m_updating)
        EraseSafely(m_runs, [](const auto& run) { return !run->target.node; });
}

} // namespace host
