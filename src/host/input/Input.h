// Routes touches, keys and text to their listeners. The window's events and those of tests enter by the same three
// Dispatch calls. Engine thread only.
#pragma once

#include "host/app/Immortal.h"
#include "host/input/Keyboard.h"
#include "host/input/Touch.h"

#include <memory>
#include <vector>

namespace host {

class Input {
public:
    static Input& Get();

    /// A listener without a node, which lives until its Remove. Lower priorities hear first; nodes stand at 0.
    TouchListener* AddTouchListener(int priority);
    bool IsFingerDown(int id) const;
    /// Whether the listener has claimed a touch that is still down.
    bool IsFollowingTouch(const TouchListener* listener) const;
    /// Ends every touch as cancelled.
    void CancelTouches();

    /// Opens the input method for a receiver, or closes it for null. The former receiver is told.
    void SetTextReceiver(ITextReceiver* receiver);
    ITextReceiver* GetTextReceiver() const { return m_textReceiver; }
    /// For a receiver's destructor: closes the input method, if it is this receiver's, without calling back.
    void ForgetTextReceiver(const ITextReceiver* receiver);

    /// `location` is in world units.
    void DispatchTouch(TouchPhase phase, int id, Vec2 location);
    void DispatchText(std::string_view utf8);
    void DispatchKey(const KeyEvent& event);

private:
    friend union Immortal<Input>;
    friend class Engine;
    friend class TouchListener;

    using Listeners = std::vector<RefPtr<TouchListener>>;
    struct Finger {
        Touch touch;
        Listeners claimants;
    };

    Input() = default;

    void BeginTouch(int id, Vec2 location);
    void ContinueTouch(TouchPhase phase, int id, Vec2 location);
    Finger* FindFinger(int id);
    Listeners CollectListeners() const;
    static bool CanHear(const TouchListener& listener);
    void Clear();

    Listeners m_fixedListeners;
    std::vector<Finger> m_fingers;
    ITextReceiver* m_textReceiver = nullptr;
};

} // namespace host
