/*
 * Connects a touch listener to highlighting, clicks and the widgets further up the tree.
 * AcceptsTouch decides only whether a touch begins; HandleTouch then takes each phase through the
 * widget's own hook, its ancestors and finally the callbacks. The highlight is the shared state:
 * an ancestor can clear it to turn a coming click into a cancel.
 */
#include "host/widget/Widget.h"

#include "host/input/Input.h"

namespace host {

Widget::Widget()
{
    SetAnchor({0.5f, 0.5f});
    SetCascadeColor(true);
    SetCascadeOpacity(true);
}

void Widget::SetTouchEnabled(bool enabled)
{
    // Without this, enabling twice would add a second listener and lose track of the first.
    if (enabled == IsTouchEnabled())
        return;
    if (!enabled) {
        // Emptied before the removal, so IsTouchEnabled is already false while the listener is
        // being removed.
        RemoveTouchListener(std::exchange(m_listener, nullptr));
        m_highlighted = false;
        return;
    }

    m_listener = AddTouchListener();
    m_listener->SetSwallow(m_swallow);
    m_listener->onBegan = [this](const Touch& touch) {
        if (!AcceptsTouch(touch))
            return false;
        HandleTouch(TouchPhase::Began, touch);
        return true;
    };
    m_listener->onMoved = [this](const Touch& touch) { HandleTouch(TouchPhase::Moved, touch); };
    m_listener->onEnded = [this](const Touch& touch) { HandleTouch(TouchPhase::Ended, touch); };
    m_listener->onCancelled = [this](const Touch& touch) { HandleTouch(TouchPhase::Cancelled, touch); };
}

void Widget::SetSwallowTouches(bool swallow)
{
    m_swallow = swallow;
    // Without a listener the value just waits in m_swallow until touch is enabled.
    if (m_listener)
        m_listener->SetSwallow(swallow);
}

bool Widget::HitTest(Vec2 worldPoint) const
{
    return ContainsWorldPoint(worldPoint);
}

bool Widget::IsOperable() const
{
    // Hidden nodes of any kind count, but only widgets can be disabled. One such ancestor is
    // enough to refuse.
    for (const Node* node = this; node; node = node->GetParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!node->IsVisible() || (widget && !widget->m_enabled))
            return false;
    }
    return true;
}

bool Widget::AcceptsTouch(const Touch& touch) const
{
    // The last condition refuses a second finger while the listener follows one.
    return CanBeSeen() && HitTest(touch.location) && IsOperable() && !IsClippedAt(touch.location) &&
           !Input::Get().IsFollowingTouch(m_listener);
}

void Widget::HandleTouch(TouchPhase phase, const Touch& touch)
{
    // Every step below calls out, and may destroy a widget that is a member of its window.
    const KeepAlive guard(this);
    m_touch = touch;
    // Tested anew in each phase, so the highlight goes when the finger slides off and returns when
    // it slides back. Ended can only keep a highlight, not bring one back.
    const bool onTarget = phase != TouchPhase::Cancelled && HitTest(touch.location) && IsOperable();
    m_highlighted = onTarget && (m_highlighted || phase != TouchPhase::Ended);

    // The ancestors hear of the touch while the highlight still stands, as a list needs it at
    // Ended to tell a selection from a drag.
    OnTouch(phase, touch);
    if (guard.IsAlive() && m_propagate)
        Propagate(phase, touch);
    if (!guard.IsAlive())
        return;

    // From here the phase says how the touch turned out: a release without highlight becomes
    // Cancelled, and so makes no click. The highlight is cleared before the callbacks run.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        phase = std::exchange(m_highlighted, false) ? TouchPhase::Ended : TouchPhase::Cancelled;
    if (const auto onTouch = m_onTouch)
        onTouch(phase, touch);
    if (!guard.IsAlive() || phase != TouchPhase::Ended)
        return;
    if (const auto onClick = m_onClick)
        onClick();
}

void Widget::Propagate(TouchPhase phase, const Touch& touch)
{
    const WeakPtr<Widget> self(this);
    for (WeakPtr<Node> ancestor = GetParent(); self && ancestor;) {
        // Taken before the call, so the climb goes on even if the handler detaches or destroys
        // this ancestor. It stops when the source itself is gone.
        const WeakPtr<Node> next = ancestor->GetParent();
        if (auto* widget = dynamic_cast<Widget*>(ancestor.Get())) {
            const KeepAlive guard(widget);
            widget->OnDescendantTouch(phase, *this, touch);
        }
        ancestor = next;
    }
}

void Widget::DrawPart(Node& part, Renderer& renderer, const Affine& nodeToWorld) const
{
    const Color own = part.GetDisplayedColor();
    const auto paint = [&part](Color color) {
        part.SetColor(color);
        part.SetOpacity(color.a);
    };
    // A part is no child and inherits no colour, so it is tinted for this one visit. Without
    // restoring it, a half-transparent widget would halve the part's opacity again at each draw.
    paint(own * GetDisplayedColor());
    part.Visit(renderer, nodeToWorld);
    paint(own);
}

} // namespace host
