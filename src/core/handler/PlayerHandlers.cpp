// The local player's figures, skills and standing.
#include "base/state/GameState.h"
#include "base/time/KTimer.h"
#include "core/handler/HandlerSupport.h"
#include "core/player/KPlayerSet.h"
#include "core/skill/KSkillManager.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/Send.h"

namespace handler {
namespace {

// Applies the server's word on the local player: life and points, skills, leadership, meridians,
// faction, horse attributes and ping. AddPlayerHandlers binds each message to a function here or
// straight to a KPlayer method. The handlers write mainly into Me(), the player's body in the
// world, and LocalPlayer(), which holds points, team and faction, and many then raise
// CoreDataChanged to tell of the change. SyncEnd starts the game proper, and uses the map, time
// and fight mode as they stand by then.
void SyncEnd()
{
    SendToServer(uint8_t{c2s_syncend});
    PlayerSet.m_bHideInfo = false;
    CoreDataChanged(GDCNI_GAME_START);
    g_SubWorldSet.m_cMusic.Start(SubWorld.m_SubWorldID, static_cast<int>(SubWorld.m_dwCurrentTime), Me().m_FightMode);
    LocalPlayer().m_cPK.Init();
    m_bIsPlayerInGame = true;
}

void SetTeamRole(int nRole)
{
    KPlayerTeam& team = LocalPlayer().m_cTeam;
    // The flag is looked at first, because this function leaves the old figure in place when it
    // clears the flag.
    const int nHeld = !team.m_nFlag ? TEAM_ROLE_NONE : team.IsCaptain() ? TEAM_ROLE_CAPTAIN : TEAM_ROLE_MEMBER;
    // The role comes with each SyncCurNormalData message, so an unchanged one must stop here, or
    // every such message would ask for the team again.
    if (nRole == nHeld || nRole == TEAM_ROLE_UNCHANGED)
        return;
    team.m_nFlag = nRole != TEAM_ROLE_NONE;
    if (team.m_nFlag)
        team.m_nFigure = nRole == TEAM_ROLE_CAPTAIN ? TEAM_CAPTAIN : TEAM_MEMBER;
    LocalPlayer().ApplySelfTeamInfo();
}

void SyncCurNormalData(const CURPLAYER_NORMAL_SYNC& sync)
{
    KNpc& me = Me();
    // A dead player stays at zero life, whatever figure the message carries.
    me.m_CurrentLife = me.IsDead() ? 0 : sync.m_shLife;
    me.m_CurrentStamina = sync.m_shStamina;
    me.m_CurrentMana = sync.m_shMana;
    me.Stamp();
    // One field holds three things: bits 0 and 1 the team role, bit 2 the fight mode, and the bits
    // from 4 up the menu state. For 0x35 that gives role 1, fight mode on and menu state 3.
    me.m_FightMode = sync.m_btTeamData & 4;
    me.SetMenuState(sync.m_btTeamData >> 4);
    SetTeamRole(sync.m_btTeamData & 3);
}

// ---- Skills and points

void s2cSyncAllSkill(const SKILL_SEND_ALL_SYNC&, ByteReader entries)
{
    KSkillList& skills = Me().m_SkillList;
    // The list is emptied first, so a skill the server no longer sends disappears.
    skills.Clear(true);
    for (int i = 0; i < MAX_SYNC_SKILLS; ++i) {
        // The loop runs to the full count even when fewer entries were sent. A missing entry reads
        // as empty and a zero id marks an unused one, and both are passed over.
        const auto entry = entries.Read<SKILL_SEND_ALL_SYNC_DATA>();
        if (entry && entry->SkillId != 0) {
            skills.Add(entry->SkillId, entry->SkillLevel);
            skills.SetSkillCurExp(entry->SkillId, entry->SkillExp);
        }
    }
    CoreDataChanged(GDCNI_SKILL_CHANGE);
}

void s2cGetSkillLevel(const PLAYER_SKILL_LEVEL_SYNC& sync)
{
    if (sync.m_nSkillLevel < 0 || sync.m_nSkillLevel > MAX_SKILLLEVEL)
        return;
    LocalPlayer().m_nSkillPoint = sync.m_nLeavePoint;
    KSkillList& skills = Me().m_SkillList;
    // Slot 0 means not found, so a skill the player lacks is added at the given level. If Add
    // returns 0 as well, the interface is not told.
    if (const int nSlot = skills.FindSame(sync.m_nSkillID))
        skills.SetLevel(nSlot, sync.m_nSkillLevel);
    else if (skills.Add(sync.m_nSkillID, sync.m_nSkillLevel) == 0)
        return;
    CoreDataChanged(GDCNI_FIGHT_SKILL_POINT, 0, LocalPlayer().m_nSkillPoint);
    CoreDataChanged(GDCNI_SKILL_CHANGE);
}

void s2cSkillExp(const PLAYER_SKILL_EXP_SYNC& sync)
{
    Me().m_SkillList.SetSkillCurExp(sync.m_nID, sync.m_nExp);
}

void NetCommandDelMagic(const PLAYER_DELMAGIC_SYNC& sync)
{
    Me().m_SkillList.Remove(sync.SkillId);
    CoreDataChanged(GDCNI_SKILL_CHANGE, 1);
}

void SyncStateEffect(const STATE_EFFECT_SYNC& sync, ByteReader rest)
{
    if (!LocalPlayer().HasBody())
        return;
    std::array<KMagicAttrib, MAX_STATE_EFFECT_ATTRIBS> attribs;
    // Takes the smaller of the array's size and the number of whole records left in the message,
    // so that each Read below has one to give. Three records and a few stray bytes give three.
    const auto sent = std::span(attribs).first(std::min(attribs.size(), rest.Remaining() / sizeof(KMagicAttrib)));
    for (KMagicAttrib& attrib : sent)
        attrib = *rest.Read<KMagicAttrib>();
    // The level field is split: the low 16 bits are the level, the high part a separate last
    // argument. 0x0002000A gives level 10 and 2.
    Me().SetStateSkillEffect(sync.m_dwSkillID, sync.m_nLevel & 0xFFFF, sent, sync.m_nTime, sync.m_nLevel >> 16);
}

void s2cUpdatePoint(const PLAYER_UPDATE_POINT_SYNC& sync)
{
    // Zero leaves the player's old count as it is.
    if (sync.PropPoint != 0)
        LocalPlayer().m_nAttributePoint = sync.PropPoint;
    if (sync.SkillPoint != 0)
        LocalPlayer().m_nSkillPoint = sync.SkillPoint;
    CoreDataChanged(GDCNI_SKILL_CHANGE);
}

void s2cGetLeadExp(const PLAYER_LEAD_EXP_SYNC& sync)
{
    KPlayer& player = LocalPlayer();
    const int nOldLevel = player.m_dwLeadLevel;
    player.m_dwLeadExp = sync.m_dwLeadExp;
    // The old level has to be saved before this line, both for the lookup and for telling whether
    // the level rose. A fall brings no notice.
    player.m_dwLeadLevel = PlayerSet.m_cLeadExp.GetLevel(sync.m_dwLeadExp, nOldLevel);
    player.m_dwNextLevelLeadExp = PlayerSet.m_cLeadExp.GetLevelExp(player.m_dwLeadLevel);
    if (player.m_dwLeadLevel > nOldLevel) {
        ShowSystemNotice(FormatText("Kỹ năng lãnh đạo của bạn thăng lên %d cấp"_tcvn, player.m_dwLeadLevel), SMT_PLAYER,
                         SMCT_CLICK, 1);
    }
}

void s2cSyncMeridian(const MERIDIAN_SYNC& sync)
{
    constexpr int kLevelsPerNumber = 4;
    VUiMeridianStr meridians{.nMerPoint = sync.nMerPoint, .nBlackPoint = sync.nBlackPoint, .bDayBreath = sync.bBrDate};
    for (int i = 0; i < MAX_MERIDIAN; ++i) {
        // Each number packs four levels of two decimal digits. For i = 5 this is the second number
        // and nDigit is 3, so digits 3 and 4 are taken.
        const int nDigit = 1 + 2 * (i % kLevelsPerNumber);
        meridians.nMer[i] = LocalPlayer().m_MerLevel[i] =
            static_cast<uint8_t>(DecimalDigits(sync.nMer.value[i / kLevelsPerNumber], nDigit, nDigit + 1));
    }
    // A negative point count has the meridians added again, after the new levels are stored, in
    // place of the interface event.
    if (sync.nMerPoint < 0)
        LocalPlayer().ReAddMeridian();
    else
        CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(meridians), ITEM_DATA_MERIDIAN);
}

// ---- Faction and horse

void s2cSetFactionData(const PLAYER_FACTION_DATA& sync)
{
    Me().SetCamp(sync.m_btCamp);
    LocalPlayer().m_cFaction.m_nCurFaction = sync.m_btCurFaction;
    CoreDataChanged(GDCNI_PLAYER_BASE_INFO);
}

void s2cLeaveFaction()
{
    LocalPlayer().m_cFaction.LeaveFaction();
    Me().SetCamp(camp_free);
    CoreDataChanged(GDCNI_PLAYER_BASE_INFO);
}

void s2cHorseAttrib2(const PLAYER_APPLY_ATTRIB_COMMAND& sync)
{
    if (const KItem* horse = FindItem(sync.Idx))
        horse->ApplyMagicAttribToNPC(Me(), ITEM_HIDDEN_ATTRIBS);
}

void s2cHorseAttrib(const PLAYER_APPLY_ATTRIB_COMMAND& sync)
{
    if (const KItem* horse = FindItem(sync.Idx))
        horse->RemoveMagicAttribFromNPC(Me(), ITEM_HIDDEN_ATTRIBS);
}

// ---- The round trip

void s2cPing(const PING_COMMAND& ping)
{
    SendToServer(PING_CLIENTREPLY_COMMAND{.m_dwReplyServerTime = ping.m_dwTime, .m_dwClientTime = g_timeGetTime()});
}

void ServerReplyClientPing(const PING_COMMAND& reply)
{
    // The reply's time is taken as a reading of this client's clock, and half the round trip
    // counts as the ping. Sent at 1000 and answered at 1080 gives 40.
    g_SubWorldSet.m_dwPing = (g_timeGetTime() - reply.m_dwTime) / 2;
}

} // namespace

