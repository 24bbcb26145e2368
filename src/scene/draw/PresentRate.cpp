#include "scene/draw/PresentRate.h"

#include <utility>

namespace {

/// A longer gap is a pause, not a slow frame.
constexpr double kLongestFrame = 0.25;
constexpr float kNewestWeight = 0.25f;
/// A smoothed rate this low is no measurement, and the next one replaces it.
constexpr float kNoRateYet = 0.5f;

} // namespace

void PresentRate::CountFrame(double now)
{
    const double gap = now - std::exchange(m_lastFrame, now).value_or(now);
    if (gap <= 0 || gap > kLongestFrame)
        return;
    m_seconds += gap;
    ++m_nFrames;
    if (m_seconds < 1)
        return;

    const auto rate = static_cast<float>(m_nFrames / m_seconds);
    m_fSmoothRate = m_fSmoothRate <= kNoRateYet ? rate : (1 - kNewestWeight) * m_fSmoothRate + kNewestWeight * rate;
    m_seconds = 0;
    m_nFrames = 0;
}
