/*
 * Keeps timers in one list and advances them once per frame. Ending a timer only marks it; Sweep
 * removes the marked ones, but not during Update, whose indices and references must stay valid.
 * Each timer is allocated on its own, so it stays in place when a callback adds others and the
 * list grows.
 */
#include "host/app/Scheduler.h"

#include "host/app/EraseSafely.h"
#include "host/scene/Node.h"

namespace host {

namespace {

/// Frame times that add up to an interval may fall short of it by a rounding error.
constexpr double kTimeTolerance = 1e-6;

} // namespace

struct Scheduler::Timer {
    // Serves as a key and is only compared, never followed.
    const void* owner;
    Node* node; ///< The owner, when that is a node.
    std::string name;
    Kind kind;
    float interval;
    Callback callback;
    // Time since the last firing, with what was left over from it.
    double elapsed = 0;
    /// An ended timer stays in the list until no callback is running, as it may be its own that ended it.
    bool ended = false;

    // A suspended node's timers gain no time either, as Update skips them before Advance.
    bool CanFire() const { return !ended && !(node && node->m_suspended); }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler& Scheduler::Get()
{
    static Immortal<Scheduler> scheduler;
    return scheduler.value;
}

void Scheduler::Schedule(const void* owner, std::string_view name, float interval, Callback callback)
{
    Add(owner, nullptr, name, Kind::Repeating, interval, std::move(callback));
}

void Scheduler::ScheduleOnce(const void* owner, std::string_view name, float delay, Callback callback)
{
    Add(owner, nullptr, name, Kind::Once, delay, std::move(callback));
}

void Scheduler::Add(const void* owner, Node* node, std::string_view name, Kind kind, float interval, Callback callback)
{
    // The former timer ends even if the new callback is empty. The new one goes to the end of the
    // order.
    if (Timer* former = Find(owner, name))
        former->ended = true;
    if (callback)
        m_timers.push_back(
            std::make_unique<Timer>(Timer{owner, node, std::string(name), kind, interval, std::move(callback)}));
    Sweep();
}

void Scheduler::Unschedule(const void* owner, std::string_view name)
{
    if (Timer* timer = Find(owner, name)) {
        timer->ended = true;
        Sweep();
    }
}

void Scheduler::UnscheduleAll(const void* owner)
{
    for (const auto& timer : m_timers)
        timer->ended |= timer->owner == owner;
    Sweep();
}

bool Scheduler::IsScheduled(const void* owner, std::string_view name) const
{
    return Find(owner, name) != nullptr;
}

Scheduler::Timer* Scheduler::Find(const void* owner, std::string_view name) const
{
    for (const auto& timer : m_timers) {
        if (timer->owner == owner && !timer->ended && timer->name == name)
            return timer.get();
    }
    return nullptr;
}

void Scheduler::Update(float seconds)
{
    m_updating = true;
    // Timers set by a callback land beyond this count and wait for the next round.
    const size_t count = m_timers.size();
    // The updates of nodes come first, then the timers.
    for (const bool nodeUpdates : {true, false}) {
        for (size_t index = 0; index < count; ++index) {
            Timer& timer = *m_timers[index];
            if ((timer.kind == Kind::Update) == nodeUpdates && timer.CanFire())
                Advance(timer, seconds);
        }
    }
    m_updating = false;
    Sweep();
}

void Scheduler::Advance(Timer& timer, float seconds)
{
    // The node must outlive its callback, as CanFire reads it afterwards.
    const KeepAlive guard(timer.node);
    // The loop below would never finish with an interval of 0.
    if (timer.interval <= kTimeTolerance) {
        // Set before the call; set after it, this would revive a repeating timer that its callback
        // has just ended.
        timer.ended = timer.kind == Kind::Once;
        timer.callback(seconds);
        return;
    }
    timer.elapsed += seconds;
    // With an interval of 0.5, 0.2 elapsed and a frame of 1.1, it fires twice and keeps 0.3. The
    // condition is checked anew because a callback may end the timer or suspend its node.
    while (timer.CanFire() && timer.elapsed + kTimeTolerance >= timer.interval) {
        timer.elapsed -= timer.interval;
        timer.ended = timer.kind == Kind::Once;
        timer.callback(timer.interval);
    }
}

void Scheduler::Clear()
{
    for (const auto& timer : m_timers)
        timer->ended = true;
    Sweep();
}

void Scheduler::Sweep()
{
    if (!m_updating)
        EraseSafely(m_timers, [](const auto& timer) { return timer->ended; });
}

} // namespace host
