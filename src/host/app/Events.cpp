/*
 * Keeps a list of listeners for each event name and calls them in order. A Subscription owns its
 * callback and the list holds just a weak reference, so dropping the subscription is enough to end
 * it. Dead entries are cleared when somebody next subscribes to that name outside an emission.
 */
#include "host/app/Events.h"

#include "host/app/Immortal.h"

#include <map>
#include <string>
#include <vector>

namespace host {

namespace {

struct Channel {
    std::vector<std::weak_ptr<EventCallback>> listeners;
    // A count, not a flag, as a listener may emit the same event again.
    int emitting = 0;
};

std::map<std::string, Channel, std::less<>>& Channels()
{
    static Immortal<std::map<std::string, Channel, std::less<>>> channels;
    return channels.value;
}

} // namespace

Subscription::Subscription(std::string_view name, EventCallback callback)
    : m_callback(std::make_shared<EventCallback>(std::move(callback)))
{
    Channel& channel = Channels()[std::string(name)];
    // Erasing during an emission would shift the entries under its index.
    if (channel.emitting == 0)
        std::erase_if(channel.listeners, [](const auto& listener) { return listener.expired(); });
    channel.listeners.push_back(m_callback);
}

Subscription Subscribe(std::string_view name, EventCallback callback)
{
    return {name, std::move(callback)};
}

Subscription Subscribe(std::string_view name, std::function<void()> callback)
{
    return {name, [callback = std::move(callback)](const std::any&) { callback(); }};
}

void EmitEvent(std::string_view name, const std::any& data, const std::function<bool()>& isStopped)
{
    const auto found = Channels().find(name);
    if (found == Channels().end())
        return;
    Channel& channel = found->second;
    ++channel.emitting;
    // The count is fixed first, so a listener added by a callback waits for the next emission. An
    // index stays valid when the list grows.
    for (size_t index = 0, count = channel.listeners.size(); index < count; ++index) {
        // Keeps the callback alive while it runs, even if it drops its own subscription.
        const auto callback = channel.listeners[index].lock();
        if (!callback)
            continue;
        (*callback)(data);
        if (isStopped && isStopped())
            break;
    }
    --channel.emitting;
}

} // namespace host
