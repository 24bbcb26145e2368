/*
 * Finds the NPCs that a missile hits in one tick and starts the effects on them. ProcessCollision
 * first ends other missiles that this one detonates, then gathers NPCs of the right relation from
 * a grid shared by all missiles. One NPC within the collision range is enough to set it off, and
 * then those within the damage range are hit, subject to miss rate and hit limit. The count it
 * returns tells OnFly whether to call DoCollision.
 */
#include "base/math/KRandom.h"
#include "core/missile/KMissle.h"
#include "core/missile/MissleNpcGrid.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpcSet.h"
#include "core/world/KSubWorld.h"

namespace {

constinit MissleNpcGrid g_NpcGrid;

/// Visits a region and those around it.
template <class Visit>
void ForEachRegionAround(int nRegion, Visit visit)
{
    visit(nRegion);
    for (const int nNeighbour : SubWorld.m_Region[nRegion].m_nConnectRegion) {
        if (nNeighbour >= 0)
            visit(nNeighbour);
    }
}

/// Whether the integer part of a distance is at most the range.
bool IsWithin(int64_t nDistanceSquared, int64_t nRange)
{
    // Compares squares to avoid a root. With range 64, an NPC 45 and 46 pixels away has 4141,
    // below 65 * 65 = 4225, and counts as within. A negative range must be refused first, since
    // its square could pass.
    return nRange >= 0 && nDistanceSquared < (nRange + 1) * (nRange + 1);
}

} // namespace

KMissle::HitRanges KMissle::GetHitRanges() const
{
    // The first rule that applies wins. Three steps are 192 pixels while widened, 60 with knock
    // back, 75 for a standing missile and 104 otherwise.
    const bool bWidened = m_shFirstTime2Radius >= 1 && GetFlightAge() <= m_shFirstTime2Radius;
    // Life m_nLifeTime - 1 is the last flying tick, as Activate ends the missile at m_nLifeTime.
    const bool bAtEndOfLine =
        m_eMoveKind == MISSLE_MMK_Line && (m_nCurrentLife == m_nStartLifeTime || m_nCurrentLife == m_nLifeTime - 1);
    const auto pixels = [&](int64_t nSteps) -> int64_t {
        if (bWidened)
            return 64 * nSteps;
        if (m_nKnockBack)
            return 20 * nSteps;
        if (m_eMoveKind == MISSLE_MMK_Stand && nSteps > 2)
            return 25 * nSteps;
        // One step is 64 pixels in mid-flight but 40 at either end of a line. A collision range of
        // 0 still reaches 8 pixels.
        return nSteps == 1 && !bAtEndOfLine ? 64 : 32 * nSteps + 8;
    };
    return {BoundMissleValue(pixels(m_nDamageRange)), BoundMissleValue(pixels(m_nCollideRange))};
}

bool KMissle::CanDetonate(const KMissle& other) const
{
    for (const MISSLE_CANDETONATE& entry : std::span(m_Candetonate).first(m_nCandetonateCount)) {
        if (other.m_MissleID != entry.nMissleId)
            continue;
        const bool bRightLauncher = entry.bEnemy
                                        ? KNpcSet::GetRelation(m_nLauncher, other.m_nLauncher) == relation_enemy
                                        : other.m_dwLauncherId == m_dwLauncherId;
        // The first entry for this template with the wrong launcher settles it; an entry that is
        // merely too far away lets the search go on.
        if (!bRightLauncher)
            return false;
        if (g_GetDistance(GetMpsPos(), other.GetMpsPos()) <= entry.nDistance)
            return true;
    }
    return false;
}

void KMissle::DetonateOthers()
{
    ForEachRegionAround(m_nRegionId, [this](int nRegion) {
        for (const KNode* pNode = SubWorld.m_Region[nRegion].m_MissleList.GetHead(); pNode; pNode = pNode->GetNext()) {
            KMissle& other = Missle[static_cast<const KIndexNode*>(pNode)->m_nIndex];
            // DoVanish itself does not unlink the other missile, so its node still leads on to the
            // next.
            if (CanDetonate(other))
                other.DoVanish();
        }
    });
}

int KMissle::ProcessCollision()
{
    if (m_bClientSend || m_nDamageRange < 1 || m_nRegionId < 0 || !IsNpcSlot(m_nLauncher))
        return 0;
    if (m_nCandetonateCount > 0)
        DetonateOthers();

    // One bit for each region, so region numbers must stay below 32.
    uint32_t uRegions = 0;
    ForEachRegionAround(m_nRegionId, [&uRegions](int nRegion) { uRegions |= 1u << nRegion; });
    const HitRanges ranges = GetHitRanges();
    // One search over the larger range serves both tests below.
    const int nReach = std::max(ranges.nDamage, ranges.nCollide);
    const tagPOINT centre = GetMpsPos();

    // Somebody within the collision range sets it off; then it hurts those within the damage range.
    bool bCollided = false;
    std::array<const MissleNpcGrid::Entry*, MAX_NPC> hurt;
    size_t nHurt = 0;
    g_NpcGrid.Refresh();
    g_NpcGrid.ForEachNear(centre, nReach, [&](const MissleNpcGrid::Entry& entry) {
        const int64_t nDX = int64_t{entry.point.x} - centre.x;
        const int64_t nDY = int64_t{entry.point.y} - centre.y;
        const int64_t nSquared = nDX * nDX + nDY * nDY;
        if (!IsWithin(nSquared, nReach) || (uRegions >> entry.nRegion & 1) == 0 ||
            (g_NpcGrid.GetRelation(m_nLauncher, entry.nNpcIdx) & m_eRelation) == 0)
            return;
        // With a damage range of 40 and a collision range of 72, an NPC at 60 sets the missile off
        // unhurt, while one at 30 is hit.
        bCollided |= IsWithin(nSquared, ranges.nCollide);
        if (IsWithin(nSquared, ranges.nDamage))
            hurt[nHurt++] = &entry;
    });
    if (!bCollided)
        return 0;

    int nHits = 0;
    for (const MissleNpcGrid::Entry* pEntry : std::span(hurt).first(nHurt)) {
        // With a rate of 30, draws from 0 to 29 miss. A miss does not use up the hit limit.
        if (static_cast<int>(g_Random(100)) < m_shMissRate)
            continue;
        if (m_shHitcount > 0 && nHits >= m_shHitcount)
            break;
        // An NPC that already carries an effect of this missile gets no second one, but still
        // counts as hit.
        CreateSpecialEffect(MS_DoCollision, pEntry->point, m_nCurrentMapZ,
                            m_bFollowNpcWhenCollid ? pEntry->nNpcIdx : 0);
        ++nHits;
    }
    return nHits;
}
