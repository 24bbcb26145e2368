// The operations of the game's flow, the player's actions, options and dialogues, and the switch over all of them.
#include "base/container/ByteWriter.h"
#include "base/file/KFilePath.h"
#include "base/sound/KSoundCache.h"
#include "base/text/Literals.h"
#include "core/item/KViewItem.h"
#include "core/item/KViewShop.h"
#include "core/npc/KNpcSet.h"
#include "core/object/KObjSet.h"
#include "core/player/KOption.h"
#include "core/player/ScriptAction.h"
#include "core/shell/KCore.h"
#include "core/shell/ShellItems.h"
#include "core/world/KSubWorldSet.h"
#include "net/protocol/Send.h"
#include "net/protocol/ShellRecords.h"
#include "scene/place/KScenePlaceC.h"

using namespace shell;

namespace {

/// The server's codes for Send2Dword2Server.
enum RequestCode : uint8_t { kRepairItem = 9, kNamePlayer = 13, kTravel = 14 };
// Numbered from 0 in this order and sent as byKind, so inserting or moving an entry changes what
// the server receives.
enum DuelKind : uint8_t { kDuelInvite, kDuelAnswer, kDuelMove, kDuelSignal, kDuelValue };

// Both limits are compared with string sizes and so count bytes, not letters.
constexpr size_t kMaxNameLength = 31;
constexpr size_t kMaxSignLength = 17;
constexpr int kDuelInvitedText = 1595;

// A rider is refused with a notice. Sitting down isn't held back by being busy, but standing up
// is, and then nothing happens.
void ToggleSit()
{
    KNpc& me = MyNpc();
    if (me.m_bRideHorse) {
        ShowSystemNotice(CoreText("NoSitWhileHorse"), SMT_PLAYER, SMCT_CLICK);
    } else if (me.m_Doing != do_sit) {
        // The command moves the player's own figure, and the call after it tells the server. Both
        // are needed to keep the two in step.
        me.SendCommand(do_sit);
        SendClientCmdSit(true);
    } else if (!IsBusy()) {
        me.SendCommand(do_stand);
        SendClientCmdSit(false);
    }
}

// Being busy or having no horse ends this silently; sitting gets a notice. Nothing changes locally
// here: only the request is sent.
void ToggleRide()
{
    if (IsBusy() || !Equipped(itempart_horse))
        return;
    if (MyNpc().m_Doing == do_sit)
        ShowSystemNotice(CoreText("NoHorseWhileSit"));
    else
        SendClientCmdHorse();
}

void PlayerAction(uintptr_t uAction)
{
    switch (uAction) {
    case PA_RUN: LocalPlayer().m_RunStatus = !LocalPlayer().m_RunStatus; break;
    case PA_SIT: ToggleSit(); break;
    case PA_RIDE: ToggleRide(); break;
    default: break;
    }
}

void SetImmediateSkill(const KUiGameObject& skill, int nSlot)
{
    constexpr int kLeft = 0, kRight = 1, kWeaponAttack = -1;

    int nSkillID = static_cast<int>(skill.uId);
    if (nSlot != kLeft && nSlot != kRight) {
        LocalPlayer().SetCustomSkill(nSkillID, nSlot, static_cast<int>(skill.uMode));
        return;
    }
    // An id of -1 is replaced by the skill of the weapon now in use. The check below comes
    // afterwards, so it also stops a weapon that yields no valid skill.
    if (nSkillID == kWeaponAttack)
        nSkillID =
            g_GetWeaponSkill(LocalPlayer().m_ItemList.GetWeaponType(), LocalPlayer().m_ItemList.GetWeaponParticular());
    if (nSkillID < 1)
        return;
    if (nSlot == kLeft)
        LocalPlayer().SetLeftSkill(nSkillID);
    else
        LocalPlayer().SetRightSkill(nSkillID);
}

void SetOption(uintptr_t uOption, int nValue)
{
    switch (uOption) {
    case OPTION_MUSIC_VALUE: Option.SetMusicVolume(nValue); break;
    case OPTION_SOUND_VALUE: Option.SetSndVolume(nValue); break;
    case OPTION_BRIGHTNESS: Option.SetGamma(nValue); break;
    case OPTION_WEATHER: g_ScenePlace.EnableWeather(true); break;
    case OPTION_CHANGE_WEATHER: g_ScenePlace.ChangeWeather(nValue); break;
    default: break;
    }
}

// Stopping acts on the sound that the cache returns for the same name, so the caller must pass the
// name it played. The volume goes from percent to a fraction, 40 becoming 0.4, and is clamped
// first.
void PlaySound(std::string_view file, bool bStop)
{
    KWavSound* pSound = g_SoundCache.GetSound(file);
    if (!pSound)
        return;
    if (bStop)
        pSound->Stop();
    else
        pSound->Play(0, static_cast<float>(std::clamp(Option.m_nSndVolume, 0, 100)) / 100, false);
}

// Stores the index only if it still names a player, so one that now belongs to another kind of
// figure leaves the current target as it was.
void Follow(const KUiPlayerItem& player)
{
    if (const KNpc* pNpc = NpcAt(player.nIndex); pNpc && pNpc->m_Kind == kind_player)
        MyNpc().m_nPeopleIdx = player.nIndex;
}

void EndView(bool bShop)
{
    if (bShop)
        g_cViewShop.DeleteAll();
    else
        g_cViewItem.DeleteAll();
}

// The number selects both text and channel: a few notices have fixed wording, 14 to 17 go out as
// messages to the player, and the rest are looked up under a key such as Notice5.
void ShowNumberedNotice(uintptr_t uNumber, intptr_t nParam)
{
    constexpr uintptr_t kLastNotice = 23;
    // The number is unsigned, so a negative one turned into uintptr_t is huge and is rejected here
    // too.
    if (uNumber > kLastNotice)
        return;

    const std::string key = fmt::format("Notice{}", uNumber);
    switch (uNumber) {
    case 2: ShowSystemNotice(LockedText()); break;
    case 9: ShowSystemNotice("Đã có vật phẩm cùng loại"_tcvn); break;
    case 13: ShowSystemNotice("Danh sách hảo hữu đầy!"_tcvn); break;
    case 23: ShowSystemNotice("Rương đang bị khóa. Xin vui lòng mở khóa mới có thể thao tác."_tcvn); break;
    // These three read nParam as the address of a text to insert; the others don't touch it.
    case 10:
    case 20:
    case 22: ShowSystemNotice(CoreText(key, ParamText(nParam))); break;
    case 14:
    case 15:
    case 16:
    case 17: LocalPlayer().Msg2Player(CoreText(key)); break;
    default: ShowSystemNotice(CoreText(key)); break;
    }
}

// The two settings run in opposite directions. For the same look, levels 0, 1 and 2 become modes
// 2, 1 and 0. For the players drawn, levels 0, 1, 2 and 3 become 0, 15, 20 and 255. Higher levels
// count as the highest.
void SetCrowdDetail(bool bSameLook, intptr_t nLevel)
{
    if (bSameLook)
        LocalPlayer().m_bSameNpcMode = nLevel >= 2 ? 0 : nLevel == 1 ? 1 : 2;
    else
        LocalPlayer().m_PlayerWillDraw = nLevel >= 3 ? 255 : nLevel == 2 ? 20 : nLevel == 1 ? 15 : 0;
}

// Kind 1 takes the address of a name and sends its id as the second argument; without a name
// nothing is sent. Other kinds pass nParam on as a number in the last argument.
void GameMasterCommand(int nKind, intptr_t nParam)
{
    constexpr int kByName = 1;
    if (nKind != kByName)
        LocalPlayer().AutoActiveEx(nKind, 0, 0, static_cast<int>(nParam));
    else if (nParam)
        LocalPlayer().AutoActiveEx(nKind, g_FileName2Id(ParamText(nParam)), 0, 0);
}

// With an empty hand or no room in the bag nothing happens, and the player isn't told.
void PutHandItemInBag()
{
    if (const KItem* pItem = HandItem())
        MoveHandItemTo(*pItem, room_equipment, pos_equiproom);
}

void InviteToDuel(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return;
    GAME_P2P_COMMAND head{.byKind = kDuelInvite};
    // The name follows the header in the same message, so the length must grow by its bytes before
    // the header is written: a name of 5 adds 5.
    head.wLength += static_cast<uint16_t>(name.size());
    SendBytesToServer(ByteWriter().Write(head).WriteText(name).View());
    LocalPlayer().MsgSystemBox(kDuelInvitedText, name);
}

// A step without its values is dropped rather than sent with zeros.
void SendDuelStep(DuelKind eKind, const V2ValueInfo* pValues)
{
    if (pValues)
        SendToServer(GAME_P2P_COMMAND{.byKind = eKind, .nValue1 = pValues->nValue1, .nValue2 = pValues->nValue2});
}

// The box is opened first, with its lock and password state; the setting for the extra boxes
// follows only if the player has some.
void OpenStoreBox()
{
    CoreDataChanged(GDCNI_OPEN_STORE_BOX, LocalPlayer().m_bIsLock, LocalPlayer().m_bHavePass);
    if (LocalPlayer().m_bExpandBox)
        CoreDataChanged(GDCNI_SETTING_FOR_UI, UI_SETTING_EXPAND_BOXES, LocalPlayer().m_bExpandBox);
}

void SomeCommand(uintptr_t uCommand, intptr_t nParam)
{
    // Made for every command, though nParam may also be a text or a plain number. Only the
    // commands that expect a V2ValueInfo may read through it.
    const auto* pValues = ParamAs<const V2ValueInfo>(nParam);
    switch (uCommand) {
    case SOME_COMMAND_REQUEST_TAX: LocalPlayer().RequestTax(); break;
    case SOME_COMMAND_HAND_TO_BAG: PutHandItemInBag(); break;
    case SOME_COMMAND_DUEL_INVITE: InviteToDuel(ParamText(nParam)); break;
    case SOME_COMMAND_DUEL_ANSWER: SendDuelStep(kDuelAnswer, pValues); break;
    case SOME_COMMAND_DUEL_MOVE: SendDuelStep(kDuelMove, pValues); break;
    case SOME_COMMAND_DUEL_SIGNAL: SendToServer(GAME_P2P_COMMAND{.byKind = kDuelSignal}); break;
    case SOME_COMMAND_DUEL_VALUE:
        SendToServer(GAME_P2P_COMMAND{.byKind = kDuelValue, .nValue1 = static_cast<int32_t>(nParam)});
        break;
    case SOME_COMMAND_OPEN_STORE_BOX: OpenStoreBox(); break;
    case SOME_COMMAND_MOVE_ITEM:
        // nValue1 is the slot and nValue2 the destination. A missing record ends up as a null
        // item, so one test covers both.
        if (const KItem* pItem = pValues ? ItemAt(pValues->nValue1) : nullptr)
            AskToMoveItem(*pItem, pValues->nValue2);
        break;
    case SOME_COMMAND_NAME_PLAYER:
        if (nParam)
            g_CoreShell.Send2Dword2Server(kNamePlayer, g_FileName2Id(ParamText(nParam)), 0);
        break;
    case SOME_COMMAND_TRAVEL: g_CoreShell.Send2Dword2Server(kTravel, static_cast<uint32_t>(nParam), 0); break;
    default: break;
    }
}

// nValue is a skill id or an item slot, depending on the command. Only taking up a skill is barred
// while the player is busy.
void CursorCommand(uintptr_t uCommand, int nValue)
{
    switch (uCommand) {
    case CURSOR_SET_SKILL:
        if (!IsBusy())
            LocalPlayer().SetCursorSkill(nValue);
        break;
    case CURSOR_CLEAR_SKILL: LocalPlayer().m_nCursorSkillId = 0; break;
    case CURSOR_END_REPAIR: g_bUISelItemToRepair = false; break;
    case CURSOR_REPAIR_ITEM:
        // The server is sent the item's own id; the slot number serves only to find it here.
        if (const KItem* pItem = ItemAt(nValue))
            g_CoreShell.Send2Dword2Server(kRepairItem, pItem->m_dwID, 0);
        break;
    default: break;
    }
}

// Switching on marks nobody yet; that is left to ControlAllPlayers. Switching off clears the mark
// on every figure, so none stays controlled after the mode has ended.
void ToggleControlMode()
{
    NpcSet.m_bPZControl = !NpcSet.m_bPZControl;
    ShowSystemNotice(CoreText(NpcSet.m_bPZControl ? "MouseOn" : "MouseOff"));
    if (NpcSet.m_bPZControl)
        return;
    for (KNpc& npc : Npc)
        npc.m_bControlling = false;
}

void ControlAllPlayers()
{
    if (!NpcSet.m_bPZControl)
        return;
    // Index 0 both starts the walk and ends it. The player's own figure is passed over.
    for (int nIndex = NpcSet.GetNextIdx(0); nIndex != 0; nIndex = NpcSet.GetNextIdx(nIndex)) {
        if (nIndex != MyIndex() && Npc[nIndex].m_Kind == kind_player)
            Npc[nIndex].m_bControlling = true;
    }
}

// Answers true even for an action it doesn't know. Only ADVANCED_IS_CONTROLLING can give false.
bool AdvancedAction(uintptr_t uAction)
{
    switch (uAction) {
    case ADVANCED_TOGGLE_CONTROL: ToggleControlMode(); break;
    case ADVANCED_IS_CONTROLLING: return NpcSet.m_bPZControl;
    case ADVANCED_CONTROL_ALL: ControlAllPlayers(); break;
    case ADVANCED_RESET_PK: LocalPlayer().m_cPK.Init(); break;
    default: break;
    }
    return true;
}

// An operation known here is answered with 1 even when a condition kept it from acting, for
// example while the player is busy. The empty answer is kept for unknown numbers, so that the next
// group is tried.
Answer PlayerOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    constexpr uintptr_t kBaseAttributes = 4;
    const int u = static_cast<int>(uParam);
    const int n = static_cast<int>(nParam);

