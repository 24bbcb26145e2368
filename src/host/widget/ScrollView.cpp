/*
 * Moves a member node, the inner one, behind a clipped view. Touches on the view and on widgets
 * inside it meet in FollowFinger, which tracks a single finger and starts a timer; Drag moves the
 * content directly while the timer measures its speed. After the release the same timer lets the
 * content coast, pulls it back from beyond the ends and stops once it rests. Positions are zero or
 * negative within the travel, and public reads and jumps run DoLayout first, because a derived
 * class may size the inner node there.
 */
#include "host/widget/ScrollView.h"

#include "host/input/Input.h"
#include "host/render/Renderer.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::string_view kMotionTimer = "host.scroll";
/// World units that a finger may wander before its touch is a drag and no longer a click.
constexpr float kDragThreshold = 12;
/// Past the end, the content follows this share of the finger's way.
constexpr float kOverscrollResistance = 0.5f;
/// Rates of exponential decay, per second.
constexpr float kFriction = 4;
// Pulls back content that lies past an end; its speed fades at twice this rate there.
constexpr float kSpringRate = 14;
// How fast older samples lose their weight in the measured speed while a finger is down.
constexpr float kVelocityMemory = 25;
/// Slower than this, in units a second, and nearer than this to its place, the content has come to rest.
constexpr float kRestSpeed = 20;
constexpr float kRestDistance = 0.5f;
// The gap between a bar and the edge of the view.
constexpr float kBarInset = 2;
constexpr float kShortestBar = 16;

/// Where a scroll bar lies along a view, `fraction` of the way from its low end.
std::pair<float, float> BarStartAndLength(float viewLength, float innerLength, float fraction)
{
    // The bar is to the view as the view is to the content: a view of 200 onto 800 gives a bar of
    // 50, which at fraction 0.5 starts at 75. The minimum keeps it visible for very long content,
    // and the outer limit keeps it within a tiny view.
    const float length = std::min(viewLength, std::max(kShortestBar, viewLength * viewLength / innerLength));
    return {(viewLength - length) * std::clamp(fraction, 0.0f, 1.0f), length};
}

} // namespace

ScrollView::ScrollView(Size size) : Layout(size)
{
    SetClippingEnabled(true);
    SetTouchEnabled(true);
    // The Layout constructor cannot reach this class's SetContentSize, as virtual calls there stop
    // at Layout, so the inner node gets its first size here.
    m_inner.SetContentSize(size);
    m_inner.SetCascadeColor(true);
    m_inner.SetCascadeOpacity(true);
    AttachChild(&m_inner);
}

// ---- Size and position

void ScrollView::SetInnerSize(Size size)
{
    // An unchanged size does nothing, so a layout repeated at each draw leaves the position alone.
    if (std::exchange(m_wantedInnerSize, size) != size)
        ResizeInner(GetContentSize().height);
}

Size ScrollView::GetInnerSize()
{
    DoLayout();
    return m_inner.GetContentSize();
}

void ScrollView::SetContentSize(Size size)
{
    // Read before the change, since the scrolled distance is measured from the old top edge.
    const float formerHeight = GetContentSize().height;
    Layout::SetContentSize(size);
    ResizeInner(formerHeight);
}

void ScrollView::ResizeInner(float formerViewHeight)
{
    const Size view = GetContentSize();
    // How far the content's top lies above the view's. With a view of 100, content of 300 and y at
    // -150, it is 50; if the content grows to 400, y becomes -300 + 50 = -250 and the top is still
    // 50 above. The position is set without MoveInner, so resizing does not call the scroll
    // callback.
    const float scrolledFromTop = m_inner.GetBoundingBox().MaxY() - formerViewHeight;
    m_inner.SetContentSize(
        {std::max(m_wantedInnerSize.width, view.width), std::max(m_wantedInnerSize.height, view.height)});
    m_inner.SetPosition(ClampToTravel({m_inner.GetPosition().x, GetTravel().y + scrolledFromTop}));
}

void ScrollView::SetInnerPosition(Vec2 position)
{
    DoLayout();
    // Ends any coasting, which would otherwise carry the content away from the new place.
    m_velocity = {};
    MoveInner(ClampToTravel(position));
}

Vec2 ScrollView::GetInnerPosition()
{
    DoLayout();
    return m_inner.GetPosition();
}

