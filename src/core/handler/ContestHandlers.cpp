// Fights between players, battles, rankings and small games.
#include "core/handler/HandlerSupport.h"
#include "core/player/PlayerSupport.h"
#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/TeamSyncRecords.h"

namespace handler {
namespace {

void s2cPKSyncEnmityState(const PK_ENMITY_STATE_SYNC& sync, ByteReader name)
{
    LocalPlayer().m_cPK.SetEnmityPKState(sync.m_btState, sync.m_dwNpcID, TakeText(name, kMaxName));
}

// Uses the same record as the enmity state; only the setter differs.
void s2cPKSyncExerciseState(const PK_ENMITY_STATE_SYNC& sync, ByteReader name)
{
    LocalPlayer().m_cPK.SetExercisePKState(sync.m_btState, sync.m_dwNpcID, TakeText(name, kMaxName));
}

// ---- Battles and rankings

void SyncSelfBattleInfo(const BATTLESELF_INFO& sync)
{
    VBattleSelfInfo info;
    std::ranges::copy(sync.nParam.Get(), info.nParam);
    // The 0 marks the player's own figures; SyncBRankInfo sends the same event with 1 and a
    // different structure, so the two must stay matched with the receiver.
    CoreDataChanged(GDCNI_UPDATE_BATTLE_INFO, 0, ParamOf(info));
}

void NetCommandBattleInfo(const BATTLE_INFO_SYNC& sync)
{
    // Low half first: 0x00020005 becomes 5 and 2.
    const uint16_t halves[] = {static_cast<uint16_t>(sync.nValue), static_cast<uint16_t>(sync.nValue >> 16)};
    CoreDataChanged(GDCNI_UPDATE_MISSION_TIME, sync.btKind, ParamOf(halves));
}

void SyncBRankInfo(const BATTLERANK_INFO& sync, ByteReader name)
{
    // An overlong name drops the whole record instead of being cut.
    if (sync.NameLen > kMaxName)
        return;
    VBRankInfo info{.nIndex = sync.nIndex};
    std::ranges::copy(sync.nParam.Get(), info.nParam);
    SetField(info.szName, TakeText(name, sync.NameLen));
    CoreDataChanged(GDCNI_UPDATE_BATTLE_INFO, 1, ParamOf(info));
}

void s2cGlobalInfoSync(ByteReader message)
{
    // Passed on undecoded, the message's header included.
    CoreDataChanged(GDCNI_ITEM_DATA_ARRIVE, ParamOf(message.Whole()), ITEM_DATA_GLOBAL_INFO);
}

// All lines are filled before the single call at the end, so one damaged entry drops the whole
// page and no part of it is shown.
void LadderResult(const LADDER_DATA& sync)
{
    std::array<KRankMessage, RANK_PAGE_LINES> lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TRoleList& role = sync.StatData[i];
        // A name without an end, which runs on into the value, marks a damaged list.
        if (AsText(RecordBytes(role)).find('\0') > sizeof role.Name)
            return;
        // SetField answers the length it stored, which becomes the message length.
        lines[i].usMsgLen = static_cast<uint16_t>(SetField(lines[i].szMsg, FieldText(role.Name)));
        lines[i].nValueAppend = role.nValue;
        lines[i].cSortFlag = role.bySort;
    }
    CoreDataChanged(GDCNII_RANK_INFORMATION_ARRIVE, sync.dwLadderID, ParamOf(lines.data()));
}

/// Despite its name, the progress bar.
void LadderList(const PROCESSBAR_SYNC& sync)
{
    // Opening the bar passes the time and the text, closing it passes nothing. The third type does
    // not touch the bar but sends its text as a player attribute, and further values are ignored.
    enum Type { kOpenBar, kCloseBar, kCloseChannel };
    const std::string text(FieldText(sync.szContent));
    switch (sync.nType) {
    case kOpenBar: CoreDataChanged(GDCNI_PROCESSBAR, sync.nTime, TextParam(text)); break;
    case kCloseBar: CoreDataChanged(GDCNI_PROCESSBAR); break;
    case kCloseChannel: CoreDataChanged(GDCNI_PLAYER_RT_ATTRIBUTE, 0, TextParam(text)); break;
    }
}

// ---- Games

void StartDuel(const PLAYER_TO_PLAYER_GAME& sync, std::string_view name)
{
    // nValue2 travels with the name, while nValue1 only chooses between the two start windows.
    V1Value1Name opponent{.nValue = sync.nValue2};
    SetField(opponent.szName, name);
    CoreDataChanged(GDCNI_OPEN_INTERFACE, sync.nValue1 == 0 ? UI_INTERFACE_DUEL_START_2 : UI_INTERFACE_DUEL_START,
                    ParamOf(opponent));
}

void s2cInviteGameP2P(const PLAYER_TO_PLAYER_GAME& sync, ByteReader rest)
{
    // Types 3 to 8 are the steps of a running game, and 5 is the one among them that brings no
    // values.
    enum Type { kInvite, kStart, kEnd, kFirstStep, kStepWithoutValues = 5, kLastStep = 8 };
    // One byte more than the name for its terminating zero; anything longer is dropped whole.
    if (rest.Remaining() > kMaxName + 1)
        return;
    const std::string_view name = rest.ReadTerminatedText();

    if (sync.btType == kInvite) {
        player::ShowInvitation("%s mời bạn chơi trò Oẳn tù tì"_tcvn, SMT_SYSTEM, SMCT_UI_GAMEP2P, name, 0,
                               sync.nValue1);
    } else if (sync.btType == kStart) {
        StartDuel(sync, name);
    } else if (sync.btType == kEnd) {
        CoreDataChanged(GDCNI_OPEN_INTERFACE, UI_INTERFACE_DUEL_END);
    } else if (sync.btType <= kLastStep) {
        const V2ValueInfo values{sync.nValue1, sync.nValue2};
        // Type 3 gives UI_SETTING_DUEL_FIRST itself and type 8 the setting five above it, so those
        // settings must stay consecutive. Type 5 sends null instead of the values.
        CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_DUEL_FIRST + (sync.btType - kFirstStep),
                        ParamOf(sync.btType == kStepWithoutValues ? nullptr : &values));
    }
}