    switch (uOper) {
    case GOI_PLAYER_ACTION: PlayerAction(uParam); break;
    case GOI_PLAYER_RENASCENCE: SendClientCmdRevive(); break;
    case GOI_INFORMATION_CONFIRM_NOTIFY: LocalPlayer().OnSelectFromUI(0, 0, UI_TALKDIALOG); break;
    case GOI_QUESTION_CHOOSE:
        // A choice goes out only while g_bUISelLastSelCount is set; otherwise it is dropped. The
        // text input below follows the same rule.
        if (g_bUISelLastSelCount)
            LocalPlayer().OnSelectFromUI(n, u, UI_SELECTDIALOG);
        break;
    case GOI_SEND_GETSTRING:
        if (g_bUISelLastSelCount)
            LocalPlayer().GetInputToServer(u, ParamText(nParam));
        break;
    case GOI_SET_IMMDIA_SKILL:
        WithRecord<const KUiGameObject>(uParam, [&](auto& skill) { SetImmediateSkill(skill, n); });
        break;
    case GOI_SET_CURSOR_SKILL: CursorCommand(uParam, n); break;
    case GOI_TONE_UP_SKILL:
        if (!IsBusy())
            LocalPlayer().ApplyAddSkillLevel(n, 1);
        break;
    case GOI_TONE_UP_ATTRIBUTE:
        // uParam is unsigned, so this one comparison limits the attribute to 0 to 3.
        if (!IsBusy() && uParam < kBaseAttributes)
            LocalPlayer().ApplyAddBaseAttribute(u, 1);
        break;
    case GOI_PK_SETTING: LocalPlayer().m_cPK.ApplySetNormalPKState(n); break;
    case GOI_REVENGE_SOMEONE:
        WithRecord<const KUiPlayerItem>(uParam, [](auto& player) { LocalPlayer().m_cPK.ApplyEnmityPK(player.uId); });
        break;
    case GOI_FOLLOW_SOMEONE: WithRecord<const KUiPlayerItem>(uParam, Follow); break;
    case GOI_VIEW_PLAYERITEM: g_cViewItem.ApplyViewEquip(static_cast<uint32_t>(uParam)); break;
    case GOI_VIEW_PLAYERITEM_END: EndView(uParam != 0); break;
    case GOI_SET_ADV_STRING:
        if (uParam)
            LocalPlayer().m_szAdvString = ParamText(uParam).substr(0, kMaxSignLength);
        break;
    case GOI_SET_GOTOSHOP: MyNpc().m_bGotoShop = uParam != 0; break;
    case GOI_CHECK_RES:
        // In this operation nParam holds the record and uParam the number, the reverse of the
        // other cases that use WithRecord.
        WithRecord<const V2ValueInfo>(
            nParam, [&](auto& values) { LocalPlayer().AutoActiveEx(0, u, values.nValue1, values.nValue2); });
        break;
    case GOI_GAMEMASTER_COMMAND: GameMasterCommand(u, nParam); break;
    case GOI_OPEN_OFFLINE_MENU: LocalPlayer().SendOffLineCommand(); break;
    case GOI_REWARD_MAIL: LocalPlayer().MailReward(u); break;
    case GOI_SHOW_TUT: LocalPlayer().GetNextTut(u); break;
    default: return std::nullopt;
    }
    return 1;
}

