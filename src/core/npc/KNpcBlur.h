/// The fading copies behind a moving body: up to seven steps, each a copy of its part sprites. Engine thread.
#pragma once

#include "core/npc/CSortTable.h"
#include "scene/draw/RepresentUnit.h"

#include <memory>

class KSprControl;

class KNpcBlur {
public:
    static constexpr int kSteps = 7;

    /// Empties the trail and takes it out of the scene.
    void Init(int nNpcIdx);
    /// Out of the scene.
    void Remove();

    /// Whether a step is due to be recorded.
    bool NowGetBlur() const { return m_dwTimer == 0; }
    bool IsActive() const { return m_bActive; }

    // Recording: each of these works on the current step.
    void SetFirstNo() { m_nCurNo = 0; }
    void SetNextNo() { m_nCurNo = (m_nCurNo + 1) % kSteps; }
    void ClearCurNo();
    void SetFile(int nNo, const KSprControl& sprite, KRPosition3 position);
    /// With `bInScene` the step gets an object of its own in the scene. That waits for the next tick, because steps are
    /// recorded while the scene is being painted.
    void SetMapPos(KRPosition3 position, bool bInScene);
    /// Into the first record without a file, if there is one.
    void AddBlurVideo(const KRUImage& image);

    /// One tick of fading.
    void ChangeAlpha();
    void Draw(int nIdx) const;

private:
    struct Step {
        KRPosition3 position{};
        bool bToBePlaced = false;
        unsigned long sceneId = 0;
        std::array<KRUImage, MAX_PART> images{};
    };
    using Steps = std::array<Step, kSteps>;

    Steps& GetSteps();
    void PlaceSteps();

    /// Made on first use, as few creatures ever leave a trail.
    std::unique_ptr<Steps> m_pSteps;
    int m_nNpcIdx = 0;
    int m_nCurNo = 0;
    int m_dwTimer = 0; ///< ticks since the last fading
    bool m_bActive = false;
};
