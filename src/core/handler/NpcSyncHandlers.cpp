// The map, and what NPCs are, look like and where they stand.
#include "base/text/Text.h"
#include "base/time/KTimer.h"
#include "core/handler/HandlerSupport.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpcSet.h"
#include "core/world/KSubWorld.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/Send.h"
#include "net/protocol/ShellRecords.h"

namespace handler {
namespace {

// How far the client's prediction may be off before it is corrected, in pixels.
constexpr int kNpcTolerance = 50;
// Applies only while both the server and the client have the player standing; see
// SyncNpcMinPlayer.
constexpr int kStandingPlayerTolerance = 100;
constexpr int kSkillTolerance = 15;

constexpr int kPlainClothes = 18;
constexpr int16_t kUniformMaleMask = 94;
constexpr int16_t kUniformFemaleMask = 87;
constexpr size_t kMaxStallText = 64;
constexpr size_t kMaxTongTitle = 29;
constexpr uint8_t kRequestStates = 8;
constexpr uint32_t kServerSilenceMs = 60000;

// Copies the states behind a record into a fixed array. The count is the smallest of the number
// announced, the room in the array and the whole 32-bit values left in the message: with 5
// announced and 10 bytes left, 2 are read. That bound is why the constructor can use each read
// without a check.
class StateList {
public:
    StateList(size_t count, ByteReader states)
        : m_nCount(std::min({count, m_States.size(), states.Remaining() / sizeof(int32_t)}))
    {
        for (size_t i = 0; i < m_nCount; ++i)
            m_States[i] = *states.Read<int32_t>();
    }