void ScrollView::JumpToPercentVertical(float percent)
{
    // Must come before GetTravel, because it runs the layout that the travel depends on. With a
    // travel from -200 to 0, 25 percent gives y = -150.
    const Vec2 position = GetInnerPosition();
    SetInnerPosition({position.x, GetTravel().y * (1 - percent / 100)});
}

void ScrollView::JumpToPercentHorizontal(float percent)
{
    const Vec2 position = GetInnerPosition();
    SetInnerPosition({GetTravel().x * percent / 100, position.y});
}

float ScrollView::GetPercentVertical()
{
    // Clamped, so content pulled past an end still reads as 0 or 100.
    const float y = ClampToTravel(GetInnerPosition()).y;
    const Rect travel = GetTravel();
    return travel.height > 0 ? 100 * (y - travel.y) / travel.height : 0;
}

float ScrollView::GetPercentHorizontal()
{
    const float x = ClampToTravel(GetInnerPosition()).x;
    const Rect travel = GetTravel();
    return travel.width > 0 ? 100 * -x / travel.width : 0;
}

Rect ScrollView::GetTravel() const
{
    const Size view = GetContentSize();
    const Size inner = m_inner.GetContentSize();
    // A view of 100 onto content of 300 leaves 200 to spare, so the position runs from -200 to 0.
    // Content no larger than the view leaves a single position, 0.
    const Size spare(std::max(0.0f, inner.width - view.width), std::max(0.0f, inner.height - view.height));
    return {{-spare.width, -spare.height}, spare};
}

Vec2 ScrollView::ClampToTravel(Vec2 position) const
{
    const Rect travel = GetTravel();
    return {std::clamp(position.x, travel.x, 0.0f), std::clamp(position.y, travel.y, 0.0f)};
}

Vec2 ScrollView::AlongDirection(Vec2 offset) const
{
    // With ScrollDirection::None both parts are 0, so no movement ever passes the drag threshold.
    const bool both = m_direction == ScrollDirection::Both;
    return {both || m_direction == ScrollDirection::Horizontal ? offset.x : 0,
            both || m_direction == ScrollDirection::Vertical ? offset.y : 0};
}

void ScrollView::MoveInner(Vec2 position)
{
    if (position == m_inner.GetPosition())
        return;
    m_inner.SetPosition(position);
    // The callback is called through a copy, so it may replace itself while it runs. Drag, Animate
    // and SetInnerPosition all move the content as their last step.
    if (const auto onScroll = m_onScroll)
        onScroll();
}

// ---- Dragging

void ScrollView::OnTouch(TouchPhase phase, const Touch& touch)
{
    FollowFinger(phase, *this, touch);
}

void ScrollView::OnDescendantTouch(TouchPhase phase, Widget& source, const Touch& touch)
{
    if (IsTouchEnabled())
        FollowFinger(phase, source, touch);
}

// One touch may arrive several times: from each widget inside that does not swallow it, and from the view itself.
void ScrollView::FollowFinger(TouchPhase phase, Widget& source, const Touch& touch)
{
    // A second finger is ignored while the first is still down. A remembered finger that is no
    // longer down does not block a new touch.
    const bool busy = m_finger && m_finger != touch.id && Input::Get().IsFingerDown(*m_finger);
    if (phase == TouchPhase::Began && !busy) {
        // Landing stops any coasting. Repeated deliveries do no harm: a second Began sets the same
        // values again, a second Moved finds no distance left, and after the first end the finger
        // no longer matches.
        m_finger = touch.id;
        m_fingerLocation = touch.location;
        m_dragging = false;
        m_velocity = m_draggedThisFrame = {};
        Schedule(kMotionTimer, 0, [this](float seconds) { Animate(seconds); });
    } else if (m_finger == touch.id && phase == TouchPhase::Moved) {
        Drag(source, touch);
    } else if (m_finger == touch.id) {
        m_finger.reset();
        m_dragging = false;
    }
}

