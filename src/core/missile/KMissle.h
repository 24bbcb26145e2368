/// The visible body of a skill: a fire ball, an arrow, a burning patch. It waits out its start delay, flies and
/// vanishes, and keeps its slot until its last effect has played. A hit only starts effects and event skills; damage
/// comes from the server. Times are ticks. Engine thread.
#pragma once

#include "base/container/KList.h"
#include "base/container/LateArray.h"
#include "core/missile/KMissleRes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class KNpc;
class KSkill;
class KTabFile;

/// Slot 0 of either array is never used.
inline constexpr int MAX_MISSLE = 1000;
inline constexpr int MAX_MISSLESTYLE = 700;

constexpr bool IsMissleSlot(int nIdx)
{
    return nIdx > 0 && nIdx < MAX_MISSLE;
}

/// Cuts a time or a length that was worked out from table values, so that a few of them can be added safely.
constexpr int BoundMissleValue(int64_t nValue)
{
    return static_cast<int>(std::clamp<int64_t>(nValue, -(1 << 28), 1 << 28));
}

enum eMissleMoveKind : int {
    MISSLE_MMK_Stand,
    MISSLE_MMK_Line,
    MISSLE_MMK_Random,
    MISSLE_MMK_Circle, ///< around its launcher
    MISSLE_MMK_Helix,
    MISSLE_MMK_Follow, ///< steers toward its target
    MISSLE_MMK_Motion,
    MISSLE_MMK_Parabola,
    MISSLE_MMK_SingleLine,
    MISSLE_MMK_FollowTarget = 20, ///< sits on its target
    MISSLE_MMK_RollBack = 100,    ///< turns round halfway
    MISSLE_MMK_Toss,
};

/// Missiles of a template that another missile ends when it comes near them.
struct MISSLE_CANDETONATE {
    int16_t nMissleId = 0;
    int16_t nDistance = 0;
    bool bEnemy = false; ///< those of enemies, and not the launcher's own
};

struct KLightInfo {
    KRPosition3 oPosition;
    uint32_t dwColor;
    int nRadius;
};

struct TMissleForShow {
    int nPX = 0; ///< the world point, unless an NPC is given
    int nPY = 0;
    int nNpcIndex = 0;
    int nLauncherIndex = 0;
};

/// What a missile takes from its template, before the skill's level has its say.
struct MissleSettings {
    std::string m_szMissleName;
    eMissleMoveKind m_eMoveKind = MISSLE_MMK_Stand;
    int m_nLifeTime = 0; ///< the age at which it ends; a cast adds the start delay
    int m_nSpeed = 0;    ///< pixels a tick
    int m_nHeight = 0;   ///< this and the next two in 1/1024 pixel
    int m_nHeightSpeed = 0;
    int m_nZAcceleration = 0;
    int m_nAngle = 0;  ///< of a circle or a helix, in 64 steps
    int m_nParam1 = 0; ///< unless 0, that angle counts up
    int m_nParam2 = 0; ///< when 0, a helix stays with its launcher
    int m_nCollideRange = 0;
    int m_nDamageRange = 0;
    bool m_bCollideVanish = false;
    bool m_bAutoExplode = false; ///< a last hit test when it ends or lands
    bool m_bMultiShow = false;   ///< takes either set of looks, at random
    bool m_bFollowNpcWhenCollid = true;
    uint8_t m_btRedLum = 255;
    uint8_t m_btGreenLum = 255;
    uint8_t m_btBlueLum = 255;
    uint16_t m_usLightRadius = 50;
};

/// The values of one flight. Every missile begins with these defaults.
struct MissleFlight {
    // From the skill
    int m_MissleID = 0; ///< the template
    int m_nSkillId = 0;
    int m_nLevel = 0;
    int m_eRelation = 0; ///< NPC_RELATION bits of those it can hit
    bool m_bClientSend = false;
    bool m_bFlyEvent = false;
    bool m_bCollideEvent = false;
    bool m_bVanishedEvent = false;
    int m_nFlyEventTime = 0;
    int16_t m_shMissRate = 0; ///< percent
    int16_t m_shHitcount = 0; ///< the most NPCs that one test hits; 0 is any number
    int16_t m_shFirstTime2Radius = 0;
    uint8_t m_nCandetonateCount = 0;
    std::array<MISSLE_CANDETONATE, 3> m_Candetonate{};

