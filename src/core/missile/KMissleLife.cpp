/*
 * Runs the life of a missile from its start delay through flight to the end of its last effect.
 * Activate is the tick: it drops finished effects, checks launcher and target, switches the status
 * when an age is reached, flies, and places the missile in the scene. The end has two stages:
 * DoVanish sets the end mark, and a later tick asks the world to delete the missile once its
 * effect list is empty. CreateSpecialEffect fills that list and so decides how long the slot is
 * kept. Skill events are cast along the way, if the skill level can be found.
 */
#include "core/missile/KMissleSet.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameDataDef.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "scene/place/KScenePlaceC.h"

namespace {

/// An effect at a point lies this many pixels up the map.
constexpr int kEffectLift = 5;
constexpr int kDefaultShowFrames = 10;

/// Null unless the slot still holds the NPC with that id, in that world.
const KNpc* FindNpc(int nIdx, uint32_t dwID, int nSubWorld)
{
    // A slot may hold another NPC by now, so the slot number alone proves nothing; the id must
    // match too.
    if (!IsNpcSlot(nIdx))
        return nullptr;
    const KNpc& npc = Npc[nIdx];
    return npc.m_dwID == dwID && npc.IsInWorld() && npc.m_SubWorldIndex == nSubWorld ? &npc : nullptr;
}

} // namespace

const KNpc* KMissle::GetLauncher() const
{
    return FindNpc(m_nLauncher, m_dwLauncherId, m_nSubWorldId);
}

// May be null, so callers test it before they cast an event.
const KSkill* KMissle::GetSkill() const
{
    return g_SkillManager.GetOrdinSkill(m_nSkillId, m_nLevel);
}

tagPOINT KMissle::GetMpsPos() const
{
    return SubWorld.Map2Mps(m_nRegionId, m_nCurrentMapX, m_nCurrentMapY, m_nXOffset, m_nYOffset);
}

bool KMissle::Activate()
{
    if (m_nMissleId <= 0 || m_nLauncher <= 0)
        return false;
    // The slot is given back by message and not here, so it stays taken until the world handles
    // that.
    if (m_MissleRes.m_bHaveEnd && m_MissleRes.m_SkillSpecialList.empty()) {
        SubWorld.m_WorldMessage.Send(GWM_MISSLE_DEL, m_nMissleId);
        return false;
    }
    // This comes before the returns below, so effects run out even when the missile has no region
    // or launcher.
    m_MissleRes.ActiveSpecialNode();
    if (m_nRegionId < 0)
        return false;
    if (!GetLauncher()) {
        DoVanish();
        return false;
    }
    DropLostTarget();

    // With a start delay of 5 and a life time of 25 it waits at ages 0 to 4, flies at 5 to 24 and
    // ends at 25.
    if (m_nCurrentLife >= m_nLifeTime && (m_eMissleStatus == MS_DoWait || m_eMissleStatus == MS_DoFly)) {
        if (m_bAutoExplode)
            ProcessCollision();
        DoVanish();
    }
    // The status test keeps a missile that has just ended, or was detonated while waiting, from
    // taking off.
    if (m_nCurrentLife == m_nStartLifeTime && m_eMissleStatus != MS_DoVanish)
        StartFlight();
    if (m_eMissleStatus == MS_DoFly) {
        OnFly();
        // A missile without a skill level has no event to cast, but it still ages, or it would never end.
        if (const KSkill* pSkill = IsFlyEventDue() ? GetSkill() : nullptr)
            pSkill->FlyEvent(*this);
    }
    // An ended missile is still placed and still ages while its effects play.
    PlaceInScene();
    ++m_nCurrentLife;
    return true;
}

void KMissle::DropLostTarget()
{
    // With the index at 0, a steering missile flies straight on.
    if (m_nFollowNpcIdx > 0 && !FindNpc(m_nFollowNpcIdx, m_dwFollowNpcID, m_nSubWorldId))
        m_nFollowNpcIdx = 0;
}