void ScrollView::Drag(Widget& source, const Touch& touch)
{
    // Once set, it stays set until the touch ends, even if the finger returns to its start.
    m_dragging |= AlongDirection(touch.location - touch.start).Length() > kDragThreshold;
    if (!m_dragging)
        return;
    // Needed at each move, not just the first: HandleTouch highlights the widget again on each
    // Moved that is on target. Without the highlight its release counts as Cancelled and makes no
    // click.
    source.SetHighlighted(false);

    // Measured in the view's own space, so the content keeps to the finger when the view is
    // scaled. The stored location stays at the landing point until the drag begins, so the first
    // offset includes the way to the threshold.
    const Vec2 offset = AlongDirection(ToNodeSpace(touch.location) - ToNodeSpace(m_fingerLocation));
    m_fingerLocation = touch.location;
    m_draggedThisFrame += offset;

    // Resistance depends on where the content is before the move. From the end at 0, a first
    // offset of 10 goes to 10 in full, and a second goes only to 15.
    const Vec2 position = m_inner.GetPosition();
    if (!m_bounce)
        MoveInner(ClampToTravel(position + offset));
    else
        MoveInner(position + offset * (position == ClampToTravel(position) ? 1 : kOverscrollResistance));
}

void ScrollView::Animate(float seconds)
{
    // The widget that passed the touch on may have been removed before the finger was lifted.
    if (m_finger && !Input::Get().IsFingerDown(*m_finger)) {
        m_finger.reset();
        m_dragging = false;
    }
    if (m_finger) {
        if (seconds > 0 && m_inertia) {
            // Blends the newest speed with the older one. At 0.02 seconds the old speed keeps
            // exp(-0.5), about 61 percent. A finger that holds still feeds in zeros, so a release
            // after a pause hardly coasts.
            const Vec2 latest = std::exchange(m_draggedThisFrame, {}) / seconds;
            m_velocity = latest + (m_velocity - latest) * std::exp(-kVelocityMemory * seconds);
        }
        return;
    }

    Vec2 position = m_inner.GetPosition() + m_velocity * seconds;
    const Vec2 inside = ClampToTravel(position);
    const Vec2 overshoot = position - inside;
    // Over 0.05 seconds the speed keeps about 82 percent inside the travel and 25 percent past an
    // end, while an overshoot of 10 shrinks to about 5. Without bounce the overshoot is dropped at
    // once.
    m_velocity = m_velocity * std::exp(-(overshoot == Vec2{} ? kFriction : 2 * kSpringRate) * seconds);
    position = m_bounce ? inside + overshoot * std::exp(-kSpringRate * seconds) : inside;
    // Both conditions are needed: slow content past an end still has to spring back. Stopping the
    // timer also hides an auto-hiding bar.
    if (m_velocity.Length() < kRestSpeed && position.DistanceTo(inside) < kRestDistance) {
        position = inside;
        Unschedule(kMotionTimer);
    }
    MoveInner(position);
}

// ---- Drawing

void ScrollView::DrawSubtree(Renderer& renderer, const Affine& nodeToWorld)
{
    // The bars come after the content and its clip, so they lie on top of both.
    Layout::DrawSubtree(renderer, nodeToWorld);
    if (m_barEnabled && (!m_barAutoHide || IsScheduled(kMotionTimer)))
        DrawScrollBars(renderer, nodeToWorld);
}

void ScrollView::DrawScrollBars(Renderer& renderer, const Affine& nodeToWorld) const
{
    const Size view = GetContentSize();
    const Size inner = m_inner.GetContentSize();
    const Vec2 position = m_inner.GetPosition();
    // An axis that does not scroll gets 0 here and so no bar; the checks below also keep the
    // divisions from a zero travel.
    const Vec2 travel = AlongDirection({GetTravel().width, GetTravel().height});
    const auto drawBar = [&](const Rect& bar) {
        renderer.DrawQuad(MakeQuad(bar, m_barColor * GetDisplayedColor()), nodeToWorld, nullptr);
    };

    if (travel.y > 0) {
        // At the top y is -travel, giving fraction 1 and a bar at the view's high end; at the
        // bottom it is 0.
        const auto [start, length] = BarStartAndLength(view.height, inner.height, -position.y / travel.y);
        drawBar({view.width - kBarInset - m_barWidth, start, m_barWidth, length});
    }
    if (travel.x > 0) {
        const auto [start, length] = BarStartAndLength(view.width, inner.width, -position.x / travel.x);
        drawBar({start, kBarInset, length, m_barWidth});
    }
}

} // namespace host