void s2cBottleSync(ByteReader message)
{
    CoreDataChanged(GDCNI_OPEN_INTERFACE, UI_INTERFACE_BOTTLE, ParamOf(message.Whole()));
}

} // namespace

// A handler's parameters tell what it works on: a record, a record with the bytes behind it, or
// the bare reader for messages that are passed on whole.
void AddContestHandlers(HandlerTable& table)
{
    table.On(s2c_battle_selfinfo, SyncSelfBattleInfo);
    table.On(s2c_invitep2p, s2cInviteGameP2P);
    table.On(s2c_battleinfo, NetCommandBattleInfo);
    table.On(s2c_globalinfosync, s2cGlobalInfoSync);
    table.On(s2c_bottlesync, s2cBottleSync);
    table.On(s2c_pksyncnormalflag,
             [](const PK_NORMAL_FLAG_SYNC& sync) { LocalPlayer().m_cPK.SetNormalPKState(sync.m_btFlag); });
    table.On(s2c_pksyncenmitystate, s2cPKSyncEnmityState);
    table.On(s2c_pksyncexercisestate, s2cPKSyncExerciseState);
    table.On(s2c_pksyncpkvalue, [](const PK_VALUE_SYNC& sync) { LocalPlayer().m_cPK.SetPKValue(sync.m_nPKValue); });
    table.On(s2c_ladderresult, LadderResult);
    table.On(s2c_ladderlist, LadderList);
    table.On(s2c_battlerank_info, SyncBRankInfo);
}

} // namespace handler
