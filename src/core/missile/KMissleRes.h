/// The appearance of one missile: a look for each status, and the effects that it has started. Only the fly look is
/// drawn as the missile's body; the others are shown through effects. Engine thread.
#pragma once

#include "core/missile/KSkillSpecial.h"

#include <array>
#include <vector>

class KMissleRes {
public:
    /// Drops the effects and what belongs to one flight; the looks stay.
    void Clear();
    void LoadResource(eMissleStatus eStatus, std::string_view image, std::string_view sound);

    /// `nAllFrame` is the length of the flight and `nCurLifeFrame` its age. With `bSameMode` every missile has one
    /// plain body.
    void Draw(eMissleStatus eStatus, const KRPosition3& position, int nDir, int nAllFrame, int nCurLifeFrame,
              bool bSameMode);
    /// Drops the effects that are over.
    void ActiveSpecialNode();
    /// Unless that sound is still playing.
    void PlaySound(eMissleStatus eStatus, tagPOINT point) const;

    /// A template has a second set of looks after the first.
    std::array<TMissleRes, 2 * MS_Count> m_MissleRes;
    /// Oldest first. Its storage is kept for the slot's next missile.
    std::vector<KSkillSpecial> m_SkillSpecialList;
    bool m_bHaveEnd = false;
    bool m_bLoopAnim = false; ///< else the fly animation is stretched over the flight
    bool m_bSubLoop = false;  ///< a looping animation runs into this range of frames and repeats only that
    int m_nSubStart = 0;
    int m_nSubStop = 0;
    uint16_t m_wMissleID = 0; ///< the template

private:
    void DrawBody(const TMissleRes& look, const KRPosition3& position, int nDir, int nAllFrame, int nCurLifeFrame);
    /// Within one direction; -1 when there is none to show.
    int GetBodyFrame(int nFramesPerDir, int nInterval, int nAllFrame, int nCurLifeFrame) const;

    std::array<KMisslePicture, MS_Count> m_Pictures;
};

/// Plays a sound of a skill, the softer the farther it is from the middle of the view. Without `bRetrigger` a sound
/// that is still playing is left alone.
void g_PlaySkillSound(std::string_view file, tagPOINT point, bool bRetrigger);
