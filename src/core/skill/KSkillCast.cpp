/*
 * Decides whether a skill may be cast and turns a cast into missiles. The check may rewrite the
 * target parameters, so it comes before the cast that uses them. A cast walks from the skill along
 * its start events, and each missile-style skill on the way resolves its launcher and parameters
 * into an origin, a target and a direction, from which the skill's form picks the layout. Missiles
 * in flight come back with their own events and enter at the missile-making step, past that walk.
 * The list of skills under way is static and unlocked, so casts must stay on one thread.
 */
#include "base/math/KRandom.h"
#include "core/missile/KMissle.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/skill/KSkill.h"
#include "core/skill/MissleCast.h"

namespace {

/// The ids of the skills whose casts are under way, outermost first. A table may lead from a skill back to itself.
class CastChain {
public:
    // The length at construction is kept so that the destructor drops whatever this object added,
    // and an outer cast finds its own part of the chain unchanged.
    CastChain() : m_nOuterLength(s_nLength) {}
    CastChain(const CastChain&) = delete;
    CastChain& operator=(const CastChain&) = delete;
    ~CastChain() { s_nLength = m_nOuterLength; }

    /// Adds the skill for as long as this object lives; false when it is already in the chain.
    bool Enter(const KSkill& skill)
    {
        const auto entered = std::span(s_Ids).first(s_nLength);
        // Only ids are compared, so the same skill at another level counts as a repeat. A full
        // chain is refused as well, which keeps the write below inside the array.
        if (s_nLength == s_Ids.size() || std::ranges::find(entered, skill.m_nId) != entered.end())
            return false;
        s_Ids[s_nLength++] = skill.m_nId;
        return true;
    }

private:
    static inline std::array<int, 64> s_Ids{};
    static inline size_t s_nLength = 0;
    const size_t m_nOuterLength;
};

/// Where a cast starts and what it is aimed at.
struct Aim {
    tagPOINT origin{};
    tagPOINT target{}; ///< a missile aims at the point where it is
    int nDir = 0;
    bool bByDirection = false;
    bool bByMissle = false;
};

// Puts the local player's weapon into the numbering of m_nEquiptLimited: ranged type 2 becomes
// 102, gloves count as a bare hand, and so does a weapon type that is neither melee nor ranged.
int GetPlayerWeaponKind()
{
    constexpr int kMelee = 0;
    constexpr int kRanged = 1;
    constexpr int kGloves = 6;
    const KItemList& items = LocalPlayer().m_ItemList;
    const int nParticular = items.GetWeaponParticular();
    switch (items.GetWeaponType()) {
    case kMelee: return nParticular == kGloves ? weaponkind_hand : nParticular;
    case kRanged: return weaponkind_ranged + nParticular;
    default: return weaponkind_hand;
    }
}

/// The launcher's sub-world; nothing when it is in none.
std::optional<int> FindLauncherWorld(int nLauncher, eSkillLauncherType eType)
{
    // A slot number in range may still name an empty slot, so the NPC's id, or the missile's id
    // and region, is tested too.
    if (eType == SKILL_SLT_Npc && IsNpcSlot(nLauncher)) {
        if (const KNpc& npc = Npc[nLauncher]; npc.m_dwID != 0 && npc.IsInWorld())
            return npc.m_SubWorldIndex;
    } else if (eType == SKILL_SLT_Missle && IsMissleSlot(nLauncher)) {
        if (const KMissle& missle = Missle[nLauncher]; missle.m_nMissleId > 0 && missle.m_nRegionId >= 0)
            return missle.m_nSubWorldId;
    }
    return std::nullopt;
}

bool AreInOneWorld(int nLauncher, eSkillLauncherType eType, int nParam1, int nParam2)
{
    const std::optional<int> world = FindLauncherWorld(nLauncher, eType);
    // A point or a direction has no world of its own, so there it is enough that the launcher is
    // in one.
    if (!world || nParam1 != SKILL_SPT_TargetIndex)
        return world.has_value();
    return IsNpcSlot(nParam2) && Npc[nParam2].IsInWorld() && Npc[nParam2].m_SubWorldIndex == *world;
}

bool LayOut(const KSkill& skill, const MissleCast& cast, const Aim& aim, bool bEvent)
{
    const int nKind = cast.GetChildMoveKind();
    const bool bFliesStraight = nKind == MISSLE_MMK_Line || nKind == MISSLE_MMK_Follow;
    // The direct line needs two different points. A direction brings no target point, and a
    // missile's target equals its origin, so neither qualifies.
    const bool bSingleShot = cast.GetCount() == 1 && !aim.bByDirection && !aim.bByMissle;

    switch (skill.m_eMisslesForm) {
    case SKILL_MF_Wall:
        // The wall stands across the aim, a quarter circle from it: 16 steps of 64. Missiles that
        // fly straight start from the caster's side, others appear at the target.
        cast.CastWall(g_WrapDir(aim.nDir + MAX_NPC_DIR / 4), bFliesStraight ? aim.origin : aim.target);
        break;
    case SKILL_MF_Line:
        if (bSingleShot && (bFliesStraight || nKind == MISSLE_MMK_Parabola))
            return cast.CastExtractiveLineMissle(aim.origin, aim.target);
        cast.CastLine(aim.nDir, aim.origin);
        break;
    case SKILL_MF_Spread:
        if (bSingleShot && nKind == MISSLE_MMK_Line)
            return cast.CastExtractiveLineMissle(aim.origin, aim.target);
        cast.CastSpread(aim.nDir, aim.origin);
        break;
    case SKILL_MF_Circle: cast.CastCircle(aim.nDir, skill.m_nValue1 != 0 ? aim.target : aim.origin, bEvent); break;
    default: cast.CastZone(aim.nDir, skill.m_eMisslesForm == SKILL_MF_AtTarget ? aim.target : aim.origin); break;
    }
    return true;
}

int64_t RandomBelow(int64_t nLimit)
{
    // A negative limit would become a huge one in the unsigned conversion, so it is raised to 0
    // first.
    return g_Random(static_cast<uint32_t>(std::max<int64_t>(nLimit, 0)));
}

} // namespace