    // The span points into this object and must not outlive it.
    std::span<const int32_t> View() const { return std::span(m_States).first(m_nCount); }

private:
    std::array<int32_t, MAX_NPC_SYNC_STATES> m_States{};
    size_t m_nCount;
};

/// The player can choose to see all other players in one of two masks.
int16_t MaskFor(const KNpc& npc, int16_t nServerMask)
{
    if (npc.m_Kind != kind_player || !LocalPlayer().m_bSameNpcMode)
        return nServerMask;
    return npc.m_NpcSettingIdx == PLAYER_MALE_NPCTEMPLATEID ? kUniformMaleMask : kUniformFemaleMask;
}

int LifeLost(int nBefore, int nAfter)
{
    // The difference is taken in 64 bits and held between 0 and INT_MAX. Going from 100 to 70
    // gives 30; going from 70 to 100 gives 0, so healing never shows as damage.
    return static_cast<int>(std::clamp<int64_t>(int64_t{nBefore} - nAfter, 0, INT_MAX));
}

void SetStallText(KNpc& npc, std::string_view plain)
{
    // At most 63 bytes go into the two conversions, which work in place, and the result is cut
    // once more to 64 for the field.
    std::string text(plain.substr(0, kMaxStallText - 1));
    ConvertFaceCodes(text, kMaxStallText);
    TEncodeText(text);
    npc.m_szSaleInfo = text.substr(0, kMaxStallText);
}

void SyncWorld(const defWORLD_SYNC& sync)
{
    // Without a body, Me() is the unused slot 0, which must not get commands.
    if (LocalPlayer().HasBody())
        Me().SendCommand(do_stand);
    // The same map is not loaded again, so what is in the current window stays.
    if (sync.SubWorld != SubWorld.m_SubWorldID)
        SubWorld.LoadMap(sync.SubWorld, sync.Region);
}

// ---- The full description

KNpc* CreateNpc(const NPC_SYNC& sync)
{
    // Nothing could find or free an NPC without an id.
    const int nIdx = sync.ID != 0 ? NpcSet.Add(sync.NpcSettingIdx, 0, sync.MapX, sync.MapY) : 0;
    if (!IsNpcSlot(nIdx))
        return nullptr;

    KNpc& npc = Npc[nIdx];
    npc.m_dwID = sync.ID;
    npc.m_Kind = sync.m_btKind;
    npc.m_Height = 0;
    npc.m_nMaskKind = MaskFor(npc, sync.m_nMaskKind);
    npc.m_CurrentLife = sync.nCurLife;
    npc.m_CurrentLifeMax = sync.nMaxLife;
    if (npc.m_Kind == kind_player || (npc.m_Kind == kind_partner && npc.HasPlayerBody())) {
        npc.m_HelmType = npc.m_ArmorType = kPlainClothes;
        npc.m_WeaponType = 0;
    }
    // A negative mask kind means that there is no mask to show.
    if (npc.m_Kind == kind_player)
        npc.m_bShowMask = npc.m_nMaskKind >= 0;
    // A new NPC has no earlier life to compare with, so the loss is counted from the maximum: 80
    // of 100 shows 20.
    if (npc.m_Kind == kind_normal && (sync.btNewWake & NPC_SHOWS_DAMAGE))
        npc.SetBlood(LifeLost(sync.nMaxLife, sync.nCurLife), true);
    return &npc;
}

float SpriteScale(uint8_t bossBits)
{
    // The upper three bits are tenths. A 3 there gives 1.3, or 0.7 with NPC_SHRINKS; a 0 gives 0
    // and not 1.
    const float change = static_cast<float>(bossBits >> 5) / 10;
    return change == 0 ? 0 : bossBits & NPC_SHRINKS ? 1 - change : 1 + change;
}

void DescribeNpc(KNpc& npc, const NPC_SYNC& sync, ByteReader states)
{
    // Several fields share a byte, half each. A Camp of 0x21, for example, means camp 1 and
    // current camp 2.
    npc.m_nTheStar = sync.btNewWake >> 4;
    npc.m_Series = sync.m_bySeries & 0xF;
    npc.m_FightMode = sync.m_bySeries & NPC_FIGHTS;
    npc.m_Camp = sync.Camp & 0xF;
    npc.m_CurrentCamp = sync.Camp >> 4;
    // NPC_PK_FIGHT wins when both bits are set. With neither, the flag keeps the value it had.
    if (sync.m_bySeries & NPC_PK_FIGHT)
        npc.m_nPKFlag = enumPK_FIGHT;
    else if (sync.m_bySeries & NPC_PK_MURDER)
        npc.m_nPKFlag = enumPK_MURDER;
    npc.m_bNpcHideInfo = sync.m_bySeries & NPC_HIDES_INFO;
    npc.m_bNpcHideLifeSeries = sync.btNewWake & NPC_HIDES_LIFE;
    npc.m_nBossType = sync.Blueboss & NPC_BOSS_TYPE;
    // For the local player only the riding flag is taken; the speeds and the state list in this
    // message are used for others alone.
    if (&npc == &Me()) {
        npc.m_bRideHorse = sync.Blueboss & NPC_RIDES;
    } else {
        npc.m_CurrentRunSpeed = sync.RunSpeed;
        npc.m_CurrentWalkSpeed = sync.WalkSpeed;
        // The temporary list lives to the end of this statement, which covers the call that reads
        // its view.
        npc.SetNpcState(StateList(sync.btStateCount, states).View());
    }
    npc.m_SprScale = SpriteScale(sync.Blueboss);
    npc.m_nForceSpeed = sync.m_nForceSpeed;
    npc.SendCommand(static_cast<NPCCMD>(sync.m_Doing), sync.MapX, sync.MapY);
    npc.Stamp();
    npc.Name = FieldText(sync.m_szName);
}

void SyncNpc(const NPC_SYNC& sync, ByteReader states)
{
    // The request is settled even when the position turns out to lie outside the window and
    // nothing is created. SyncNpcMin asks only for ids without an open request, so a leftover
    // entry would keep it from asking again.
    NpcSet.RemoveNpcRequest(sync.ID);
    const MapPos at = SubWorld.Mps2Map(sync.MapX, sync.MapY);
    if (at.nRegion < 0)
        return;

    KNpc* npc = FindNpc(sync.ID);
    if (npc) {
        // Two numbers in one: 0x00120005 is template 18 at level 5. CreateNpc passes the value on
        // to NpcSet.Add unsplit.
        npc->m_NpcSettingIdx = sync.NpcSettingIdx >> 16;
        npc->m_Level = sync.NpcSettingIdx & 0xFFFF;
        npc->MoveToCell(at, false);
    } else {
        npc = CreateNpc(sync);
    }
    if (npc)
        DescribeNpc(*npc, sync, states);
}

// ---- The short refresh

void RefreshOtherNpc(KNpc& npc, const NPC_NORMAL_SYNC& sync, const MapPos& at)
{
    // Noted before PutNpcAt, which may bring the NPC back into the world and so hide that it was
    // away.
    const bool bReturns = !npc.IsInWorld();
    // A change of region always moves the NPC, even out of the world when the new region is
    // negative. Within a region, a gap of up to 50 is left to prediction, and a dead NPC is not
    // shifted at all.
    if (at.nRegion != npc.m_RegionIndex ||
        (!npc.IsDead() && g_GetDistance(npc.GetMpsPos(), {sync.MapX, sync.MapY}) > kNpcTolerance))
        PutNpcAt(npc, at);
    // This short message carries no state list, so one is requested when an NPC comes back, for
    // players even if the count is 0.
    if (bReturns && (sync.StateCount != 0 || npc.m_Kind == kind_player))
        SendToServer(DWORD2_SYNC{.Type = kRequestStates, .dwVar = npc.m_dwID});
    if (sync.Doing == do_stand)
        npc.ProcNetCommand(do_stand);

    // LifePerCent is stored as the life itself, with negative values raised to 0. The former value
    // is kept just long enough to work out the loss.
    const int nLifeBefore = std::exchange(npc.m_CurrentLife, std::max(int{sync.LifePerCent}, 0));
    if (npc.m_Kind == kind_normal)
        npc.SetBlood(LifeLost(nLifeBefore, npc.m_CurrentLife), true);
    npc.m_CurrentRunSpeed = sync.RunSpeed;
    npc.m_CurrentWalkSpeed = sync.WalkSpeed;
    npc.m_CurrentAttackSpeed = sync.AttackSpeed;
    npc.m_CurrentCastSpeed = sync.CastSpeed;
}

void RefreshCondition(KNpc& npc, const NPC_NORMAL_SYNC& sync)
{
    npc.m_nMaskKind = MaskFor(npc, sync.m_nMaskKind);
    npc.m_CurrentCamp = sync.Camp;
    npc.m_CurrentLifeMax = sync.CurLifeMax;
    // The times receive the bare flag bit: not a duration, but nonzero while the server reports
    // the state and 0 once it stops.
    npc.m_FreezeState.nTime = sync.State & STATE_FREEZE;
    npc.m_PoisonState.nTime = sync.State & STATE_POISON;
    npc.m_HideStateTime = sync.State & STATE_HIDE;
    npc.m_nFrozenTime = sync.State & STATE_FROZEN;
    npc.m_FightMode = sync.State & STATE_FIGHT;
    npc.m_nForceSpeed = sync.m_nForceSpeed;
    npc.Stamp();
}

void SyncNpcMin(const NPC_NORMAL_SYNC& sync)
{
    const MapPos at = SubWorld.Mps2Map(sync.MapX, sync.MapY);
    // The region's value is taken over before any of the returns below, so it is updated even for
    // a dead or unknown NPC.
    if (at.nRegion >= 0)
        SubWorld.m_Region[at.nRegion].m_nNpcNode = sync.wNpcNode;
    // Death and revival have handlers of their own, so nothing of the NPC is refreshed from such a
    // message.
    if (sync.Doing == do_death || sync.Doing == do_revive)
        return;

    if (KNpc* npc = FindNpc(sync.ID)) {
        if (npc != &Me()) {
            // An NPC that is out of the world and would stay out needs no refresh. This also keeps
            // RefreshOtherNpc from taking it for one that returns.
            if (!npc->IsInWorld() && at.nRegion < 0)
                return;
            RefreshOtherNpc(*npc, sync, at);
        }
        RefreshCondition(*npc, sync);
    } else if (!NpcSet.IsNpcRequestExist(sync.ID)) {
        SendClientCmdRequestNpc(sync.ID);
        NpcSet.InsertNpcRequest(sync.ID);
    }
    g_LoginLogic.UpdateClientRequestTime(false, kServerSilenceMs);
}

// ---- The local player's position

void PutPlayerAt(const NPC_PLAYER_TYPE_NORMAL_SYNC& sync, bool bMoveWindow)
{
    // The largest offset that still lies within one cell. Offsets from the message are cut to it,
    // so that they cannot reach into the next cell.
    constexpr int kLastOffset = (kCellSize << kOffsetBits) - 1;
    // The player leaves the world before the map is loaded, so no region of the old window still
    // holds the figure when the window changes.
    Me().LeaveWorld();
    if (bMoveWindow)
        SubWorld.LoadMap(SubWorld.m_SubWorldID, RegionIdAt(sync.m_dwMapX, sync.m_dwMapY));
    // Must come after LoadMap, because the region and cell of a point depend on the window that is
    // loaded.
    MapPos at = SubWorld.Mps2Map(sync.m_dwMapX, sync.m_dwMapY);
    at.nOffX = std::min(int{sync.m_wOffX}, kLastOffset);
    at.nOffY = std::min(int{sync.m_wOffY}, kLastOffset);
    PutNpcAt(Me(), at);
}

void SyncNpcMinPlayer(const NPC_PLAYER_TYPE_NORMAL_SYNC& sync)
{
    KNpc& me = Me();
    // With no body, `me` is slot 0, whose id says nothing; the message must also name the local
    // player.
    if (!LocalPlayer().HasBody() || sync.m_dwNpcID != me.m_dwID)
        return;
    const tagPOINT point{sync.m_dwMapX, sync.m_dwMapY};
    const bool bInWindow = SubWorld.Mps2Map(point.x, point.y).nRegion >= 0;

    if (!me.IsInWorld()) {
        if (!bInWindow)
            return;
        // If the point lies in the region that was loaded last, the window is already right and is
        // kept. The player is put down and a run command to the same point is sent. Otherwise the
        // window is first moved around the point.
        const bool bWhereExpected = RegionIdAt(point.x, point.y) == SubWorld.m_nJustLoadRID;
        PutPlayerAt(sync, !bWhereExpected);
        if (bWhereExpected)
            SendClientCmdRun(point.x, point.y);
    } else if (!bInWindow) {
        // The player is in the world but the server's point is beyond the window, so the window
        // follows, and a run command to the point is sent.
        PutPlayerAt(sync, true);
        SendClientCmdRun(point.x, point.y);
    } else if (LocalPlayer().m_dwFollowNpcID == 0 && sync.m_byDoing == do_stand && me.m_Doing == do_stand &&
               g_GetDistance(me.GetMpsPos(), point) > kStandingPlayerTolerance) {
        me.UpdatePlayerPos(point.x, point.y);
    }
    me.Stamp();
}

void s2cUpdatePos(const SKILL_POSITION_SYNC& sync)
{
    // Positions on another map cannot be compared with the ones here.
    if (sync.wMap != SubWorld.m_SubWorldID)
        return;
    if (g_GetDistance(Me().GetMpsPos(), {sync.nPlayerX, sync.nPlayerY}) > kSkillTolerance)
        Me().UpdatePlayerPos(sync.nPlayerX, sync.nPlayerY);

    KNpc* npc = FindOtherNpc(sync.dwNpcID);
    if (!npc)
        return;
    // Stamped before the position is judged, so an NPC that stays put still counts as heard of.
    npc->Stamp();
    const MapPos at = SubWorld.Mps2Map(sync.nNpcX, sync.nNpcY);
    // The NPC is moved only if it is alive, already in the world and going to a loaded region;
    // this message never brings one in or takes one out.
    if (!npc->IsDead() && npc->IsInWorld() && at.nRegion >= 0 &&
        g_GetDistance(npc->GetMpsPos(), {sync.nNpcX, sync.nNpcY}) > kSkillTolerance)
        PutNpcAt(*npc, at);
}

// ---- The looks and titles of players

void SyncPlayer(const PLAYER_SYNC& sync, ByteReader texts)
{
    KNpc* npc = FindNpc(sync.ID);
    if (!npc)
        return;
    npc->m_Kind = kind_player;
    // The star animation restarts only when the value changes. Repeated messages with the same
    // value would otherwise hold it at its first frame.
    if (std::exchange(npc->m_TransLife, sync.bTransLife) != sync.bTransLife) {
        npc->m_dwTransStarCurTime = g_timeGetTime();
        npc->m_nTransStarCurFrame = 0;
    }
    npc->SetVipRank(sync.nVipRank);
    npc->m_btTFigure = sync.m_btTongFigure;
    npc->m_nTongFlag = sync.m_dwTongNameID;
    // The two texts lie back to back without a separator, so the stall text has to be taken first,
    // by its full length, for the title to begin at the right byte.
    SetStallText(*npc, TakeText(texts, sync.bSaleLen));
    // A full length of 50 with a stall text of 12 leaves 38 for the title, of which 29 are taken.
    // A full length smaller than the stall's gives 0, not a huge unsigned number.
    const auto titleLength = static_cast<size_t>(std::max(sync.bFullLen - sync.bSaleLen, 0));
    npc->m_szTongTitle = TakeText(texts, std::min(titleLength, kMaxTongTitle));
    npc->Stamp();
}

void SetPlayerFlags(KNpc& npc, uint8_t flags)
{
    npc.m_FightMode = flags & PLAYER_FIGHTS;
    npc.m_nSleepFlag = (flags & PLAYER_SLEEPS) != 0;
    npc.m_DataRes.SetSleepState(npc.m_nSleepFlag);
    npc.SetMenuStateTeamOpen(flags & PLAYER_TEAM_IS_OPEN);
    npc.m_PKMaxVal = (flags & PLAYER_PK_IS_HIGH) != 0;
    // With the uniform look chosen, the mask is shown whatever the server's flag says, to match
    // MaskFor.
    npc.m_bShowMask = (flags & PLAYER_SHOWS_MASK) || LocalPlayer().m_bSameNpcMode;
    // SetBlur is called only when the flag changes, not with each refresh.
    if (const bool bShadow = flags & PLAYER_HAS_SHADOW; std::exchange(npc.m_bRunShadow, bShadow) != bShadow)
        npc.m_DataRes.SetBlur(bShadow);
}

void SyncPlayerMin(const PLAYER_NORMAL_SYNC& sync)
{
    KNpc* npc = FindNpc(sync.ID);
    if (!npc)
        return;
    npc->m_HelmType = sync.HelmType;
    npc->m_ArmorType = sync.ArmorType;
    npc->m_WeaponType = sync.WeaponType;
    // Sent one higher than it is stored, so that 0 can mean none: 3 becomes horse 2, and 0 becomes
    // -1, which is not riding. The gown below is shifted the same way.
    npc->m_HorseType = sync.HorseType - 1;
    npc->m_bRideHorse = npc->m_HorseType >= 0;
    npc->m_Kind = kind_player;
    npc->SetGownRank(static_cast<int16_t>(sync.m_GownType - 1));
    npc->m_CurrentManaMax = sync.nCurrentManaMax;
    npc->m_CurrentStaminaMax = sync.nCurrentStaminaMax;
    npc->SetMenuState(sync.m_btMenuState);
    npc->m_nPKFlag = sync.btPKMode;
    // The local player's current mana is not taken from this message, only the maximum.
    if (npc != &Me())
        npc->m_CurrentMana = sync.nCurrentMana;
    npc->m_FactionNo = sync.nFaction;
    npc->SetExpandRank(sync.shRankID);
    SetPlayerFlags(*npc, sync.m_btSomeFlag);
    npc->Stamp();
}

void s2cBroadCastTitle(const NPC_TITLE_SYNC& sync, ByteReader text)
{
    KNpc* npc = FindNpc(sync.m_dwNpcID);
    if (!npc)
        return;
    npc->Stamp();
    if (sync.m_Type == NPC_TITLE_TONG) {
        npc->m_btTFigure = sync.m_btFigure;
        npc->m_nTongFlag = sync.m_dwTongNameID;
        npc->m_szTongTitle = TakeText(text, kMaxTongTitle);
    } else if (sync.m_Type == NPC_TITLE_STALL) {
        // A player who gets a stall text is made to sit if not sitting already, so the figure
        // matches the stall.
        if (npc->m_Kind == kind_player && npc->m_Doing != do_sit)
            npc->SendCommand(do_sit);
        SetStallText(*npc, text.ReadTerminatedText());
    }
}

void s2cUpdateNpcState(const NPC_SYNC_STATEINFO& sync, ByteReader rest)
{
    KNpc* npc = FindOtherNpc(sync.m_ID);
    if (!npc)
        return;
    const StateList states(sync.btStateCount, rest);
    // Type 0 replaces the whole list, and an empty one clears it as far as SetNpcState is given no
    // states. Other types add to what is there, each value holding two numbers: three times
    // NPC_STATE_TIME_UNIT plus 7 is passed on as 7 and 3.
    if (sync.btType == 0) {
        npc->SetNpcState(states.View());
    } else {
        for (const int32_t state : states.View())
            npc->AddNpcState(state % NPC_STATE_TIME_UNIT, state / NPC_STATE_TIME_UNIT);
    }
    npc->Stamp();
}

void s2cChallTongSync(const PLAYER_CHALLTSYNC& sync, ByteReader guilds)
{
    if (KNpc* npc = FindNpc(sync.dwNpcID)) {
        npc->m_bInMission = sync.m_bInMission;
        // The number of bytes read follows from the type of the member, so changing that type
        // changes how the message is read.
        npc->m_nChallTongId = guilds.ReadPadded<decltype(npc->m_nChallTongId)>();
    }
}

} // namespace

void AddNpcSyncHandlers(HandlerTable& table)
{
    table.On(s2c_syncworld, SyncWorld);
    table.On(s2c_syncplayer, SyncPlayer);
    table.On(s2c_syncplayermin, SyncPlayerMin);
    table.On(s2c_syncnpc, SyncNpc);
    table.On(s2c_syncnpcmin, SyncNpcMin);
    table.On(s2c_syncnpcminplayer, SyncNpcMinPlayer);
    table.On(s2c_challtongsync, s2cChallTongSync);
    table.On(s2c_syncnpcstate, s2cUpdateNpcState);
    // Dropping the failed request lets the next short refresh of that id ask again.
    table.On(s2c_requestnpcfail, [](const NPC_ID_SYNC& sync) { NpcSet.RemoveNpcRequest(sync.ID); });
    table.On(s2c_npctitle, s2cBroadCastTitle);
    table.On(s2c_updateskillposition, s2cUpdatePos);
    table.Ignore(s2c_changeweather);
}

} // namespace handler
