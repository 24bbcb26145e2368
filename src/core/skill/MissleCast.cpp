/*
 * Lays out the children of one skill cast and creates them. Each form turns a child's number into
 * a point and a flight direction; all but the exactly aimed line then hand these to CastChild,
 * which either casts a child skill or makes a missile. A missile is built in layers: the template,
 * the skill's own values, the caster's change to the speed, then the owner, target and times. The
 * object keeps a reference to the skill, so the skill must outlive it, while the parameters are
 * copied and the number of children is settled once, in the constructor.
 */
#include "core/skill/MissleCast.h"

#include "core/missile/KMissleSet.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KRegion.h"

namespace {

constexpr int kQuarterTurn = MAX_NPC_DIR / 4;
constexpr int kUnit = 1024;

/// No more children than there are missile slots, whatever the table or the server asks for.
int CountChildren(const KSkill& skill, const KNpc& caster)
{
    // The caster can carry another child count for one skill id; 0 there means none. A negative
    // count is clamped to 0, so the forms' loops do nothing.
    const bool bReplaced = caster.m_nChildNum != 0 && caster.m_nChildID == skill.m_nId;
    return std::clamp(bReplaced ? caster.m_nChildNum : skill.m_nChildSkillNum, 0, MAX_MISSLE);
}

const KMissle* FindTemplate(int nId)
{
    return nId >= 0 && nId < MAX_MISSLESTYLE ? &g_MisslesLib[nId] : nullptr;
}

tagPOINT PointAlong(tagPOINT from, int nDir, int64_t nLength)
{
    // Without a direction, every point of a row falls on the reference point.
    return nDir < 0 ? from : g_StepPoint(from, nDir, BoundMissleValue(nLength));
}

void AddDetonation(KMissle& missle, const KMagicAttrib& attrib)
{
    // The first value packs two things: 1281 is 5 * 256 + 1, so missile 5 with the enemy flag set.
    // Entries beyond the array's size are dropped.
    if (missle.m_nCandetonateCount < missle.m_Candetonate.size()) {
        missle.m_Candetonate[missle.m_nCandetonateCount++] = {.nMissleId = static_cast<int16_t>(attrib.nValue[0] / 256),
                                                              .nDistance = static_cast<int16_t>(attrib.nValue[2]),
                                                              .bEnemy = (attrib.nValue[0] & 0xFF) != 0};
    }
}

void ApplyAttrib(KMissle& missle, const KMagicAttrib& attrib)
{
    const int nValue = attrib.nValue[0];
    switch (attrib.nAttribType) {
    case magic_missle_movekind_v: missle.m_eMoveKind = static_cast<eMissleMoveKind>(nValue); break;
    case magic_missle_speed_v: missle.m_nSpeed = nValue; break;
    case magic_missle_lifetime_v: missle.m_nLifeTime = nValue; break;
    case magic_missle_height_v:
        // Unlike the table's column, this is in 1/1024 pixel.
        missle.m_nHeight = nValue;
        break;
    case magic_missle_damagerange_v: missle.m_nDamageRange = nValue; break;
    case magic_missle_missrate: missle.m_shMissRate = static_cast<int16_t>(nValue); break;
    case magic_missle_hitcount: missle.m_shHitcount = static_cast<int16_t>(nValue); break;
    case magic_candetonate1:
    case magic_candetonate2:
    case magic_candetonate3: AddDetonation(missle, attrib); break;
    }
}

/// Whether a form starts a missile of that kind on its way. A parabola outside a spread only rises and falls.
bool IsAimedBy(eMisslesForm eForm, eMissleMoveKind eKind)
{
    const bool bZone = eForm >= SKILL_MF_Zone;
    return eForm == SKILL_MF_Spread || eKind == MISSLE_MMK_Line || eKind == MISSLE_MMK_RollBack ||
           (eKind == MISSLE_MMK_Follow && !bZone);
}

} // namespace

MissleCast::MissleCast(const KSkill& skill, const TOrdinSkillParam& param)
    : m_Skill(skill), m_Param(param), m_nCount(CountChildren(skill, Npc[param.nLauncher]))
{
}

int MissleCast::GetChildMoveKind() const
{
    const KMissle* pTemplate = FindTemplate(m_Skill.m_nChildSkillId);
    return pTemplate ? pTemplate->m_eMoveKind : MISSLE_MMK_Stand;
}

void MissleCast::CastWall(int nDir, tagPOINT centre) const
{
    const int64_t nSpacing = m_Skill.m_nValue1;
    // The missiles fly along the row, or across it when the second value is set: 16 of the 64
    // directions back, so 20 becomes 4.
    const int nFlightDir = m_Skill.m_nValue2 != 0 ? g_WrapDir(nDir - kQuarterTurn) : nDir;
    // A position that takes no missile is tried again for the next one.
    for (int i = 0, nMade = 0; i < m_nCount; ++i) {
        // With four children 32 apart the offsets are -64, -32, 0 and 32, so the third child
        // stands on the centre.
        const tagPOINT point = PointAlong(centre, nDir, -(m_nCount * nSpacing) / 2 + nMade * nSpacing);
        nMade += CastChild(i, point, nFlightDir, i != m_nCount / 2);
    }
}