void KMissle::StartFlight()
{
    // Half of the remaining life: at age 5 with a life time of 25 it turns at age 15.
    m_nTurnTime = m_nCurrentLife + (m_nLifeTime - m_nCurrentLife) / 2;
    m_MissleRes.PlaySound(MS_DoFly, GetMpsPos());
    m_eMissleStatus = MS_DoFly;
}

bool KMissle::IsFlyEventDue() const
{
    // A time of 10 gives events at flight ages 0, 10 and 20; a time of 0 gives a single one at age
    // 0, and must not reach the division.
    return m_bFlyEvent && (m_nFlyEventTime == 0 ? GetFlightAge() : GetFlightAge() % m_nFlyEventTime) == 0;
}

void KMissle::PlaceInScene()
{
    // It gives no light while it waits, but still does after its end.
    const bool bShines = m_eMissleStatus != MS_DoWait && m_usLightRadius != 0;
    const tagPOINT point = GetMpsPos();
    g_ScenePlace.MoveObject(CGOG_MISSLE, m_nMissleId, point.x, point.y, m_nCurrentMapZ, m_SceneID,
                            IPOT_RL_OBJECT | (bShines ? IPOT_RL_LIGHT_PROP : 0));
}

void KMissle::DoWait()
{
    m_eMissleStatus = MS_DoWait;
    CreateSpecialEffect(MS_DoWait, GetMpsPos(), m_nCurrentMapZ);
}

void KMissle::DoVanish()
{
    // Several paths can end a missile in the same tick; this keeps the vanish event from being
    // cast again.
    if (m_eMissleStatus == MS_DoVanish)
        return;
    m_MissleRes.m_bHaveEnd = true;
    if (const KSkill* pSkill = m_bVanishedEvent ? GetSkill() : nullptr)
        pSkill->Vanish(*this);
    // Set after the event, so Vanish still sees the status in which the missile ended.
    m_eMissleStatus = MS_DoVanish;
}

void KMissle::VanishWithEffect()
{
    // The effect joins the list before the end mark is set, so the slot is kept until it has
    // played.
    CreateSpecialEffect(MS_DoVanish, GetMpsPos(), m_nCurrentMapZ);
    DoVanish();
}

void KMissle::DoCollision()
{
    if (const KSkill* pSkill = m_bCollideEvent ? GetSkill() : nullptr)
        pSkill->Collidsion(*this);
    if (m_bCollideVanish)
        VanishWithEffect();
    else if (m_MissleRes.m_SkillSpecialList.empty())
        CreateSpecialEffect(MS_DoCollision, GetMpsPos(), m_nCurrentMapZ);
}

bool KMissle::CreateSpecialEffect(eMissleStatus eStatus, tagPOINT point, int nPZ, int nNpcIndex)
{
    std::vector<KSkillSpecial>& effects = m_MissleRes.m_SkillSpecialList;
    const bool bOnNpc = IsNpcSlot(nNpcIndex);
    const uint32_t dwNpcID = bOnNpc ? Npc[nNpcIndex].m_dwID : 0;
    // Matched by id and not by slot. The return comes before the sound, so a missile that touches
    // the same NPC for many ticks does not repeat it.
    if (bOnNpc && std::ranges::find(effects, dwNpcID, &KSkillSpecial::m_dwMatchID) != effects.end())
        return false;

    m_MissleRes.PlaySound(eStatus, point);
    const TMissleRes& look = m_MissleRes.m_MissleRes[eStatus];
    // The sound has been played by now, so a look without an animation can still be heard.
    if (look.AnimFileName.empty())
        return false;

    // The time to play one direction: 64 frames in 16 directions at interval 2 last 8 ticks.
    // Without directions the effect ends as it begins and goes at the next clean-up.
    const int nTicks = look.nDir > 0 ? BoundMissleValue(int64_t{look.nTotalFrame} * look.nInterval / look.nDir) : 0;
    KSkillSpecial& effect = effects.emplace_back();
    effect.m_eStatus = eStatus;
    effect.m_MsSpecialID = m_MissleRes.m_wMissleID;
    effect.m_nPX = point.x;
    effect.m_nPY = point.y - kEffectLift;
    effect.m_nPZ = nPZ;
    effect.m_nCurDir = m_nDirIndex;
    effect.m_nNpcIndex = nNpcIndex;
    effect.m_dwMatchID = dwNpcID;
    effect.m_nBeginTime = static_cast<uint32_t>(g_SubWorldSet.m_nLoopRate);
    effect.m_nEndTime = effect.m_nBeginTime + static_cast<uint32_t>(std::max(nTicks, 0));
    return true;
}

