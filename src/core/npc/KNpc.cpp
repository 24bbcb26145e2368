/*
 * Runs the tick of an NPC slot and holds its basic queries and setters. Activate steps the frame
 * counter, lets states, AI, command and current action run in that order, then refreshes the look
 * and places the appearance. The local player's slot gets extra work, which shares the follow
 * target and the list of drawn players with LocalPlayer(). Positions are derived from region, cell
 * and offset through SubWorld, so placing needs a region index that is not negative.
 */
#include "core/npc/KNpc.h"

#include "base/text/Literals.h"
#include "base/time/ImageClock.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpcAI.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/Wrapping.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreListeners.h"
#include "core/world/KSubWorld.h"

constinit LateArray<KNpc, MAX_NPC> Npc;

namespace {

constexpr uint32_t kDamageFlushTicks = 16;
constexpr uint32_t kNearListTicks = 18;
constexpr uint32_t kChatMilliseconds = 15000;

/// While the number of players drawn is limited, those drawn are the first of the local player's region.
void ChooseDrawnPlayers(const KRegion& region)
{
    KPlayer& player = LocalPlayer();
    if (player.m_PlayerWillDraw == 0 || player.m_PlayerWillDraw == KPlayer::kDrawAllPlayers)
        return;
    // Cleared first, so that entries beyond a short region list hold 0 and not slots of an earlier
    // choice.
    std::ranges::fill(player.m_NearTenPlayer, 0);
    const size_t limit = std::min<size_t>(player.m_PlayerWillDraw, std::size(player.m_NearTenPlayer));
    const KNode* node = region.m_NpcList.GetHead();
    for (size_t i = 0; i < limit && node; ++i, node = node->GetNext())
        player.m_NearTenPlayer[i] = static_cast<int16_t>(static_cast<const KIndexNode*>(node)->m_nIndex);
}

/// The NPC that carries the local player along, if it is in sight.
const KNpc* FindCarrier()
{
    KPlayer& player = LocalPlayer();
    // The slot is only a cache of the id: slots are reused, so it counts only while the NPC in it
    // still has the followed id. Otherwise the id is searched again, and slot 0 stands for no
    // carrier.
    if (!IsNpcSlot(player.m_nFollowNpcIdx) || Npc[player.m_nFollowNpcIdx].m_dwID != player.m_dwFollowNpcID)
        player.m_nFollowNpcIdx = NpcSet.SearchID(player.m_dwFollowNpcID);
    const KNpc& carrier = Npc[player.m_nFollowNpcIdx];
    return player.m_nFollowNpcIdx != 0 && carrier.IsInWorld() ? &carrier : nullptr;
}

} // namespace

void KNpc::Init()
{
    // Assigning a fresh record resets every field not named here, m_Index included. The skill
    // list, the state list and the path finder lie outside the record and keep their contents.
    static_cast<KNpcRecord&>(*this) = {.m_Level = m_Level, .m_nSex = m_nSex};
    m_DataRes.SetBlur(false);
}

void KNpc::Remove()
{
    // Out of the scene first, while the record still knows the slot that it is listed under.
    RemoveRes(false);
    Init();
}

void KNpc::RemoveRes(bool bRunShadow)
{
    m_DataRes.Remove(m_Index, bRunShadow);
}

void KNpc::Activate()
{
    if (m_Index == 0 || m_bExchangeServer)
        return;
    ++m_LoopFrames;
    if (!m_DataRes.m_bMesh)
        m_DataRes.m_cNpcBlur.ChangeAlpha();
    KPlayer& player = LocalPlayer();
    // The beat is the local player's frame counter, not this NPC's own, so damage saved up by
    // SetBlood is shown on a common rhythm of 16 frames.
    if (m_Kind == kind_normal && Npc[player.m_nIndex].m_LoopFrames % kDamageFlushTicks == 0)
        SetBlood(m_BloodTemp, true);
    if (IsPlayer())
        ActivateLocalPlayer();

    // A state that holds the NPC ends the whole tick: AI, command and action are skipped, and so
    // are the look, the placing and the chat timeout below.
    if (IsCounting()) {
        if (m_ProcessState && ProcessState())
            return;
        if (m_ProcessAI)
            KNpcAI(*this).Activate();
        ProcCommand();
        ProcStatus();
    }
    // Tested after the actions, not only at the start, because GetMpsPos gives (0, 0) without a
    // region and the appearance would be placed there.
    if (!IsInWorld())
        return;

    UpdateLook();
    PlaceAppearance();
    // The server never speaks of these, and they must not expire.
    if (m_Kind == kind_bird || m_Kind == kind_mouse)
        Stamp();
    if (m_nChatContentLen > 0 && IR_GetCurrentTime() - m_nCurChatTime > kChatMilliseconds)
        ClearChatInfo();
    // Once for every NPC and not once a tick: the delays that the automatic play sets are tuned to that.
    if (player.m_bAutoDelayTime != 0)
        --player.m_bAutoDelayTime;
}

