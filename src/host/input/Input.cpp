/*
 * Keeps one record for each finger that is down: its latest touch and the listeners that claimed
 * it. A new touch is offered to a freshly collected list of listeners, while its later phases go
 * straight to the claimants. A callback may remove listeners or end touches, so the loops walk
 * copies and look at the live state again after calling out. Typed text goes to one receiver; key
 * events are also emitted to their own listeners.
 */
#include "host/input/Input.h"

#include "host/app/Engine.h"
#include "host/app/Window.h"

#include <algorithm>

namespace host {

namespace {

/// Appends the listeners of a subtree in the order in which its nodes are drawn.
void CollectInDrawOrder(Node& node, std::vector<RefPtr<TouchListener>>& listeners)
{
    if (node.IsVisible())
        node.DoLayout();
    const auto children = node.GetChildren();
    auto child = children.begin();
    // Relies on the children being sorted by z order, since it stops at the first that is not
    // negative. With orders -1, 0 and 2, the child at -1 comes before the node's own listeners and
    // the other two after.
    for (; child != children.end() && (*child)->GetZOrder() < 0; ++child)
        CollectInDrawOrder(**child, listeners);
    // Reversed, because the whole list will be: a node's listeners hear in the order in which they were added.
    const auto own = node.GetTouchListeners();
    listeners.insert(listeners.end(), own.rbegin(), own.rend());
    for (; child != children.end(); ++child)
        CollectInDrawOrder(**child, listeners);
}

// Began must not be passed, as it would yield onCancelled. The reference points into the listener,
// which has to outlive its use.
const std::function<void(const Touch&)>& CallbackFor(const TouchListener& listener, TouchPhase phase)
{
    if (phase == TouchPhase::Moved)
        return listener.onMoved;
    return phase == TouchPhase::Ended ? listener.onEnded : listener.onCancelled;
}

} // namespace

void TouchListener::Remove()
{
    if (m_node) {
        m_node->RemoveTouchListener(this);
        return;
    }
    // The list may hold the last reference, so this one keeps the object alive until the erase is
    // over. Clearing m_attached silences it in lists already collected for a touch under way.
    const RefPtr<TouchListener> self = this;
    m_attached = false;
    std::erase(Input::Get().m_fixedListeners, self);
}

Input& Input::Get()
{
    static Immortal<Input> input;
    return input.value;
}

// ---- Touches

TouchListener* Input::AddTouchListener(int priority)
{
    const auto listener = MakeRef<TouchListener>();
    listener->m_priority = priority;
    listener->m_attached = true;
    // Equal priorities hear in the order of adding: into -1, 0, 2 a new 0 goes just before the 2.
    // The list owns the listener; the caller gets a plain pointer.
    m_fixedListeners.insert(std::ranges::upper_bound(m_fixedListeners, priority, {}, &TouchListener::m_priority),
                            listener);
    return listener;
}

bool Input::IsFingerDown(int id) const
{
    return std::ranges::any_of(m_fingers, [id](const Finger& finger) { return finger.touch.id == id; });
}

bool Input::IsFollowingTouch(const TouchListener* listener) const
{
    return std::ranges::any_of(m_fingers, [listener](const Finger& finger) {
        return std::ranges::count(finger.claimants, listener, &RefPtr<TouchListener>::Get) > 0;
    });
}

void Input::CancelTouches()
{
    // Each round removes the last finger before its listeners are called, and the emptiness is
    // tested anew because they may change the list.
    while (!m_fingers.empty())
        ContinueTouch(TouchPhase::Cancelled, m_fingers.back().touch.id, m_fingers.back().touch.location);
}

void Input::DispatchTouch(TouchPhase phase, int id, Vec2 location)
{
    if (phase == TouchPhase::Began)
        BeginTouch(id, location);
    else
        ContinueTouch(phase, id, location);
}

void Input::BeginTouch(int id, Vec2 location)
{
    // The end of this finger's last touch may have been lost.
    ContinueTouch(TouchPhase::Cancelled, id, location);

    const Touch touch{id, location, location, location};
    // Recorded before the offer, so that onBegan already finds the finger down and can cancel it.
    m_fingers.push_back({touch, {}});
    for (const RefPtr<TouchListener>& listener : CollectListeners()) {
        if (!CanHear(*listener) || !listener->onBegan)
            continue;
        const KeepAlive guard(listener->m_node);
        const bool claimed = listener->onBegan(touch);
        // Looked up again, because onBegan may have changed m_fingers and so moved or removed the
        // record. If the touch is gone, the offer ends.
        Finger* finger = FindFinger(id);
        if (!finger)
            return;
        if (claimed)
            finger->claimants.push_back(listener);
        if (claimed && listener->IsSwallowing())
            return;
    }
}

void Input::ContinueTouch(TouchPhase phase, int id, Vec2 location)
{
    Finger* finger = FindFinger(id);
    if (!finger)
        return;
    // A touch at x 10 that moves to 14 gets previous 10 and location 14, so GetDelta gives 4.
    finger->touch.previous = std::exchange(finger->touch.location, location);
    const Finger copy = *finger;
    // Erased before the callbacks, so inside them the finger counts as up. The pointer is dead
    // from here on; the copy serves instead, and its references keep the claimants alive.
    if (phase != TouchPhase::Moved)
        m_fingers.erase(m_fingers.begin() + (finger - m_fingers.data()));

    for (const TouchListener* listener : copy.claimants) {
        const auto& callback = CallbackFor(*listener, phase);
        if (!CanHear(*listener) || !callback)
            continue;
        const KeepAlive guard(listener->m_node);
        callback(copy.touch);
        // A move callback may have ended this touch, and the remaining claimants must not hear a
        // move after that end.
        if (phase == TouchPhase::Moved && !IsFingerDown(id))
            return;
    }
}

Input::Finger* Input::FindFinger(int id)
{
    const auto found = std::ranges::find(m_fingers, id, [](const Finger& finger) { return finger.touch.id; });
    return found == m_fingers.end() ? nullptr : &*found;
}

Input::Listeners Input::CollectListeners() const
{
    Listeners ofScene;
    if (Node* scene = Engine::Get().GetScene())
        CollectInDrawOrder(*scene, ofScene);
    Listeners listeners;
    CollectInDrawOrder(Engine::Get().GetOverlay(), listeners);
    std::ranges::reverse(listeners);

    // The first fixed listener of priority 0 or more. Of -5, 0 and 3, the -5 goes before the scene
    // and the others after it.
    const auto firstLate = std::ranges::lower_bound(m_fixedListeners, 0, {}, &TouchListener::m_priority);
    listeners.insert(listeners.end(), m_fixedListeners.begin(), firstLate);
    listeners.insert(listeners.end(), ofScene.rbegin(), ofScene.rend());
    listeners.insert(listeners.end(), firstLate, m_fixedListeners.end());
    return listeners;
}

bool Input::CanHear(const TouchListener& listener)
{
    return listener.m_attached && listener.m_enabled && (!listener.m_node || listener.m_node->IsRunning());
}

// ---- Text and keys

void Input::SetTextReceiver(ITextReceiver* receiver)
{
    if (receiver == m_textReceiver)
        return;
    // Swapped before the former receiver is told, so its callback sees the new state and may
    // itself set another receiver.
    ITextReceiver* former = std::exchange(m_textReceiver, receiver);
    Window::SetTextInput(receiver != nullptr);
    if (former)
        former->OnTextFocusLost();
}

void Input::ForgetTextReceiver(const ITextReceiver* receiver)
{
    if (receiver != m_textReceiver)
        return;
    m_textReceiver = nullptr;
    Window::SetTextInput(false);
}

void Input::DispatchText(std::string_view utf8)
{
    if (m_textReceiver)
        m_textReceiver->OnTextTyped(utf8);
}

void Input::DispatchKey(const KeyEvent& event)
{
    if (m_textReceiver && event.pressed)
        m_textReceiver->OnKeyPressed(event.key);
    // Emitted for releases too, which the receiver does not get. The listeners share the caller's
    // event, so a stop set by one is seen here.
    EmitEvent(kKeyEventName, &event, [&event] { return event.stopped; });
}

void Input::Clear()
{
    m_textReceiver = nullptr;
    // The member is already empty when the old records and their references are destroyed.
    std::exchange(m_fingers, {});
    while (!m_fixedListeners.empty())
        m_fixedListeners.back()->Remove();
}

} // namespace host