void KMissle::Paint(bool bSameMode)
{
    if (m_nMissleId < 1)
        return;
    const tagPOINT point = GetMpsPos();
    // A missile with vertical acceleration is drawn along its flight vector, others by m_nDir.
    const int nDir = m_nZAcceleration != 0 ? g_GetDirIndex(0, 0, m_nXFactor, m_nYFactor) : m_nDir;
    // Life time and age are both counted from take-off, so the animation spans the flight without
    // the delay.
    m_MissleRes.Draw(m_eMissleStatus, {point.x, point.y, m_nCurrentMapZ, 0, 0}, nDir, m_nLifeTime - m_nStartLifeTime,
                     GetFlightAge(), bSameMode);
}

KLightInfo KMissle::GetLightInfo() const
{
    const tagPOINT point = GetMpsPos();
    const KRColor color{.Color_b = {m_btBlueLum, m_btGreenLum, m_btRedLum, 0xFF}};
    return {{point.x, point.y, m_nCurrentMapZ, 0, 0}, color.Color_dw, m_usLightRadius};
}

bool KMissle::CreateMissleForShow(std::string_view movie, std::string_view format, std::string_view sound,
                                  const TMissleForShow& show)
{
    const int nPlayerIdx = LocalPlayer().m_nIndex;
    // Without a launcher it would never be activated, and never give its slot back.
    if (movie.empty() || !IsNpcSlot(nPlayerIdx) || !IsNpcSlot(show.nLauncherIndex))
        return false;
    // A valid NPC takes precedence over the given point.
    const tagPOINT point = IsNpcSlot(show.nNpcIndex) ? Npc[show.nNpcIndex].GetMpsPos() : tagPOINT{show.nPX, show.nPY};
    const int nSlot = MissleSet.Add(Npc[nPlayerIdx].m_SubWorldIndex, point.x, point.y);
    if (!IsMissleSlot(nSlot))
        return false;

    KMissle& missle = Missle[nSlot];
    // An empty template clears what the slot held. It resets launcher, direction and age as well,
    // so it must come before those are set.
    missle.CopyTemplate(KMissle());
    missle.m_nLauncher = show.nLauncherIndex;
    missle.m_dwLauncherId = Npc[show.nLauncherIndex].m_dwID;
    missle.m_nDir = missle.m_nDirIndex = Npc[nPlayerIdx].m_Dir;
    // Past its start, so that it never flies.
    missle.m_nCurrentLife = 1;

    missle.m_MissleRes.LoadResource(MS_DoWait, movie, sound);
    TMissleRes& look = missle.m_MissleRes.m_MissleRes[MS_DoWait];
    // The life time and the length of the effect both come from these numbers, so they are read
    // first.
    look.ReadInfo(format, kDefaultShowFrames);
    // At least one tick. At this age Activate ends the missile straight from its waiting status.
    missle.m_nLifeTime = std::max(look.nTotalFrame, 1);
    missle.CreateSpecialEffect(MS_DoWait, point, 0, show.nNpcIndex);
    return true;
}
