/*
 * Does the geometry of a knob dragged round a centre and wires its touch handlers to a listener.
 * Angles and the limit on the drag are both measured from m_CenterPoint.
 */
#include "ui/hud/KJoystick.h"

#include <numbers>

float KJoystick::getRad(host::Vec2 from, host::Vec2 to)
{
    const double angle = std::atan2(double{to.y} - from.y, double{to.x} - from.x);
    // atan2 answers from -pi to pi; straight down, -pi/2, becomes 3/2 pi.
    return static_cast<float>(angle < 0 ? angle + 2 * std::numbers::pi : angle);
}

float KJoystick::getAngleSigned() const
{
    return static_cast<float>(getRad(m_CenterPoint, m_CurrentPoint) * 180.0 / std::numbers::pi);
}

host::Vec2 KJoystick::clampStickLocal(host::Vec2 point) const
{
    const host::Vec2 offset = point - m_CenterPoint;
    // With the centre at (100, 100) and radius 50, (200, 100) becomes (150, 100).
    return offset.Length() > m_Radius ? m_CenterPoint + offset.Normalized() * m_Radius : point;
}

void KJoystick::BindTouches(host::TouchListener& listener)
{
    listener.SetSwallow(true);
    // The callbacks hold a bare this, so the listener must be removed before the stick dies.
    listener.onBegan = std::bind_front(&KJoystick::onTouchBegan, this);
    listener.onMoved = std::bind_front(&KJoystick::onTouchMoved, this);
    listener.onEnded = std::bind_front(&KJoystick::onTouchEnded, this);
    listener.onCancelled = std::bind_front(&KJoystick::onTouchCancelled, this);
}
