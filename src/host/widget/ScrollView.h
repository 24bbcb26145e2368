// A clipped view onto a larger inner node that the finger drags. What is to scroll goes into GetInner(), not into the
// view itself. A drag that starts on a widget inside scrolls too, and cancels that widget's click. Engine thread only.
#pragma once

#include "host/widget/Layout.h"

namespace host {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

class ScrollView : public Layout {
public:
    /// Vertical, clipping, with inertia and a scroll bar, without bounce.
    explicit ScrollView(Size size = {});

    Node& GetInner() { return m_inner; }
    const Node& GetInner() const { return m_inner; }
    /// Never smaller than the view. The content keeps its distance from the view's top-left corner.
    void SetInnerSize(Size size);
    Size GetInnerSize();
    /// The inner node's lower-left corner: y runs from (view height - inner height) at the top to 0 at the bottom.
    void SetInnerPosition(Vec2 position);
    Vec2 GetInnerPosition();
    void SetContentSize(Size size) override;

    void SetDirection(ScrollDirection direction) { m_direction = direction; }
    void SetBounceEnabled(bool enabled) { m_bounce = enabled; }
    void SetInertiaEnabled(bool enabled) { m_inertia = enabled; }
    void SetScrollBarEnabled(bool enabled) { m_barEnabled = enabled; }
    /// With its opacity.
    void SetScrollBarColor(Color color) { m_barColor = color; }
    void SetScrollBarWidth(float width) { m_barWidth = width; }
    /// Whether the bar shows only while the view is touched or moving, as it does at first.
    void SetScrollBarAutoHide(bool autoHide) { m_barAutoHide = autoHide; }
    /// Called whenever the content has scrolled, by touch or by a jump.
    void SetScrollCallback(std::function<void()> callback) { m_onScroll = std::move(callback); }

    /// 0 is the top, or the left; 100 is the other end.
    void JumpToPercentVertical(float percent);
    void JumpToPercentHorizontal(float percent);
    void JumpToTop() { JumpToPercentVertical(0); }
    void JumpToBottom() { JumpToPercentVertical(100); }
    /// 0 when there is nothing to scroll.
    float GetPercentVertical();
    float GetPercentHorizontal();
    /// Whether a finger is dragging the content.
    bool IsDragging() const { return m_dragging; }

protected:
    void DrawSubtree(Renderer& renderer, const Affine& nodeToWorld) override;
    void OnTouch(TouchPhase phase, const Touch& touch) override;
    void OnDescendantTouch(TouchPhase phase, Widget& source, const Touch& touch) override;
    ScrollDirection GetDirection() const { return m_direction; }

private:
    /// The inner positions at which the view is filled.
    Rect GetTravel() const;
    Vec2 ClampToTravel(Vec2 position) const;
    Vec2 AlongDirection(Vec2 offset) const;
    void ResizeInner(float formerViewHeight);
    void MoveInner(Vec2 position);
    void FollowFinger(TouchPhase phase, Widget& source, const Touch& touch);
    void Drag(Widget& source, const Touch& touch);
    void Animate(float seconds);
    void DrawScrollBars(Renderer& renderer, const Affine& nodeToWorld) const;

    Node m_inner;
    Size m_wantedInnerSize;
    std::function<void()> m_onScroll;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    std::optional<int> m_finger;
    Vec2 m_fingerLocation;
    Vec2 m_velocity;
    Vec2 m_draggedThisFrame;
    Color m_barColor{52, 65, 87, 102};
    float m_barWidth = 6;
    bool m_dragging = false;
    bool m_bounce = false;
    bool m_inertia = true;
    bool m_barEnabled = true;
    bool m_barAutoHide = true;
};

} // namespace host