bool KSkill::CheckWeapon() const
{
    if (m_nEquiptLimited == weaponkind_any || m_nEquiptLimited == GetPlayerWeaponKind())
        return true;
    KPlayer::MsgSystemBox(kWrongWeapon);
    return false;
}

bool KSkill::CanPlayerCast(const KNpc& caster) const
{
    if (caster.m_Level < m_usReqLevel) {
        KPlayer::MsgSystemBox(kCasterLevelTooLow, std::to_string(m_usReqLevel));
        return false;
    }
    // A weapon skill must be the one now active. That refusal shows no message, and it comes
    // first, so the weapon message is not shown either.
    if ((m_nAttrib == skillattrib_weapon && m_nId != caster.GetCurActiveWeaponSkill()) || !CheckWeapon())
        return false;
    if (m_nHorseLimited == horselimit_on_foot && caster.m_bRideHorse) {
        KPlayer::MsgSystemBox(kNotWhileRiding);
        return false;
    }
    // Whether a rider's skill is cast from the saddle is left to the server.
    return m_nHorseLimited >= horselimit_none && m_nHorseLimited <= horselimit_riding;
}

bool KSkill::CanCastSkill(int nLauncher, int& nParam1, int& nParam2) const
{
    if (!IsNpcSlot(nLauncher))
        return false;
    const bool bAtNpc = nParam1 == SKILL_SPT_TargetIndex;
    // A self skill aimed at no NPC is turned onto the launcher, and the caller must cast with the
    // changed parameters. It is answered here, before the relation, level and horse checks.
    if (m_bTargetSelf && !bAtNpc) {
        if (m_eSkillStyle == SKILL_SS_Missles && !CheckWeapon())
            return false;
        nParam1 = SKILL_SPT_TargetIndex;
        nParam2 = nLauncher;
        return true;
    }
    if (m_bTargetOnly && !bAtNpc)
        return false;
    // One shared bit is enough: the relation to the target has to overlap the relations that the
    // skill allows.
    if (bAtNpc && (!IsNpcSlot(nParam2) || (KNpcSet::GetRelation(nLauncher, nParam2) & m_eRelation) == 0))
        return false;

    if (!Npc[nLauncher].IsPlayer())
        return true;
    if (!CanPlayerCast(Npc[nLauncher]))
        return false;
    if (!bAtNpc)
        return true;
    const int nDistance = KNpcSet::GetDistance(nParam2, nLauncher);
    // A negative distance refuses the cast. Range counts only for skills that need a target, and
    // kReachTolerance is added to their radius in effect.
    return nDistance >= 0 && (!m_bTargetOnly || nDistance - kReachTolerance <= GetAttackRadius());
}