void MissleCast::CastLine(int nDir, tagPOINT origin) const
{
    // The first child stands one spacing ahead of the origin, and unlike in a wall a failed child
    // leaves its gap.
    for (int i = 0; i < m_nCount; ++i)
        CastChild(i, PointAlong(origin, nDir, int64_t{i + 1} * m_Skill.m_nValue1), nDir);
}

void MissleCast::CastSpread(int nDir, tagPOINT origin) const
{
    // With an NPC as the target, it must be in the world and away from the origin, since no
    // direction leads from a point to itself.
    if (IsNpcSlot(m_Param.nTargetId)) {
        const KNpc& target = Npc[m_Param.nTargetId];
        if (!target.IsInWorld() || g_GetDistance(origin, target.GetMpsPos()) == 0)
            return;
    }

    const int nMiddle = m_nCount / 2;
    const int nStep = g_WrapDir(m_Skill.m_nValue1);
    for (int i = 0, nMade = 0; i < m_nCount; ++i) {
        // Five children with step 2 around direction 10 fly at 6, 8, 10, 12 and 14. The fan counts
        // the children made, so a failed one leaves no gap in it.
        const int nFlightDir = g_WrapDir(nDir - (nMiddle - nMade) * nStep);
        const tagPOINT point = m_Skill.m_bBaseSkill ? PointAlong(origin, nFlightDir, m_Skill.m_nValue2) : origin;
        nMade += CastChild(i, point, nFlightDir, m_nCount > 2 && i != nMiddle && i != nMiddle - 1);
    }
}

void MissleCast::CastCircle(int nDir, tagPOINT centre, bool bEvent) const
{
    // A cast on its own spot has no direction (-1); it starts downward.
    auto fDir = static_cast<float>(std::max(nDir, 0));
    for (int i = 0; i < m_nCount; ++i) {
        const int nFlightDir = g_WrapDir(static_cast<int>(fDir));
        CastChild(i, PointAlong(centre, nFlightDir, m_Skill.m_nValue2), nFlightDir, i > 0 && !bEvent);
        // The fraction is carried because 64 need not divide evenly: five children get 0, 12, 25,
        // 38 and 51, where whole steps of 12 would end at 48.
        fDir += static_cast<float>(MAX_NPC_DIR) / static_cast<float>(m_nCount);
    }
}

void MissleCast::CastZone(int nDir, tagPOINT centre) const
{
    const int n = m_nCount;
    const bool bDisc = m_Skill.m_nValue1 == 1;
    // The count is the length of a side here, so 3 makes up to nine children.
    const int nLeft = BoundMissleValue(centre.x) - (n == 1 ? 0 : n * kCellSize / 2);
    const int nTop = BoundMissleValue(centre.y) - (n == 1 ? 0 : n * kCellSize / 2);
    for (int nRow = 0; nRow < n; ++nRow) {
        for (int nColumn = 0; nColumn < n; ++nColumn) {
            // Measured in cells: for n = 5 the limit is 6, so the corners, at 8, drop out and
            // their neighbours, at 5, stay.
            if (bDisc && g_GetDistanceSquared({nColumn, nRow}, {n / 2, n / 2}) > n * n / 4)
                continue;
            CastChild(nRow * n + nColumn, {nLeft + nColumn * kCellSize, nTop + nRow * kCellSize}, nDir);
        }
    }
}

bool MissleCast::CastExtractiveLineMissle(tagPOINT from, tagPOINT to) const
{
    // The early return for 0 also protects the divisions by the distance further down.
    const int64_t nDistance = g_GetDistance(from, to);
    if (nDistance == 0)
        return false;
    // The result tells the caller about the points alone; it is true even when no missile comes of
    // the cast.
    KMissle* pMissle = m_Skill.m_bBaseSkill ? CreateMissle(0, from, g_GetDirIndex(from, to)) : nullptr;
    if (!pMissle)
        return true;

    const eMissleMoveKind eKind = pMissle->m_eMoveKind;
    if (eKind == MISSLE_MMK_Line || eKind == MISSLE_MMK_Follow || eKind == MISSLE_MMK_Parabola) {
        // The direction in parts of 1024: 30 across and 40 down at distance 50 give 614 and 819.
        pMissle->m_nXFactor = static_cast<int>((int64_t{to.x} - from.x) * kUnit / nDistance);
        pMissle->m_nYFactor = static_cast<int>((int64_t{to.y} - from.y) * kUnit / nDistance);
    }
    if (eKind == MISSLE_MMK_Parabola) {
        // Thrown just hard enough to come down on the point; a missile that does not move is not thrown.
        const int nSpeed = pMissle->m_nSpeed;
        // At distance 400 and speed 20 the flight takes 20 steps, and an acceleration of 10 gives
        // 10 * 19 / 2 = 95.
        pMissle->m_nHeightSpeed =
            nSpeed == 0 ? 0 : BoundMissleValue(pMissle->m_nZAcceleration * (nDistance / nSpeed - 1) / 2);
    }
    return true;
}