void KNpc::ActivateLocalPlayer()
{
    m_DataRes.SetState(m_StateSkillList);
    // A knock-back is served even in the tick whose counter is 0; the lists below wait for the
    // next one.
    if (!IsCounting())
        return ServeKnockBack();
    if (m_LoopFrames % kNearListTicks == 0 && IsInWorld())
        ChooseDrawnPlayers(GetRegion());
    LocalPlayer().AgeAutoCancelLists();
    ServeKnockBack();
}

void KNpc::PlaceAppearance()
{
    const bool local = IsPlayer();
    // Switched off again in each tick for other players, so only the local player's blur can last.
    if (m_Kind == kind_player && !local)
        m_DataRes.SetBlur(false);

    const KNpc* shownAt = this;
    // While the local player is carried, its AI is off and it is drawn at the carrier's position
    // and height, but still under its own slot. If the carrier is not found or not in the world,
    // the AI goes off all the same and its own position is used.
    if (local && LocalPlayer().m_dwFollowNpcID != 0 && SubWorld.CanFindWay(false)) {
        m_ProcessAI = false;
        if (const KNpc* carrier = FindCarrier())
            shownAt = carrier;
    }
    const tagPOINT position = shownAt->GetMpsPos();
    m_DataRes.SetPos(m_Index, position.x, position.y, shownAt->m_Height, local);
}

bool KNpc::IsPlayer() const
{
    return m_Index != 0 && m_Index == LocalPlayer().m_nIndex;
}

bool KNpc::SetPlayerIdx(int nIdx)
{
    if (nIdx != CLIENT_PLAYER_INDEX || m_Kind != kind_player)
        return false;
    m_nPlayerIdx = nIdx;
    return true;
}

void KNpc::Stamp()
{
    m_SyncSignal = SubWorld.m_dwCurrentTime;
}

KRegion& KNpc::GetRegion() const
{
    return SubWorld.m_Region[m_RegionIndex];
}

tagPOINT KNpc::GetMpsPos() const
{
    return SubWorld.Map2Mps(m_RegionIndex, m_MapX, m_MapY, m_OffX, m_OffY);
}

void KNpc::TurnTo(int nIdx)
{
    // An index of 0 in the target marks an empty slot, whose position would mean nothing.
    if (m_Index != 0 && IsNpcSlot(nIdx) && Npc[nIdx].m_Index != 0)
        Face(Npc[nIdx].GetMpsPos());
}

void KNpc::Face(tagPOINT point)
{
    if (const int dir = g_GetDirIndex(GetMpsPos(), point); dir >= 0)
        m_Dir = dir;
}

int KNpc::SearchAroundID(uint32_t dwID) const
{
    if (!IsInWorld())
        return 0;
    if (const int found = GetRegion().SearchNpc(dwID))
        return found;
    // A negative entry means that there is no region on that side, and must be skipped before it
    // is used as an index.
    for (const int neighbour : GetRegion().m_nConnectRegion) {
        if (neighbour < 0)
            continue;
        if (const int found = SubWorld.m_Region[neighbour].SearchNpc(dwID))
            return found;
    }
    return 0;
}

void KNpc::SetPhysicsDamage(int nMinDamage, int nMaxDamage)
{
    m_PhysicsDamage.nValue[0] = nMinDamage;
    m_PhysicsDamage.nValue[2] = nMaxDamage;
}

// Base and current maximum are separate fields: this leaves m_CurrentLifeMax alone, just as
// AddCurLifeMax leaves m_LifeMax alone. The mana and stamina pairs work the same way.
void KNpc::AddBaseLifeMax(int nData)
{
    AddWrapping(m_LifeMax, nData);
}

void KNpc::AddBaseManaMax(int nData)
{
    AddWrapping(m_ManaMax, nData);
}

void KNpc::AddBaseStaminaMax(int nData)
{
    AddWrapping(m_StaminaMax, nData);
}

void KNpc::AddCurLifeMax(int nData)
{
    AddWrapping(m_CurrentLifeMax, nData);
}

void KNpc::AddCurManaMax(int nData)
{
    AddWrapping(m_CurrentManaMax, nData);
}

void KNpc::AddCurStaminaMax(int nData)
{
    AddWrapping(m_CurrentStaminaMax, nData);
}

void KNpc::SetMenuState(int nState)
{
    const int previous = std::exchange(m_nState, nState);
    if (previous != nState && IsPlayer()) {
        // The closing notice appears only on the way from open trading to the normal state or to
        // one from PLAYER_MENU_STATE_IDLE up; a change to another state passes silently.
        const bool closed = nState == PLAYER_MENU_STATE_NORMAL || nState >= PLAYER_MENU_STATE_IDLE;
        if (nState == PLAYER_MENU_STATE_TRADEOPEN)
            ShowSystemNotice("Bạn hiện giờ có thể trao đổi"_tcvn);
        else if (previous == PLAYER_MENU_STATE_TRADEOPEN && closed)
            ShowSystemNotice("Bạn hiện giờ không thể trao đổi"_tcvn);
    }
    // Passed on even when the state is unchanged, since GetMenuState reads the appearance's value
    // and not m_nState.
    m_DataRes.SetMenuState(nState);
}
