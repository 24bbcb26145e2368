/// Measures how many frames are shown in a second.
#pragma once

#include <optional>

class PresentRate {
public:
    /// Call it once for each frame drawn, with the steady time in seconds.
    void CountFrame(double now);
    /// Smoothed over the last few seconds; 0 until one has been measured.
    float GetAverage() const { return m_fSmoothRate; }

private:
    std::optional<double> m_lastFrame;
    double m_seconds = 0;
    int m_nFrames = 0;
    float m_fSmoothRate = 0;
};
