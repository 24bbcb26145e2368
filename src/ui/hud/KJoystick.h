// What the move stick and the skill sticks share: a knob that one finger drags round a centre. Engine thread only.
#pragma once

#include "host/input/Touch.h"
#include "host/scene/Node.h"

class KJoystick : public host::Node {
public:
    /// The direction from one point to another, anticlockwise from the x axis, from 0 up to 2 pi.
    static float getRad(host::Vec2 from, host::Vec2 to);
    /// The same for the knob, in degrees.
    float getAngleSigned() const;
    /// The unit vector from the knob back to the centre.
    host::Vec2 getDirection() const { return (-GetDeflection()).Normalized(); }
    float getVelocity() const { return GetDeflection().Length(); }
    /// The nearest point that the knob can reach.
    host::Vec2 clampStickLocal(host::Vec2 point) const;

protected:
    static constexpr int kNoTouch = -1;

    explicit KJoystick(float radius) : m_Radius(radius) {}

    virtual bool onTouchBegan(const host::Touch& touch) = 0;
    virtual void onTouchMoved(const host::Touch& touch) = 0;
    virtual void onTouchEnded(const host::Touch& touch) = 0;
    virtual void onTouchCancelled(const host::Touch& touch) { onTouchEnded(touch); }
    /// Has the listener swallow what it claims, and call the four above.
    void BindTouches(host::TouchListener& listener);

    host::Vec2 GetDeflection() const { return m_CurrentPoint - m_CenterPoint; }

    // Both points are in the space of the stick's touch area.
    host::Vec2 m_CenterPoint;
    host::Vec2 m_CurrentPoint;
    const float m_Radius;
    int m_currentTouchID = kNoTouch;
};