Answer GameOperation(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    const int n = static_cast<int>(nParam);

    switch (uOper) {
    // Leaving the game closes the world and then the scene's place; a lost connection closes the
    // world alone.
    case GOI_EXIT_GAME:
        g_SubWorldSet.Close();
        g_ScenePlace.ClosePlace();
        break;
    case GOI_GAMESPACE_DISCONNECTED: g_SubWorldSet.Close(); break;
    case GOI_OPTION_SETTING: SetOption(uParam, n); break;
    case GOI_PLAY_SOUND: PlaySound(ParamText(uParam), nParam != 0); break;
    case GOI_SHOW_PLAYERS_NAME: NpcSet.SetShowNameFlag(nParam != 0); break;
    case GOI_SHOW_PLAYERS_LIFE: NpcSet.SetShowLifeFlag(nParam != 0); break;
    case GOI_SHOW_PLAYERS_MANA: NpcSet.SetShowManaFlag(nParam != 0); break;
    case GOI_SHOW_OBJNAME: ObjSet.SetShowNameFlag(nParam != 0); break;
    case GOI_SHOW_NPC: NpcSet.LockDrawNpcFlag(nParam != 0); break;
    case GOI_SET_PLAYER_WILL_DRAW: SetCrowdDetail(uParam != 0, nParam); break;
    case GOI_NOTICE_TO_PLAYER: ShowNumberedNotice(uParam, nParam); break;
    case GOI_MSG2PLAYER: LocalPlayer().Msg2Player(static_cast<uint16_t>(nParam), ParamText(uParam)); break;
    case GOI_QUERY_RANK_INFORMATION:
        SendClientCmdQueryLadder(static_cast<uint32_t>(uParam), static_cast<uint32_t>(nParam));
        break;
    case GOI_GETDATA_FROMSV: SendClientCmdReqData(n); break;
    case GOI_SEND_WORD:
        SendToServer(SEND_WORD_COMMAND{.byCode = static_cast<uint8_t>(uParam), .wValue = static_cast<uint16_t>(n)});
        break;
    case GOI_SOME_COMMAND: SomeCommand(uParam, nParam); break;
    // This and the next two return their own result, which may be 0, instead of the common 1.
    case GOI_ADVANCED_ACTION: return AdvancedAction(uParam);
    case GOI_AUTOPLAY_STEP: return AutoPlayStep(uParam, nParam);
    case GOI_WAYGUIDE: return WayGuide(ParamAs<const VSimpleTaskGuide>(uParam), nParam != 0);
    case GOI_WEAR_EQUIP:
    case GOI_USE_SKILL:
    case GOI_DROP_ITEM_QUERY: break;
    default: return std::nullopt;
    }
    return 1;
}

} // namespace

// Tries the groups in order and stops at the first that knows the operation, so a number handled
// by two groups reaches only the earlier one. An answer of 0 also ends the search, because only an
// empty one passes it on. A caller can't tell such a 0 from an unknown operation.
intptr_t KCoreShell::OperationRequest(unsigned uOper, uintptr_t uParam, intptr_t nParam)
{
    for (const auto group : {GameOperation, PlayerOperation, ItemOperation, SocialOperation}) {
        if (const Answer answer = group(uOper, uParam, nParam))
            return *answer;
    }
    return 0;
}
