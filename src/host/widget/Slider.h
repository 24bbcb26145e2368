// A horizontal slider over its content size. A touch on the track or the ball moves the ball there. Engine thread only.
#pragma once

#include "host/scene/Sprite.h"
#include "host/widget/Widget.h"

namespace host {

enum class SliderEvent { BallDown, PercentChanged, BallUp, BallCancelled };

class Slider : public Widget {
public:
    explicit Slider(Texture* ball = nullptr, Texture* track = nullptr);

    /// Only touches report; SetPercent does not.
    void SetSliderCallback(std::function<void(SliderEvent)> callback) { m_onSlide = std::move(callback); }
    /// Clamped to 0..100.
    void SetPercent(int percent);
    int GetPercent() const { return m_percent; }
    Sprite& GetBall() { return m_ball; }
    /// Stretched over the content size.
    Sprite& GetTrack() { return m_track; }

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;
    bool HitTest(Vec2 worldPoint) const override;
    void OnTouch(TouchPhase phase, const Touch& touch) override;

private:
    Vec2 GetBallPosition() const;
    /// False when the callback has destroyed the slider.
    bool Report(SliderEvent event);

    std::function<void(SliderEvent)> m_onSlide;
    Sprite m_ball;
    Sprite m_track;
    int m_percent = 0;
};

} // namespace host
