// The base of the touchable controls. Engine thread only.
//
// A widget follows one finger that lands on its content. It ignores touches while it or an ancestor is hidden or
// disabled, or where it is clipped out; opacity plays no part. A widget's own pictures are not among its children.
#pragma once

#include "host/input/Touch.h"
#include "host/scene/Node.h"

#include <optional>

namespace host {

/// The room that a widget asks for around itself in a linear Layout.
struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class Widget : public Node {
public:
    /// Anchored at its centre, with touch off, swallowing, and cascading its colour and opacity.
    Widget();

    /// Began and Moved as they come; Ended for a release while highlighted, Cancelled for any other end.
    void SetTouchCallback(std::function<void(TouchPhase, const Touch&)> callback) { m_onTouch = std::move(callback); }
    /// Called after the touch callback's Ended.
    void SetClickCallback(std::function<void()> callback) { m_onClick = std::move(callback); }

    void SetTouchEnabled(bool enabled);
    bool IsTouchEnabled() const { return m_listener != nullptr; }
    void SetSwallowTouches(bool swallow);
    /// Whether the widgets around this one, such as a list, also learn of its touches. On at first.
    void SetPropagateTouches(bool propagate) { m_propagate = propagate; }
    /// A disabled widget takes no touches, nor do the widgets inside it.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    /// Set while the finger is down on the widget and has not begun to scroll a view around it.
    void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool IsHighlighted() const { return m_highlighted; }
    /// The touch that the widget follows, or followed last.
    const Touch& GetTouch() const { return m_touch; }

    void SetMargin(const Margin& margin) { m_margin = margin; }
    const Margin& GetMargin() const { return m_margin; }

protected:
    virtual bool HitTest(Vec2 worldPoint) const;
    /// The widget's own touch, before the widgets around it and the callbacks hear of it.
    virtual void OnTouch(TouchPhase /*phase*/, const Touch& /*touch*/) {}
    /// A touch of a widget inside this one, before that widget's callbacks.
    virtual void OnDescendantTouch(TouchPhase /*phase*/, Widget& /*source*/, const Touch& /*touch*/) {}
    /// An override must call this one.
    void OnExit() override { m_highlighted = false; }
    /// Draws a node that is a part of this widget, in the widget's colour and opacity.
    void DrawPart(Node& part, Renderer& renderer, const Affine& nodeToWorld) const;

private:
    bool IsOperable() const;
    bool AcceptsTouch(const Touch& touch) const;
    void HandleTouch(TouchPhase phase, const Touch& touch);
    void Propagate(TouchPhase phase, const Touch& touch);

    std::function<void(TouchPhase, const Touch&)> m_onTouch;
    std::function<void()> m_onClick;
    RefPtr<TouchListener> m_listener;
    Touch m_touch;
    Margin m_margin;
    bool m_enabled = true;
    bool m_swallow = true;
    bool m_propagate = true;
    bool m_highlighted = false;
};

} // namespace host
