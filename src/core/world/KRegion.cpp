/*
 * Keeps what stands in one slot of the window: NPCs and missiles in linked lists, objects in a
 * vector, and a count for each cell and kind. NPCs and missiles carry their own list node, so they
 * leave a list without a search. Load runs Close first, which empties the slot and resets its ids.
 * The list calls for NPCs and missiles leave the counts alone, while AddObj and RemoveObj change
 * both.
 */
#include "core/world/KRegion.h"

#include "core/missile/KMissle.h"
#include "core/missile/KMissleSet.h"
#include "core/npc/KNpc.h"
#include "core/object/KObjSet.h"
#include "core/world/KSubWorld.h"
#include "scene/place/KScenePlaceC.h"

namespace {

constexpr int kNpcRetention = 120;

int SlotOf(const KNode* pNode)
{
    return static_cast<const KIndexNode*>(pNode)->m_nIndex;
}

/// The visitor may take its own node out of the list.
template <class Visitor>
void ForEachSlot(const KList& list, Visitor visit)
{
    for (const KNode* pNext = list.GetHead(); pNext;) {
        const int nIdx = SlotOf(pNext);
        // Read before the visit, because the visited node may be unlinked afterwards. A visitor
        // that unlinked the successor instead would lead the walk out of the list.
        pNext = pNext->GetNext();
        visit(nIdx);
    }
}

void Link(KList& list, KIndexNode& node, int nIdx)
{
    // A node sits in one list at a time, so it must leave its old list before it can join another.
    if (node.IsLinked())
        return;
    node.m_nIndex = nIdx;
    node.m_Ref = 1;
    list.AddTail(&node);
}

bool Unlink(KIndexNode& node)
{
    const bool bWasLinked = node.IsLinked();
    node.Remove();
    node.m_Ref = 0;
    return bWasLinked;
}

} // namespace

KRegion::KRegion()
{
    m_nConnectRegion.fill(-1);
    m_nConRegionID.fill(-1);
}

void KRegion::Load(int nX, int nY)
{
    Close();
    m_nRegionX = nX * RWPP_AREGION_WIDTH;
    m_nRegionY = nY * RWPP_AREGION_HEIGHT;
    m_RegionID = MakeRegionId(nX, nY);
    m_nNpcNode = kNpcRetention;
    for (int nDir = 0; nDir < DIR_COUNT; ++nDir)
        m_nConRegionID[nDir] = MakeRegionId(nX + kRegionSteps[nDir].x, nY + kRegionSteps[nDir].y);
}

void KRegion::Init()
{
    m_Refs.fill(0);
}

void KRegion::Close()
{
    // With the counts zeroed first, the objects below can go without a DecRef.
    Init();
    ForEachSlot(m_NpcList, [this](int nIdx) {
        Npc[nIdx].m_RegionIndex = -1;
        RemoveNpc(nIdx);
    });
    ForEachSlot(m_MissleList, [this](int nIdx) {
        RemoveMissle(nIdx);
        MissleSet.Remove(nIdx);
        Missle[nIdx].m_nRegionId = -1;
        SubWorld.m_WorldMessage.ForgetMissle(nIdx);
    });
    for (const int nIdx : std::exchange(m_ObjList, {})) {
        Object[nIdx].Remove(false);
        ObjSet.Remove(nIdx);
        Object[nIdx].m_nRegionIdx = -1;
        SubWorld.m_WorldMessage.ForgetObj(nIdx);
    }
    m_RegionID = m_nIndex = -1;
    m_nConnectRegion.fill(-1);
    m_nConRegionID.fill(-1);
}

void KRegion::Activate()
{
    ForEachSlot(m_NpcList, [](int nIdx) { Npc[nIdx].Activate(); });

    // The index advances only if the object still holds its place. When 7 leaves {4, 7, 9} during
    // its own tick, 9 moves to index 1 and is activated next instead of being skipped.
    for (size_t i = 0; i < m_ObjList.size();) {
        const int nIdx = m_ObjList[i];
        Object[nIdx].Activate();
        if (i < m_ObjList.size() && m_ObjList[i] == nIdx)
            ++i;
    }

    g_ScenePlace.BeginRuntimeMoveBatch();
    ForEachSlot(m_MissleList, [](int nIdx) { Missle[nIdx].Activate(); });
    g_ScenePlace.EndRuntimeMoveBatch();
}

