// Named events: the engine's own, below, and any that the game invents. Engine thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>

namespace host {

namespace event {
/// The window and its GL context exist, and the renderer is about to compile its programs.
inline constexpr std::string_view kWindowOpened = "host.window-opened";
inline constexpr std::string_view kBeforeUpdate = "host.before-update";
inline constexpr std::string_view kAfterDraw = "host.after-draw";
/// The window was minimised, or restored. The engine goes on running unless a listener pauses it.
inline constexpr std::string_view kEnterBackground = "host.enter-background";
inline constexpr std::string_view kEnterForeground = "host.enter-foreground";
inline constexpr std::string_view kContextRecreated = "host.context-recreated";
/// The window's size, and perhaps the visible size, has changed.
inline constexpr std::string_view kResized = "host.resized";
} // namespace event

using EventCallback = std::function<void(const std::any& data)>;

/// Listens until it is destroyed, reset or assigned over, which a callback may do to any subscription.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::string_view name, EventCallback callback);
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

    void Reset() { m_callback.reset(); }
    bool IsActive() const { return m_callback != nullptr; }

private:
    std::shared_ptr<EventCallback> m_callback;
};

Subscription Subscribe(std::string_view name, EventCallback callback);
/// For a listener that needs no data.
Subscription Subscribe(std::string_view name, std::function<void()> callback);
/// Calls the listeners at once, in the order in which they subscribed, until `isStopped` answers true after one.
void EmitEvent(std::string_view name, const std::any& data = {}, const std::function<bool()>& isStopped = {});

} // namespace host
