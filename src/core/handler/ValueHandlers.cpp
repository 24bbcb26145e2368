// The three messages that carry one or two plain numbers, whose type says what they are.
#include "core/handler/HandlerSupport.h"
#include "core/player/KPlayerSet.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/ShellRecords.h"

namespace handler {
namespace {

void SetGameMaster(bool bMaster)
{
    KPlayer& player = LocalPlayer();
    // The first button flag follows the master flag both ways, so losing the role also clears the
    // button; m_bUpdateBtn then marks the change.
    player.m_bGameMaster = player.m_bNeedActBtn[0] = bMaster;
    player.m_bUpdateBtn = true;
}

void ClearPartnersTable()
{
    LocalPlayer().m_ItemList.RemoveAllInOneRoom(room_trade1);
    LocalPlayer().m_ItemList.ClearRoom(room_trade1);
}

void ShowNotInUse()
{
    ShowSystemNotice(FormatText("%s chưa được sử dụng"_tcvn, Me().Name), SMT_PLAYER, SMCT_MSG_BOX, UINT8_MAX);
}

// The type decides how bVar is read: as a number, as a flag or, for types such as BYTE_OFFLINE,
// not at all. Types without a case are ignored.
void s2cSyncByte(const BYTE_SYNC& sync)
{
    switch (sync.Type) {
    case BYTE_RANK: LocalPlayer().m_btRankId = sync.bVar; break;
    case BYTE_NOT_IN_USE: ShowNotInUse(); break;
    case BYTE_VIP_RANK: Me().SetVipRank(sync.bVar); break;
    case BYTE_OFFLINE: CoreDataChanged(GDCNI_PLAYER_OFFLINE); break;
    case BYTE_HIDE_INFO: PlayerSet.m_bHideInfo = sync.bVar; break;
    case BYTE_GAME_MASTER: SetGameMaster(sync.bVar); break;
    case BYTE_CLEAR_TRADE_ROOM: ClearPartnersTable(); break;
    // The byte chooses between two ways of clearing and is not passed on.
    case BYTE_CLEAR_STATES: sync.bVar ? Me().ClearStateSkillEffect2() : Me().ClearStateSkillEffect(); break;
    case BYTE_EMPEROR: LocalPlayer().m_bEmperor = sync.bVar; break;
    case BYTE_TRAIN_OFFLINE: CoreDataChanged(GDCNI_SYNC_AUTO_TRAIN_OFFLINE); break;
    }
}

void s2cSyncWord(const WORD_SYNC& sync)
{
    if (sync.Type == WORD_END_STATE_SKILL)
        Me().ClearStateSkill(sync.wVar);
    else if (sync.Type == WORD_UI_SETTING)
        CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_WORD, sync.wVar);
}

// ---- Two numbers: an NPC and its value

void AddState(KNpc& npc, int nState)
{
    constexpr int kStunPicture = 50;
    // One number holds both parts: the time multiplied by NPC_STATE_TIME_UNIT, plus the picture. A
    // value of 7 units plus 50 gives picture 50, the stun, and time 7. Pictures must therefore
    // stay below the unit.
    const int nPicture = nState % NPC_STATE_TIME_UNIT;
    const int nTime = nState / NPC_STATE_TIME_UNIT;
    if (nPicture == kStunPicture)
        npc.m_StunState.nTime = nTime;
    // The player's own character takes nothing but the stun time from this message; the state
    // itself is added to other NPCs only. The stun therefore has to be handled before this test.
    if (&npc != &Me()) {
        npc.Stamp();
        npc.AddNpcState(nPicture, nTime);
    }
}

void SetNpcValue(const DWORD2_SYNC& sync)
{
    // A value for an NPC that is not found is dropped.
    KNpc* npc = FindNpc(sync.dwVar);
    if (!npc)
        return;
    switch (sync.Type) {
    case DWORD2_NPC_STATE: AddState(*npc, static_cast<int>(sync.dwmVar)); break;
    // The rank is the low four bits, so 0x25 gives 5.
    case DWORD2_GOWN_RANK: npc->SetShowGRank(sync.dwmVar & 0xF); break;
    case DWORD2_MAX_PROGRESS: npc->m_wMaxProcValue = static_cast<uint16_t>(sync.dwmVar); break;
    }
}

// ---- One of the player's items and its value

void SetMaskTime(KItem& item, int32_t nPacked)
{
    // One decimal number carries both values, the level in digits 1 to 4 and the days in digits 5
    // to 9. The level is then kept in a byte.
    item.m_nMaskLevel = static_cast<uint8_t>(DecimalDigits(nPacked, 1, 4));
    item.m_nMaskRemainDay = DecimalDigits(nPacked, 5, 9);
}

void SetMaskType(KItem& item, uint32_t bits)
{
    // Bits 0 to 9 hold the first type, bit 15 the permanent flag, bits 16 to 25 the second type
    // and bits 26 to 31 the level. 0x0C058003 gives type 3, permanent, second type 5 and level 3.
    item.m_nItemMaskType = bits & 0x3FF;
    item.m_nItemMaskTypeF = bits >> 16 & 0x3FF;
    item.m_bMaskPerm = bits & 0x8000;
    // For a mask that is not permanent the level stays as it is, for instance as SetMaskTime left
    // it.
    if (item.m_bMaskPerm)
        item.m_nMaskLevel = static_cast<uint8_t>(bits >> 26);
}

void SetCount(KItem& item, int nCount, int nPlace)
{
    item.SetCount(nCount);
    if (nPlace == pos_equiproom)
        CoreDataChanged(GDCNI_COUNTING_ITEM);
}

void SetItemValue(const DWORD2_SYNC& sync)
{
    ItemPos pos{};
    // The search also fills in the position, which SetCount needs to decide whether to notify. An
    // id that leads to no item slot ends the handling.
    const int nIdx = LocalPlayer().m_ItemList.SearchID(sync.dwVar, &pos);
    if (!IsItemSlot(nIdx))
        return;
    KItem& item = Item[nIdx];
    switch (sync.Type) {
    case DWORD2_MASK_TIME: SetMaskTime(item, static_cast<int32_t>(sync.dwmVar)); break;
    case DWORD2_BAG_COUNT: item.m_BagCount = static_cast<int16_t>(sync.dwmVar); break;
    case DWORD2_ITEM_COUNT: SetCount(item, static_cast<int>(sync.dwmVar), pos.nPlace); break;
    case DWORD2_MASK_TYPE: SetMaskType(item, sync.dwmVar); break;
    }
}

// ---- The player's own values

void SetOffer(int nOffer)
{
    // The gain has to be taken before the new value replaces the old one. The 64-bit difference
    // cannot overflow, even from -2,000,000,000 to 2,000,000,000. A loss or an unchanged value
    // shows no notice.
    if (const int64_t nGain = int64_t{nOffer} - LocalPlayer().m_nOffer; nGain > 0)
        ShowSystemNotice(FormatText("Bạn nhận được %d điểm cống hiến cá nhân"_tcvn, nGain));
    LocalPlayer().m_nOffer = nOffer;
}

void ShowGameResult(ITEM_DATA_KIND eGame, int nResult, int nTimes)
{
    CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(VDataItemRs{static_cast<uint8_t>(nResult), nTimes}), eGame);
}