bool KSkill::Cast(int nLauncher, int nParam1, int nParam2, int nWaitTime, eSkillLauncherType eLauncherType) const
{
    if (nParam2 < 1 || !AreInOneWorld(nLauncher, eLauncherType, nParam1, nParam2))
        return false;

    CastChain chain;
    // If A starts B and B starts A, A and B are each cast once and the walk ends at the second A.
    // A skill of another style makes no missiles here, but its start event is still followed.
    for (const KSkill* pSkill = this; pSkill && chain.Enter(*pSkill);
         pSkill = pSkill->GetEventSkill(Missle_StartEvent)) {
        if (pSkill->m_eSkillStyle == SKILL_SS_Missles)
            pSkill->CastMissles(nLauncher, nParam1, nParam2, std::max(nWaitTime, 0), eLauncherType);
    }
    const bool bHasStartEvent = m_bStartEvent && m_nStartSkillId > 0 && m_nEventSkillLevel > 0;
    // The answer tells whether the first skill's start event, if it has one, leads to a loaded
    // skill. Results of CastMissles are not passed on.
    return !bHasStartEvent || GetEventSkill(Missle_StartEvent);
}

// For a direction or a bad slot the point is left as it was, so the caller must fill it
// beforehand.
int KSkill::Param2PCoordinate(int nParam1, int nParam2, tagPOINT& point)
{
    if (nParam1 == SKILL_SPT_TargetIndex) {
        if (!IsNpcSlot(nParam2))
            return -1;
        point = Npc[nParam2].GetMpsPos();
        return nParam2;
    }
    if (nParam1 != SKILL_SPT_Direction)
        point = {nParam1, nParam2};
    return -1;
}