void AddPlayerHandlers(HandlerTable& table)
{
    table.On(s2c_syncend, SyncEnd);
    table.On(s2c_synccurplayer, [](const CURPLAYER_SYNC& sync) { LocalPlayer().SyncCurPlayer(sync); });
    table.On(s2c_synccurplayerskill, s2cSyncAllSkill);
    table.On(s2c_synccurplayernormal, SyncCurNormalData);
    table.On(s2c_playerdelmagic, NetCommandDelMagic);
    table.On(s2c_playerexp, [](const PLAYER_EXP_SYNC& sync) { LocalPlayer().s2cSetExp(sync.m_nExp); });
    table.On(s2c_playerfactiondata, s2cSetFactionData);
    table.On(s2c_playerleavefaction, s2cLeaveFaction);
    table.On(s2c_playersyncleadexp, s2cGetLeadExp);
    table.On(s2c_playerlevelup, [](const PLAYER_LEVEL_UP_SYNC& sync) { LocalPlayer().s2cLevelUp(sync); });
    table.On(s2c_playersyncattribute,
             [](const PLAYER_ATTRIBUTE_SYNC& sync) { LocalPlayer().s2cGetCurAttribute(sync); });
    table.On(s2c_playerskilllevel, s2cGetSkillLevel);
    table.On(s2c_syncmoney, [](const PLAYER_MONEY_SYNC& sync) { LocalPlayer().s2cSyncMoney(sync); });
    table.On(s2c_scriptaction, KPlayer::OnScriptAction);
    table.On(s2c_ping, s2cPing);
    table.On(s2c_syncstateeffect, SyncStateEffect);
    table.On(s2c_replyclientping, ServerReplyClientPing);
    table.On(s2c_playerhorseapplyattrib, s2cHorseAttrib2);
    table.On(s2c_playerhorseremoveattrib, s2cHorseAttrib);
    table.On(s2c_playerskillexp, s2cSkillExp);
    table.On(s2c_updatepoint, s2cUpdatePoint);
    table.On(s2c_updatebasepoint, [](const CURPLAYER_SYNC2& sync) { LocalPlayer().SyncStartGame2(sync); });
    table.On(s2c_tax, KPlayer::UpdateTax);
    table.On(s2c_meridian_sync, s2cSyncMeridian);
}

} // namespace handler