void ModifyAttrib(int nFirst, int nSecond)
{
    // Two numbers carry four signed halves: the attribute in the low half of the first, then its
    // values in the high half of the first and the low and high halves of the second. 0x00050064
    // and 0x00030002 mean attribute 100 with the values 5, 2 and 3.
    Me().ModifyAttrib({static_cast<int16_t>(nFirst), {nFirst >> 16, static_cast<int16_t>(nSecond), nSecond >> 16}});
}

void StartCoolDown(int nSkillID, uint32_t dwTicks)
{
    KSkillList& skills = Me().m_SkillList;
    // The lookup takes the level the character has now; if it yields no skill, no cooldown is set.
    if (const ISkill* skill = g_SkillManager.GetSkill(nSkillID, skills.GetCurrentLevel(nSkillID))) {
        // The ticks count from m_nLoopRate: 90 ticks while it stands at 1000 give 1090. The delay
        // per cast depends on whether the character is riding.
        skills.SetNextCastTime(nSkillID, dwTicks + static_cast<uint32_t>(g_SubWorldSet.m_nLoopRate),
                               skill->GetDelayPerCast(Me().m_bRideHorse));
    }
}

void ResetSkills(int nPoints)
{
    // The points are reset before the windows are told, so that they read the new state.
    LocalPlayer().ResetSkillPoint(nPoints);
    CoreDataChanged(GDCNI_SKILL_CHANGE, 1);
}

