/*
 * Turns the finger's horizontal place into a whole percentage and draws the track and ball from
 * it. The two sprites are not children, so the slider draws them and tests touches on the ball
 * itself. Callbacks go through Report, which tells the caller whether the slider still exists.
 */
#include "host/widget/Slider.h"

#include <algorithm>

namespace host {

Slider::Slider(Texture* ball, Texture* track) : m_ball(ball), m_track(track)
{
    m_track.SetAnchor({});
    SetContentSize(m_track.GetContentSize());
    SetTouchEnabled(true);
    // Sliding must not scroll a view around the slider.
    SetPropagateTouches(false);
}

void Slider::SetPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
}

Vec2 Slider::GetBallPosition() const
{
    // A width of 200 at 25 percent puts the ball at x = 50, halfway up.
    const Size size = GetContentSize();
    return {size.width * static_cast<float>(m_percent) / 100, size.height / 2};
}

void Slider::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    m_track.SetContentSize(GetContentSize());
    DrawPart(m_track, renderer, nodeToWorld);
    DrawPart(m_ball, renderer, nodeToWorld * Affine::Translation(GetBallPosition()));
}

bool Slider::HitTest(Vec2 worldPoint) const
{
    // At 0 and 100 percent part of the ball may hang over the track's end, and touches there count
    // too. The ball has no parent, so the point is first made relative to the ball's place.
    return Widget::HitTest(worldPoint) || m_ball.ContainsWorldPoint(ToNodeSpace(worldPoint) - GetBallPosition());
}

void Slider::OnTouch(TouchPhase phase, const Touch& touch)
{
    // The release does not move the ball; the last Began or Moved has set the percentage.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        Report(phase == TouchPhase::Ended ? SliderEvent::BallUp : SliderEvent::BallCancelled);
        return;
    }

    // The percentage is set before BallDown is reported, so that callback already reads the new
    // value. With a width of 200, x = 33.2 gives 16.6 and rounds to 17; a zero width leaves it
    // unchanged.
    const int before = m_percent;
    if (const float width = GetContentSize().width; width > 0)
        m_percent = static_cast<int>(std::lround(std::clamp(ToNodeSpace(touch.location).x / width, 0.0f, 1.0f) * 100));
    const bool changed = m_percent != before;
    if (phase == TouchPhase::Began && !Report(SliderEvent::BallDown))
        return;
    if (changed)
        Report(SliderEvent::PercentChanged);
}

bool Slider::Report(SliderEvent event)
{
    const WeakPtr<Slider> self(this);
    // Calls a copy, so the callback may replace itself or destroy the slider that stores it.
    if (const auto onSlide = m_onSlide)
        onSlide(event);
    return static_cast<bool>(self);
}

} // namespace host