    // From the cast. An NPC is known by its slot and by the id that the slot had.
    int m_nLauncher = 0;
    uint32_t m_dwLauncherId = 0;
    int m_nFollowNpcIdx = 0;
    uint32_t m_dwFollowNpcID = 0;
    int m_nParentMissleIndex = 0;
    bool m_nKnockBack = false; ///< narrows its hit ranges
    int m_nStartLifeTime = 0;
    int m_nDir = 0;
    int m_nDirIndex = 0; ///< the direction of its effects
    int m_nXFactor = 0;  ///< the unit vector of its flight, times 1024
    int m_nYFactor = 0;

    eMissleStatus m_eMissleStatus = MS_DoWait;
    int m_nCurrentLife = 0;
    int m_nTurnTime = 0; ///< the age at which it rolls back
    bool m_bTurned = false;
};

class KMissle : public MissleSettings, public MissleFlight {
public:
    KMissle() = default;
    KMissle(const KMissle&) = delete;
    KMissle& operator=(const KMissle&) = delete;

    // ---- Settings (KMissle.cpp)

    void GetInfoFromTabFile(const KTabFile& table, int nRow);
    /// Begins a flight with the settings and the looks of a template. The position stays.
    void CopyTemplate(const KMissle& source);
    /// Takes it out of the scene and marks the slot as free.
    void Release();

    // ---- Life cycle (KMissleLife.cpp)

    /// One tick; false when it did not age.
    bool Activate();
    void DoWait();
    void DoVanish();
    void DoCollision();
    /// Plays the status's sound and, when it has one, its animation. An NPC has at most one effect of a missile.
    bool CreateSpecialEffect(eMissleStatus eStatus, tagPOINT point, int nPZ, int nNpcIndex = 0);
    void Paint(bool bSameMode);
    KLightInfo GetLightInfo() const;
    /// World pixels.
    tagPOINT GetMpsPos() const;
    /// Null once it has left the missile's world.
    const KNpc* GetLauncher() const;
    /// A missile that only plays an animation; `format` is "frames,directions,interval".
    static bool CreateMissleForShow(std::string_view movie, std::string_view format, std::string_view sound,
                                    const TMissleForShow& show);

    // ---- Flight (KMissleFlight.cpp)

    void OnFly();
    /// Turns its flight to one of the 64 directions.
    void AimAlong(int nDir);
    /// Moves by at most a cell on each axis, in 1/1024 pixel. False when it cannot.
    bool CheckBeyondRegion(int nDOffsetX, int nDOffsetY);

    // ---- Hit test (KMissleHit.cpp)

    /// Answers the number of NPCs hit.
    int ProcessCollision();

    /// Links it into its region's list.
    KIndexNode m_Node;
    int m_nMissleId = -1; ///< its own slot, or -1 while that is free; a template's id

    // Position: a slot of the sub-world's window, a cell of that region, and 1/1024 pixels inside the cell
    int m_nSubWorldId = 0;
    int m_nRegionId = -1;
    int m_nCurrentMapX = 0;
    int m_nCurrentMapY = 0;
    int m_nXOffset = 0;
    int m_nYOffset = 0;
    int m_nCurrentMapZ = 0; ///< pixels

    KMissleRes m_MissleRes;
    unsigned long m_SceneID = 0;

private:
    struct HitRanges {
        int nDamage;
        int nCollide;
    };

    // KMissleLife.cpp
    const KSkill* GetSkill() const;
    int GetFlightAge() const { return m_nCurrentLife - m_nStartLifeTime; }
    void DropLostTarget();
    void StartFlight();
    bool IsFlyEventDue() const;
    void PlaceInScene();
    void VanishWithEffect();

    // KMissleFlight.cpp
    bool IsStoppedByBarrier() const;
    void RiseOrFall();
    /// Answers the step, in 1/1024 pixel; some kinds move the missile themselves.
    tagPOINT Steer();
    tagPOINT StepAhead();
    void SteerToTarget();
    void RollBackWhenDue();
    void CircleLauncher();
    tagPOINT StepOfHelix();
    tagPOINT TurnAngle(int64_t nRadius);
    void PutOnNpc(const KNpc& npc);
    void MoveToCell(int nRegion, int nMapX, int nMapY);

    // KMissleHit.cpp
    HitRanges GetHitRanges() const;
    void DetonateOthers();
    bool CanDetonate(const KMissle& other) const;
};

/// The templates, by their id.
extern KMissle g_MisslesLib[MAX_MISSLESTYLE];
extern LateArray<KMissle, MAX_MISSLE> Missle;