void Follow(uint32_t dwNpcID)
{
    LocalPlayer().m_dwFollowNpcID = dwNpcID;
    Me().ForceDoStand();
    // An id of 0 ends the following. The character stops in both cases, but m_ProcessAI is
    // switched off only for a real target and is not touched for 0.
    if (dwNpcID != 0)
        Me().m_ProcessAI = false;
}

void SetSkillLimits(int nFirst, int nSecond)
{
    LocalPlayer().m_SkillLimitLv1 = static_cast<uint8_t>(nFirst);
    LocalPlayer().m_SkillLimitLv2 = static_cast<uint8_t>(nSecond);
}

// The meaning of dwVar depends on the type: an NPC's id, an item's id, or for many of the player's
// own types the value itself.
void s2cSync2Dword(const DWORD2_SYNC& sync)
{
    KPlayer& player = LocalPlayer();
    // Signed readings of the same bits. Cases that need an id or a tick count use the unsigned
    // originals.
    const auto nFirst = static_cast<int>(sync.dwVar);
    const auto nSecond = static_cast<int>(sync.dwmVar);
    switch (sync.Type) {
    // The NPC and item types are listed twice, here and in the function they go to. A new one
    // needs a case in both places or it is silently ignored.
    case DWORD2_NPC_STATE:
    case DWORD2_GOWN_RANK:
    case DWORD2_MAX_PROGRESS: SetNpcValue(sync); break;
    case DWORD2_MASK_TIME:
    case DWORD2_BAG_COUNT:
    case DWORD2_ITEM_COUNT:
    case DWORD2_MASK_TYPE: SetItemValue(sync); break;
    case DWORD2_REPUTE: player.m_nRepute = nFirst; break;
    case DWORD2_BLESS: player.m_nBless = nFirst; break;
    case DWORD2_ACCUMULATE: player.m_nAccumulate = nFirst; break;
    case DWORD2_HONOR: player.m_nHonor = nFirst; break;
    case DWORD2_PLUS_POINT: player.m_nPlusPoint = nFirst; break;
    case DWORD2_OFFER: SetOffer(nFirst); break;
    case DWORD2_EQUIP_EX_TIME: player.UpdateEquipExTime(nFirst != 0); break;
    case DWORD2_ITEM_LOCK_TIME: player.UpdateItemLockTime(sync.dwVar, sync.dwmVar); break;
    case DWORD2_WHEEL_RESULT: ShowGameResult(ITEM_DATA_WHEEL_RESULT, nFirst, nSecond); break;
    case DWORD2_TREASURE_RESULT: ShowGameResult(ITEM_DATA_TREASURE_RESULT, nFirst, nSecond); break;
    case DWORD2_ATTRIB: ModifyAttrib(nFirst, nSecond); break;
    case DWORD2_COOL_DOWN: StartCoolDown(nFirst, sync.dwmVar); break;
    case DWORD2_RESET_SKILLS: ResetSkills(nFirst); break;
    case DWORD2_FOLLOW: Follow(sync.dwVar); break;
    case DWORD2_BOTTLE: CoreDataChanged(GDCNI_UPDATE_BOTTLEUI, sync.dwVar, nSecond); break;
    case DWORD2_SKILL_LIMITS: SetSkillLimits(nFirst, nSecond); break;
    case DWORD2_EXP_DAY_LIMIT: player.m_nExpDayLimit = nFirst; break;
    case DWORD2_TIME_ONLINE: CoreDataChanged(GDNI_TIME_ONLINE, sync.dwVar); break;
    case DWORD2_TUTORIAL: CoreDataChanged(GDNI_TUT_SHOW, sync.dwVar); break;
    }
}

} // namespace

void AddValueHandlers(HandlerTable& table)
{
    table.On(s2c_sync_a_byte, s2cSyncByte);
    table.On(s2c_sync_2_dword, s2cSync2Dword);
    table.On(s2c_sync_aword, s2cSyncWord);
}

} // namespace handler
