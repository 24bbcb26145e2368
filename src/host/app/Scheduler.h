// Timers keyed by owner and name. Engine thread only; other threads use PostToEngine (TaskQueue.h).
//
// A timer never fires inside the call that sets it: it starts counting with the next round of timers. Setting a name
// again replaces its timer. Timers fire in the order in which they were set, and a callback may set or remove any
// timer, its own too. Nodes have these calls as members; any other owner must call UnscheduleAll before it dies.
#pragma once

#include "host/app/Immortal.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace host {

class Node;

class Scheduler {
public:
    /// Gets the seconds that the firing stands for: the interval, or the frame's time for an interval of 0.
    using Callback = std::function<void(float)>;

    static Scheduler& Get();

    /// Catches up after a long frame by firing several times. An interval of 0 fires once in every frame.
    void Schedule(const void* owner, std::string_view name, float interval, Callback callback);
    void ScheduleOnce(const void* owner, std::string_view name, float delay, Callback callback);
    void Unschedule(const void* owner, std::string_view name);
    void UnscheduleAll(const void* owner);
    bool IsScheduled(const void* owner, std::string_view name) const;

private:
    friend union Immortal<Scheduler>;
    friend class Engine;
    friend class Node;

    enum class Kind { Update, Repeating, Once };
    struct Timer;

    Scheduler();
    ~Scheduler();

    void Add(const void* owner, Node* node, std::string_view name, Kind kind, float interval, Callback callback);
    Timer* Find(const void* owner, std::string_view name) const;
    void Update(float seconds);
    static void Advance(Timer& timer, float seconds);
    void Clear();
    void Sweep();

    std::vector<std::unique_ptr<Timer>> m_timers;
    bool m_updating = false;
};

} // namespace host
