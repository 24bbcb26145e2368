/*
 * Moves slot numbers of Missle between a free and a used list, in step with the missile list and
 * reference counts of the region each missile stands in. Add and Remove are exact opposites.
 * Number 0 is never handed out, as GetNext(0) answers 0 for an empty list.
 */
#include "core/missile/KMissleSet.h"

#include "core/world/KSubWorld.h"

KMissleSet MissleSet;

void KMissleSet::Init()
{
    // Has to run before the lists are set up again, because Remove ignores a slot that m_UseIdx
    // does not hold.
    while (const int nIndex = m_UseIdx.GetNext(0))
        Remove(nIndex);
    m_FreeIdx.InitFull(MAX_MISSLE);
    m_UseIdx.Init(MAX_MISSLE);
    Missle.WhenMade([](std::span<KMissle> missles) {
        for (int nIndex = 1; nIndex < MAX_MISSLE; ++nIndex)
            missles[nIndex].m_Node.m_nIndex = nIndex;
    });
}

int KMissleSet::Add(int nSubWorldId, int nPX, int nPY)
{
    const int nIndex = m_FreeIdx.GetNext(0);
    if (nSubWorldId < 0 || nIndex == 0)
        return -1;
    // Everything that can fail comes before the first change, so a -1 leaves no slot half taken.
    const MapPos position = SubWorld.Mps2Map(nPX, nPY);
    if (position.nRegion < 0)
        return -1;

    KMissle& missle = Missle[nIndex];
    missle.m_nMissleId = nIndex;
    missle.m_nSubWorldId = nSubWorldId;
    missle.m_nRegionId = position.nRegion;
    missle.m_nCurrentMapX = position.nMapX;
    missle.m_nCurrentMapY = position.nMapY;
    missle.m_nXOffset = position.nOffX;
    missle.m_nYOffset = position.nOffY;

    KRegion& region = SubWorld.m_Region[position.nRegion];
    region.AddMissle(nIndex);
    region.AddRef(position.nMapX, position.nMapY, obj_missle);
    m_FreeIdx.Remove(nIndex);
    m_UseIdx.Insert(nIndex);
    return nIndex;
}

void KMissleSet::Remove(int nIndex)
{
    if (!m_UseIdx.Contains(nIndex))
        return;
    KMissle& missle = Missle[nIndex];
    if (missle.m_nRegionId >= 0) {
        KRegion& region = SubWorld.m_Region[missle.m_nRegionId];
        region.RemoveMissle(nIndex);
        region.DecRef(missle.m_nCurrentMapX, missle.m_nCurrentMapY, obj_missle);
    }
    missle.Release();
    m_UseIdx.Remove(nIndex);
    m_FreeIdx.Insert(nIndex);
}
