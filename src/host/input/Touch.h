// Touches and their listeners. Several fingers may be down at once; the mouse is one. Engine thread only.
//
// A new touch is offered to the engine's overlay, to the listeners of negative priority, to those of the scene's nodes
// from the front to the back, then to those of positive priority. Each one that claims it hears the rest of it; one
// that also swallows ends the offer. Listeners may be added, disabled or removed inside any callback.
#pragma once

#include "host/scene/Geometry.h"
#include "host/scene/Ref.h"

#include <functional>

namespace host {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Locations are in world units, y up.
struct Touch {
    int id = 0; ///< The same from began to ended, and unlike that of any other finger that is down.
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 GetDelta() const { return location - previous; }
};

/// Made by Node::AddTouchListener or Input::AddTouchListener. It tests nothing itself: `onBegan` must check
/// Node::CanBeSeen and Node::ContainsWorldPoint as it needs.
class TouchListener : public Ref {
public:
    /// Returns whether the listener claims the touch.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    /// Off at first. Read after `onBegan` returns, so that callback may decide.
    void SetSwallow(bool swallow) { m_swallow = swallow; }
    bool IsSwallowing() const { return m_swallow; }
    /// A disabled listener hears nothing, not even the end of a touch that it has claimed.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    /// Takes the listener from its node or from the fixed priorities, for good.
    void Remove();

private:
    friend class Input;
    friend class Node;

    Node* m_node = nullptr;
    int m_priority = 0;
    bool m_attached = false;
    bool m_swallow = false;
    bool m_enabled = true;
};

} // namespace host
