/// The looks of missiles, and the effect that plays one of them once, at a point or on an NPC. Engine thread.
#pragma once

#include "scene/draw/RepresentUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum eMissleStatus : int { MS_DoWait, MS_DoFly, MS_DoVanish, MS_DoCollision, MS_Count };

/// The animation and the sound of one status.
struct TMissleRes {
    std::string AnimFileName;
    std::string SndFileName;
    int nTotalFrame = 0; ///< of all directions together
    int nDir = 0;
    int nInterval = 0; ///< ticks for each frame
    bool bSFX = false; ///< a 3-D effect and not a sprite
    int nRotX = 0;     ///< degrees
    int nScaleP = 100; ///< percent
    int nBlur = 0;

    /// Reads "frames,directions,interval" and, for a 3-D effect, ",rotation,scale,blur".
    void ReadInfo(std::string_view info, int nDefaultFrames);
    /// The animation's direction that is nearest to one of 64; -1 when the look's numbers leave nothing to draw.
    int GetImageDir(int nDir64) const;
};

/// Hands the frames of one look to the scene, and keeps what the scene has learnt about a 3-D effect.
class KMisslePicture {
public:
    /// The next drawing takes its look's file afresh.
    void Clear();
    static uint32_t NameId(eMissleStatus eStatus, uint16_t wTemplate) { return uint32_t(eStatus) << 16 | wTemplate; }
    static void DrawSprite(const TMissleRes& look, const KRPosition3& position, int nFrame, uint32_t uNameId,
                           RUIMAGE_RENDER_STYLE eStyle);
    void DrawMesh(const TMissleRes& look, const KRPosition3& position, int nImageDir, float fProgress,
                  uint32_t uNameId);

private:
    /// Made on first use, as few looks are 3-D.
    std::unique_ptr<TESKMeshInfo> m_sfxImage;
};

class KSkillSpecial {
public:
    /// `look` and `picture` are those of m_eStatus, and `nCurLifeFrame` the game loop's count.
    void Draw(const TMissleRes& look, KMisslePicture& picture, uint32_t nCurLifeFrame);

    int m_nPX = 0;
    int m_nPY = 0;
    int m_nPZ = 0;
    int m_nCurDir = 0;
    int m_nNpcIndex = 0;      ///< the NPC that it follows, or 0
    uint32_t m_dwMatchID = 0; ///< that NPC's id when the effect began
    uint32_t m_nBeginTime = 0;
    uint32_t m_nEndTime = 0;
    eMissleStatus m_eStatus = MS_DoWait;
    uint16_t m_MsSpecialID = 0; ///< the missile template

private:
    /// Takes the NPC's point while it is there, and answers the height to draw at.
    int FollowNpc();
};
