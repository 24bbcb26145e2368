// Shows a part of a sprite, stretched over the bar's content size. Anchored at its centre. Engine thread only.
#pragma once

#include "host/scene/Sprite.h"

namespace host {

class ProgressBar : public Node {
public:
    /// Starts at 0 per cent, with the sprite's content size, growing from left to right.
    explicit ProgressBar(Sprite* sprite = nullptr);

    void SetSprite(Sprite* sprite);
    Sprite* GetSprite() const { return m_sprite; }
    /// Clamped to 0..100.
    void SetPercent(float percent);
    float GetPercent() const { return m_percent; }
    /// The point, as a fraction of the size, from which the bar grows.
    void SetMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    /// For each axis, 1 when the bar grows along it and 0 when it is always whole.
    void SetChangeRate(Vec2 rate) { m_changeRate = rate; }

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    RefPtr<Sprite> m_sprite;
    float m_percent = 0;
    Vec2 m_midpoint{0, 0.5f};
    Vec2 m_changeRate{1, 0};
};

} // namespace host