int MissleCast::GetStartDelay(int nNo) const
{
    return BoundMissleValue(int64_t{m_Param.nWaitTime} + m_Skill.GetMissleGenerateTime(nNo));
}

bool MissleCast::CastChild(int nNo, tagPOINT point, int nDir, bool bNarrow) const
{
    // Zones too: no map point is negative, and a child skill would take -1 or -2 for a target or a direction.
    if (point.x < 0 || point.y < 0)
        return false;
    if (!m_Skill.m_bBaseSkill)
        return CastChildSkill(nNo, point);

    KMissle* pMissle = CreateMissle(nNo, point, nDir);
    if (!pMissle)
        return false;
    const eMisslesForm eForm = m_Skill.m_eMisslesForm;
    if (IsAimedBy(eForm, pMissle->m_eMoveKind))
        pMissle->AimAlong(nDir);
    // A wall is narrowed only when its missiles close in on one target.
    pMissle->m_nKnockBack = bNarrow && (eForm != SKILL_MF_Wall || pMissle->m_eMoveKind == MISSLE_MMK_Follow);
    return true;
}

bool MissleCast::CastChildSkill(int nNo, tagPOINT point) const
{
    const KSkill* pChild = g_SkillManager.GetOrdinSkill(m_Skill.m_nChildSkillId, m_Skill.m_nChildSkillLevel);
    if (!pChild)
        return false;
    // 0 stands for no parent missile, and then the caster itself is the launcher.
    if (m_Param.nParent != 0)
        return pChild->Cast(m_Param.nParent, point.x, point.y, GetStartDelay(nNo), SKILL_SLT_Missle);
    return pChild->Cast(m_Param.nLauncher, point.x, point.y, GetStartDelay(nNo), SKILL_SLT_Npc);
}

KMissle* MissleCast::CreateMissle(int nNo, tagPOINT point, int nDir) const
{
    const KNpc& caster = Npc[m_Param.nLauncher];
    const KMissle* pTemplate = FindTemplate(m_Skill.m_nChildSkillId);
    // The template is looked up first, so a bad id takes no slot.
    const int nSlot = pTemplate ? MissleSet.Add(caster.m_SubWorldIndex, point.x, point.y) : -1;
    if (!IsMissleSlot(nSlot))
        return nullptr;

    KMissle& missle = Missle[nSlot];
    missle.CopyTemplate(*pTemplate);
    missle.m_nDir = missle.m_nDirIndex = nDir;
    // Must follow the copy, whose values it replaces, and come before the speed change, which has
    // to work on the skill's speed.
    ApplySkill(missle);
    if (!m_Skill.m_bIsMelee)
        missle.m_nSpeed = caster.ModifyMissleSpeed(missle.m_nSpeed);

    missle.m_nLauncher = m_Param.nLauncher;
    missle.m_dwLauncherId = caster.m_dwID;
    missle.m_nParentMissleIndex = m_Param.nParent;
    missle.m_nFollowNpcIdx = m_Param.nTargetId;
    missle.m_dwFollowNpcID = IsNpcSlot(m_Param.nTargetId) ? Npc[m_Param.nTargetId].m_dwID : 0;
    missle.m_nStartLifeTime = GetStartDelay(nNo);
    // The life includes the wait: a life of 40 with a delay of 10 is stored as 50.
    missle.m_nLifeTime = BoundMissleValue(missle.m_nLifeTime) + missle.m_nStartLifeTime;
    missle.DoWait();
    return &missle;
}

void MissleCast::ApplySkill(KMissle& missle) const
{
    missle.m_MissleID = m_Skill.m_nChildSkillId;
    missle.m_MissleRes.m_wMissleID = static_cast<uint16_t>(m_Skill.m_nChildSkillId);
    missle.m_nSkillId = m_Skill.m_nId;
    missle.m_nLevel = m_Skill.m_ulLevel;
    missle.m_eRelation = m_Skill.m_eRelation;
    missle.m_bClientSend = m_Skill.m_bClientSend;
    missle.m_bFlyEvent = m_Skill.m_bFlyingEvent;
    missle.m_nFlyEventTime = m_Skill.m_nFlyEventTime;
    missle.m_bCollideEvent = m_Skill.m_bCollideEvent;
    missle.m_bVanishedEvent = m_Skill.m_bVanishedEvent;
    missle.m_shFirstTime2Radius = m_Skill.m_shFirstTime2Radius;
    for (const KMagicAttrib& attrib : m_Skill.MissleAttribs())
        ApplyAttrib(missle, attrib);
}
