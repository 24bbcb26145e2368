/*
 * Chains the living NPCs of all regions into buckets by square, once a tick, for ForEachNear to
 * walk. Refresh has to come before the queries of a tick, since its stamp also decides which
 * remembered relations still count.
 */
#include "core/missile/MissleNpcGrid.h"

#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/world/KSubWorld.h"

namespace {

/// Whoever jumps higher is out of reach.
constexpr int kMaxNpcHeight = 20;

} // namespace

void MissleNpcGrid::Refresh()
{
    // Before the first build m_dwTime is 0 and could equal the current tick by chance, hence the
    // test of the stamp.
    if (m_wStamp != 0 && m_dwTime == SubWorld.m_dwCurrentTime)
        return;
    m_dwTime = SubWorld.m_dwCurrentTime;
    // A new stamp outdates all relations without touching them. After 65535 it wraps, and old
    // stamps could match again, so the table is wiped and counting restarts at 1.
    if (++m_wStamp == 0) {
        for (auto& row : m_Relations)
            std::ranges::fill(row, CachedRelation{});
        m_wStamp = 1;
    }

    m_nCount = 0;
    m_Heads.fill(-1);
    // Inside out, so that the first point sets all four edges and an empty grid gives ForEachNear
    // no squares.
    m_Bounds = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int nRegion = 0; nRegion < KSubWorld::m_nTotalRegion; ++nRegion) {
        for (const KNode* pNode = SubWorld.m_Region[nRegion].m_NpcList.GetHead(); pNode; pNode = pNode->GetNext()) {
            if (const int nIdx = static_cast<const KIndexNode*>(pNode)->m_nIndex; IsNpcSlot(nIdx))
                Insert(Npc[nIdx], nIdx, nRegion);
        }
    }
}

void MissleNpcGrid::Insert(const KNpc& npc, int nNpcIdx, int nRegion)
{
    if (m_nCount == MAX_NPC || !npc.IsInWorld() || npc.m_Height > kMaxNpcHeight || npc.IsDead())
        return;
    const tagPOINT point = npc.GetMpsPos();
    int& nHead = m_Heads[BucketOf(point.x >> kSquareShift, point.y >> kSquareShift)];
    m_Entries[m_nCount] = {nNpcIdx, nRegion, point, nHead};
    nHead = m_nCount++;
    m_Bounds = {std::min(m_Bounds.left, point.x), std::min(m_Bounds.top, point.y), std::max(m_Bounds.right, point.x),
                std::max(m_Bounds.bottom, point.y)};
}

int MissleNpcGrid::GetRelation(int nLauncher, int nNpcIdx)
{
    CachedRelation& cached = m_Relations[nLauncher][nNpcIdx];
    if (cached.wStamp != m_wStamp)
        cached = {m_wStamp, static_cast<uint8_t>(KNpcSet::GetRelation(nLauncher, nNpcIdx))};
    return cached.eRelation;
}
