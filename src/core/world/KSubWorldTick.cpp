/*
 * Runs one tick of the open map. Activate advances the map's clock and gives the regions and the
 * player their turns; MessageLoop empties the queue, and ProcessMsg passes each message to the
 * function that carries it out. In the functions that move things, an invalid region slot such as
 * -1 means no region.
 */
#include "core/missile/KMissle.h"
#include "core/missile/KMissleSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/object/KObjSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "scene/place/KScenePlaceC.h"

void KSubWorld::Activate()
{
    if (m_SubWorldID == -1)
        return;
    g_ScenePlace.SetCurrentTime(++m_dwCurrentTime);
    NpcSet.ClearActivateFlagOfAllNpc();

    // The player may be moved to a later slot after its turn, and must not get a second one.
    bool bPlayerIsDue = true;
    for (int nSlot = 0; nSlot < m_nTotalRegion; ++nSlot) {
        m_Region[nSlot].Activate();
        // The slot is compared first, so the flag is spent only on a match: a player moved from
        // slot 2 to slot 5 in its turn finds it false at 5.
        if (LocalPlayer().Body().m_RegionIndex == nSlot && std::exchange(bPlayerIsDue, false))
            LocalPlayer().Active();
    }
}

void KSubWorld::MessageLoop()
{
    // A message sent while another is carried out joins the same queue and is still handled in
    // this call.
    while (const auto message = m_WorldMessage.Get())
        ProcessMsg(*message);
}

void KSubWorld::ProcessMsg(const KWorldMsgNode& message)
{
    const auto [nFirst, nSecond, nThird] = message.m_nParam;
    switch (message.m_dwMsgType) {
    case GWM_NPC_DEL: DeleteNpc(nFirst, static_cast<uint32_t>(nSecond)); break;
    case GWM_OBJ_DEL: DeleteObj(nFirst, nSecond); break;
    case GWM_OBJ_CHANGE_REGION: MoveObj(nFirst, nSecond, nThird); break;
    case GWM_MISSLE_DEL: MissleSet.Remove(nFirst); break;
    case GWM_MISSLE_CHANGE_REGION: MoveMissle(nFirst, nSecond, nThird); break;
    default: break;
    }
}

void KSubWorld::DeleteNpc(int nIdx, uint32_t dwID)
{
    // Another NPC may have taken the slot since the message was sent.
    if (!IsNpcSlot(nIdx) || Npc[nIdx].m_dwID != dwID)
        return;
    Npc[nIdx].LeaveWorld();
    NpcSet.Remove(nIdx);
}

void KSubWorld::DeleteObj(int nIdx, int nID)
{
    if (!IsObjectSlot(nIdx) || Object[nIdx].m_nID != nID)
        return;
    if (IsRegionSlot(Object[nIdx].m_nRegionIdx))
        m_Region[Object[nIdx].m_nRegionIdx].RemoveObj(nIdx);
    ObjSet.Remove(nIdx);
}

void KSubWorld::MoveObj(int nFrom, int nTo, int nIdx)
{
    if (IsRegionSlot(nFrom) && IsRegionSlot(nTo))
        m_Region[nFrom].PassObj(nIdx, m_Region[nTo]);
    else if (IsRegionSlot(nFrom))
        m_Region[nFrom].RemoveObj(nIdx);
    else if (IsRegionSlot(nTo))
        m_Region[nTo].AddObj(nIdx);
}

// With from 3 and to -1 the missile leaves region 3's list and its slot is freed; with both -1
// nothing happens.
void KSubWorld::MoveMissle(int nFrom, int nTo, int nIdx)
{
    if (!IsMissleSlot(nIdx) || Missle[nIdx].m_nMissleId != nIdx)
        return;
    if (IsRegionSlot(nFrom))
        m_Region[nFrom].RemoveMissle(nIdx);
    if (IsRegionSlot(nTo))
        m_Region[nTo].AddMissle(nIdx);
    else if (IsRegionSlot(nFrom))
        MissleSet.Remove(nIdx);
}