bool KSkill::CastMissles(int nLauncher, int nParam1, int nParam2, int nWaitTime, eSkillLauncherType eLauncherType,
                         bool bEvent) const
{
    const eMisslesForm eForm = m_eMisslesForm;
    // These launchers and forms have nothing to make, which counts as success.
    if (eLauncherType == SKILL_SLT_Obj || eForm < SKILL_MF_Wall || eForm == SKILL_MF_Random || eForm >= SKILL_MF_COUNT)
        return true;

    // A negative direction is refused like one above 64: it names no step of the circle.
    Aim aim{.bByDirection = nParam1 == SKILL_SPT_Direction, .bByMissle = eLauncherType == SKILL_SLT_Missle};
    if (aim.bByDirection &&
        ((eForm != SKILL_MF_Line && eForm != SKILL_MF_Spread) || nParam2 < 0 || nParam2 > MAX_NPC_DIR))
        return false;

    TOrdinSkillParam param{.nLauncher = nLauncher, .nWaitTime = nWaitTime};
    if (aim.bByMissle) {
        if (!IsMissleSlot(nLauncher))
            return false;
        const KMissle& parent = Missle[nLauncher];
        // The NPC slot may have been reused since the parent missile was fired, so the id stored
        // in the missile must still match.
        if (!IsNpcSlot(parent.m_nLauncher) || Npc[parent.m_nLauncher].m_dwID != parent.m_dwLauncherId)
            return false;
        // The new missiles belong to the parent's NPC and take over the target that the parent
        // follows.
        param = {parent.m_nLauncher, nLauncher, parent.m_nFollowNpcIdx, nWaitTime};
        aim.origin = aim.target = parent.GetMpsPos();
        aim.nDir = parent.m_nDir;
    } else {
        if (!IsNpcSlot(nLauncher))
            return false;
        aim.origin = aim.target = Npc[nLauncher].GetMpsPos();
        const bool bAtFirer = eForm == SKILL_MF_AtFirer;
        // A skill formed at its firer ignores the parameters: the target stays at the caster, and
        // the caster's facing gives the direction.
        param.nTargetId = bAtFirer ? -1 : Param2PCoordinate(nParam1, nParam2, aim.target);
        aim.nDir = bAtFirer ? g_WrapDir(Npc[nLauncher].m_Dir) : g_GetDirIndex(aim.origin, aim.target);
    }
    if (aim.bByDirection)
        aim.nDir = g_WrapDir(nParam2);
    return LayOut(*this, MissleCast(*this, param), aim, bEvent);
}

int KSkill::GetMissleGenerateTime(int nNo) const
{
    const int64_t nStep = m_nMisslesGenerateData;
    int64_t nExtra = 0;
    switch (m_eMisslesGenerateStyle) {
    case SKILL_MGS_SAMETIME: nExtra = nStep; break;
    case SKILL_MGS_ORDER: nExtra = nStep * nNo; break;
    case SKILL_MGS_RANDONORDER:
        // With a step of 10, missile 2 starts 16 to 29 ticks after the wait: 20, less up to 4 or
        // plus up to 9. Missile 0 never takes the minus, so it cannot start before the wait ends.
        nExtra = nStep * nNo + (nNo != 0 && g_Random(100) > 49 ? -RandomBelow(nStep / 2) : RandomBelow(nStep));
        break;
    case SKILL_MGS_RANDONSAME: nExtra = RandomBelow(nStep); break;
    case SKILL_MGS_CENTEREXTENDLINE:
        // The middle missile goes first and the delay grows outward: five missiles wait 2, 1, 0, 1
        // and 2 steps.
        nExtra = m_nChildSkillNum > 1 ? nStep * std::abs(nNo - m_nChildSkillNum / 2) : 0;
        break;
    default: break;
    }
    // The sum is made in 64 bits, so large table values do not overflow before they are bounded.
    return BoundMissleValue(m_nWaitTime + nExtra);
}

bool KSkill::OnMissleEvent(eMissleEvent eEvent, const KMissle& missle) const
{
    const KNpc* pLauncher = missle.GetLauncher();
    if (!IsMissleSlot(missle.m_nMissleId) || !pLauncher || pLauncher->m_Index <= 0)
        return false;
    const KSkill* pSkill = GetEventSkill(eEvent);
    if (!pSkill || pSkill->m_eSkillStyle != SKILL_SS_Missles)
        return false;

    const tagPOINT point = m_bByMissle ? missle.GetMpsPos() : pLauncher->GetMpsPos();
    // CastMissles is called and not Cast, so the event skill's own start events are not walked
    // here.
    return pSkill->CastMissles(m_bByMissle ? missle.m_nMissleId : missle.m_nLauncher, point.x, point.y, 0,
                               m_bByMissle ? SKILL_SLT_Missle : SKILL_SLT_Npc, true);
}

void KSkill::PlayPreCastSound(bool bIsFeMale, int nX, int nY) const
{
    g_PlaySkillSound(bIsFeMale ? m_szFMPreCastSoundFile : m_szManPreCastSoundFile, {nX, nY}, true);
}