void KRegion::AddNpc(int nIdx)
{
    if (IsNpcSlot(nIdx))
        Link(m_NpcList, Npc[nIdx].m_Node, nIdx);
}

void KRegion::RemoveNpc(int nIdx, bool /*bRunShadow*/)
{
    // RemoveRes runs only if the node was linked, so a repeated call does nothing.
    if (IsNpcSlot(nIdx) && Unlink(Npc[nIdx].m_Node))
        Npc[nIdx].RemoveRes(true);
}

void KRegion::AddMissle(int nIdx)
{
    if (IsMissleSlot(nIdx))
        Link(m_MissleList, Missle[nIdx].m_Node, nIdx);
}

void KRegion::RemoveMissle(int nIdx)
{
    if (IsMissleSlot(nIdx))
        Unlink(Missle[nIdx].m_Node);
}

void KRegion::AddObj(int nIdx)
{
    if (!IsObjectSlot(nIdx))
        return;
    m_ObjList.push_back(nIdx);
    // RemoveObj lowers the count at the cell the object holds by then, so whoever moves a listed
    // object must move its count too.
    AddRef(Object[nIdx].m_nMapX, Object[nIdx].m_nMapY, obj_object);
}

void KRegion::RemoveObj(int nIdx)
{
    if (!IsObjectSlot(nIdx))
        return;
    UnlistObj(nIdx);
    DecRef(Object[nIdx].m_nMapX, Object[nIdx].m_nMapY, obj_object);
}

void KRegion::PassObj(int nIdx, KRegion& to)
{
    if (UnlistObj(nIdx))
        to.m_ObjList.push_back(nIdx);
}

bool KRegion::HasObj(int nIdx) const
{
    return std::ranges::find(m_ObjList, nIdx) != m_ObjList.end();
}

bool KRegion::UnlistObj(int nIdx)
{
    const auto listed = std::ranges::find(m_ObjList, nIdx);
    if (listed == m_ObjList.end())
        return false;
    m_ObjList.erase(listed);
    return true;
}

int KRegion::SearchNpc(uint32_t dwNpcID) const
{
    for (const KNode* pNode = m_NpcList.GetHead(); pNode; pNode = pNode->GetNext()) {
        if (Npc[SlotOf(pNode)].m_dwID == dwNpcID)
            return SlotOf(pNode);
    }
    return 0;
}

int KRegion::RefIndex(int nMapX, int nMapY, MOVE_OBJ_KIND nType)
{
    if (nMapX < 0 || nMapX >= m_nWidth || nMapY < 0 || nMapY >= m_nHeight || nType < obj_npc || nType > obj_missle)
        return -1;
    // One plane of 16 x 32 = 512 cells per kind: an object in cell (3, 2) is at 1 * 512 + 2 * 16 +
    // 3 = 547. Column 16 would alias the next row, hence the check on each axis.
    return nType * kCells + nMapY * m_nWidth + nMapX;
}

bool KRegion::AddRef(int nMapX, int nMapY, MOVE_OBJ_KIND nType)
{
    const int nIndex = RefIndex(nMapX, nMapY, nType);
    // A full count is refused, since wrapping from 255 to 0 would make a crowded cell look empty.
    if (nIndex < 0 || m_Refs[nIndex] == UINT8_MAX)
        return false;
    ++m_Refs[nIndex];
    return true;
}

bool KRegion::DecRef(int nMapX, int nMapY, MOVE_OBJ_KIND nType)
{
    const int nIndex = RefIndex(nMapX, nMapY, nType);
    if (nIndex < 0 || m_Refs[nIndex] == 0)
        return false;
    --m_Refs[nIndex];
    return true;
}

int KRegion::GetRef(int nMapX, int nMapY, MOVE_OBJ_KIND nType) const
{
    const int nIndex = RefIndex(nMapX, nMapY, nType);
    return nIndex < 0 ? 0 : m_Refs[nIndex];
}
