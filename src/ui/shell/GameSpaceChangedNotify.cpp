/*
 * Receives the core's notifications by id and passes each to the window or module that shows it.
 * The meaning of the two parameters depends on the id: a pointer, a number, a flag or a text,
 * converted at the route before a handler sees it. Short routes call their target directly, and
 * those with a choice or an order to keep go through the local handlers. Many handlers look for a
 * visible window first and drop the update when there is none.
 */
#include "ui/shell/GameSpaceChangedNotify.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/shell/GameDataDef.h"
#include "host/device/Log.h"
#include "net/login/KLoginLogic.h"
#include "scene/draw/SceneView.h"
#include "scene/draw/W9Client.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/craft/KUiEnchase.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/craft/KUiSignet.h"
#include "ui/craft/KUiSmelt.h"
#include "ui/craft/KUiTrembleItem.h"
#include "ui/craft/UIAnchemy.h"
#include "ui/dialog/DialogText.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/KUiObjectPick.h"
#include "ui/dialog/KUiProcess.h"
#include "ui/dialog/KUiSaveItemInHand.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiShowPrize.h"
#include "ui/dialog/VUiMsgSelItem.h"
#include "ui/game/GameNotify.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiInit.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/BattleNews.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/map/MapModes.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/FaceText.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiStrengthRank.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/task/TaskNotify.h"
#include "ui/task/UiCamNangHK.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/TradeNotify.h"
#include "ui/trade/UiMarket.h"
#include "widgets/window/WndStation.h"

namespace {

// The text is placed at 35 percent of the visible height, so at 350 when the height is 1000.
void ShowKillNotifyCenter(std::string_view text)
{
    constexpr int kFontSize = 32;
    constexpr float kHeightShare = 0.35f;
    constexpr uint32_t kGold = 0xFFFFD700;
    constexpr int kRise = 255;
    if (!text.empty())
        g_W9Client->OutputNotifyAnimated(kFontSize, text, static_cast<int>(g_cVisibleSize.height * kHeightShare), kGold,
                                         kRise);
}

/// A new level or a joined faction, with the tip that the game's tips file has for it.
void ShowWorldTip(uintptr_t uKind, intptr_t nValue)
{
    // A kind and value without a tip give an empty string, and then no message is shown.
    const std::string tip = GameWorldTips(uKind, nValue);
    if (!tip.empty())
        KUiMsgCentrePad::SystemMessageArrival(tip.data(), static_cast<unsigned short>(tip.size()));
}

/// `nParam` points to the message's parameter, when it has one.
void OnSystemMessage(const KSystemMessage* pMessage, intptr_t nParam)
{
    constexpr std::string_view kKillNotify = "#KillNotify#";
    if (!pMessage)
        return;
    const std::string_view text = FieldText(pMessage->szMessage);
    // The battle news sees the text first, and a message that it takes goes no further.
    if (BattleNews::OnSystemMessage(text))
        return;
    // The marker is cut off before the text is shown: "#KillNotify#A" shows "A", and the marker
    // alone shows nothing. Texts that start with either of the two markers below are dropped here,
    // and the rest go to the notices.
    if (text.starts_with(kKillNotify))
        ShowKillNotifyCenter(text.substr(kKillNotify.size()));
    else if (!text.starts_with("#KillNum#") && !text.starts_with("#7CITY#"))
        KUiNotify::OnSystemMessageArrival(pMessage, ParamAs<const void>(static_cast<uintptr_t>(nParam)));
}

void OnTeam(const KUiPlayerTeam* pInfo)
{
    // The data is handed on only while the team window shows; otherwise this update is not kept
    // here.
    if (KUiTeamManage* pTeam = KUiTeamManage::GetIfVisible())
        pTeam->UpdateData(pInfo);
}

void OnGameStart()
{
    g_LoginLogic.NotifyToStartGame();
    Wnd_GameSpaceHandleInput(true);
    KUiPlayerBar::LoadExchange();
    // After the connection is made again the panel is there already: it keeps its place behind the windows that the
    // player has open. A new one comes up on top, in front of the world.
    const bool bKept = KUiSkillControl::GetSelf() != nullptr;
    // Has to be made before OpenWindow, because opening the panel can change the order that
    // Restore brings back.
    const WndStackingOrder order;
    KUiSkillControl::OpenWindow();
    if (bKept)
        order.Restore();
    // A panel that reports it was just initialised skips the reload. The call also consumes that
    // report, so it should be asked once for each opening.
    if (!KUiSkillControl::ConsumeJustInitialized())
        KUiSkillControl::ReloadConfig();
}

void OnImmediateSkill(const KUiGameObject* pSkill, intptr_t nSlot)
{
    if (KUiSkillControl* pPanel = KUiSkillControl::GetIfVisible())
        pPanel->AssignSkill(pSkill, static_cast<int>(nSlot));
}

void AskForServer(std::string_view title)
{
    constexpr int kMaxLength = 31;
    // An empty title is replaced by a default prompt, so the window does not open without one.
    KUiGetString::OpenWindow(title.empty() ? "Nhập vào"_tcvn : title, {}, nullptr, 0, 1, kMaxLength, false);
}

void OnQuestion(uintptr_t uParam, intptr_t nStyle)
{
    // The same parameter is question content for the dialog, prize and give styles, but text for
    // QUESTION_GETSTRING. The tremble and signet styles do not use it. A new style must read the
    // parameter as what the core sends for it.
    const auto* pContent = ParamAs<const KUiQuestionAndAnswer>(uParam);
    switch (nStyle) {
    case QUESTION_DIALOG: KUiMsgSel::OpenWindow(pContent); break;
    case QUESTION_PRIZE: UiShowPrize::OpenWindow(pContent); break;
    case QUESTION_GIVE: UiGive::OpenWindow(pContent); break;
    case QUESTION_TREMBLE: KUiTrembleItem::OpenWindow(); break;
    case QUESTION_GETSTRING: AskForServer(ParamText(uParam)); break;
    case QUESTION_SIGNET: KUiSignet::OpenWindow(); break;
    }
}

void OnIllustratedQuestion(const KUiQuestionAndAnswer* pContent, const KUiNpcSpr* pPortrait)
{
    // The portrait alone decides the window: with one the illustrated dialog opens, without one
    // the item dialog gets the same content.
    if (pPortrait)
        KUiMsgSel2::OpenWindow(pContent, pPortrait);
    else
        VUiMsgSelItem::OpenWindow(pContent);
}

void OnProcessBar(uintptr_t uDuration, intptr_t nTitle)
{
    // A title starts the bar for the given duration. A zero title means that the process was
    // interrupted, and then the duration is not used.
    if (nTitle) {
        KUiProcess::OpenWindow(ParamText(nTitle), static_cast<uint32_t>(uDuration));
        return;
    }
    // Without a visible bar there is nothing to interrupt, so the player gets no message either.
    if (!KUiProcess::GetIfVisible())
        return;
    KUiProcess::CloseWindow(false);
    const std::string_view kInterrupted = "Quá trình bị gián đoạn."_tcvn;
    const unsigned uGM = KUiMsgCentrePad::GetChannelID(KUiMsgCentrePad::GetSelfChannelIndex(KUiMsgCentrePad::ch_GM));
    // The GM channel may have no id yet; then the bar still closes, but the line about the
    // interruption is not shown.
    if (uGM != KUiMsgCentrePad::kNoChannelId)
        KUiMsgCentrePad::NewChannelMessageArrival(uGM, "Hệ Thống"_tcvn, kInterrupted.data(),
                                                  static_cast<unsigned short>(kInterrupted.size()), 0);
}

void OnHandChanged()
{
    // The hand's state is brought up to date even when its window is hidden; only the redraw below
    // needs the window.
    KUiSaveItemInHand::UpdateHandItemState();
    if (KUiSaveItemInHand* pHand = KUiSaveItemInHand::GetIfVisible())
        pHand->RefreshHandItem();
}

/// The give window, while it shows, takes the crafting room alone; otherwise each crafting window that shows.
void OnCraftingRoomChanged(const KUiObjAtContRegion& object, bool bAdded)
{
    if (UiGive* pGive = UiGive::GetIfVisible())
        return pGive->UpdateItem(object, bAdded);
    KUiEnchase::OnRoomChanged(object, bAdded);
    KUiSmelt::OnObjectChanged(object, bAdded);
    UIAnchemy::OnRoomChanged(object, bAdded);
}

/// The server's crafting message, for the window that `uBoard` names.
void OnCraftingMessage(uintptr_t uBoard, intptr_t nWarning)
{
    // Board 0 is the enchase window and board 1 the smelt window; other numbers are ignored. The
    // warning is narrowed to 16 bits, so 65537 would arrive as 1.
    if (uBoard == 0)
        KUiEnchase::OnWarning(static_cast<unsigned short>(nWarning));
    else if (uBoard == 1)
        KUiSmelt::OnWarning(static_cast<unsigned short>(nWarning));
}

void OnObjectChanged(const KUiObjAtContRegion* pObject, bool bAdded)
{
    // The null test has to come first, since the trade check takes the object by reference. When
    // the trade code answers true, the change is its own and no container below hears of it.
    if (!pObject || trade::OnObjectChanged(*pObject, bAdded))
        return;
    switch (pObject->nContainer) {
    case UOC_IN_HAND: OnHandChanged(); break;
    case UOC_ITEM_TAKE_WITH: KUiItem::OnObjectChanged(*pObject, bAdded); break;
    case UOC_EQUIPTMENT: KUiStatus::OnObjectChanged(*pObject, bAdded); break;
    case UOC_EQUIPEX: UiEquipEx::OnObjectChanged(*pObject, bAdded); break;
    case UOC_MAIL: KUiMailBox::OnObjectChanged(*pObject, bAdded); break;
    case UOC_COMPOUND: OnCraftingRoomChanged(*pObject, bAdded); break;
    // Unlike the crafting room, this container is reported to both sides: the give window, if it
    // shows, does not keep the change from the tremble window.
    case UOC_PUT_ITEM:
        if (UiGive* pGive = UiGive::GetIfVisible())
            pGive->UpdateItem(*pObject, bAdded);
        KUiTrembleItem::OnObjectChanged(*pObject, bAdded);
        break;
    }
}

/// Without a list the pick window keeps the rows it shows; an empty list empties it.
void OnObjectList(uintptr_t uObjects, intptr_t nCount)
{
    if (uObjects)
        KUiObjectPick::SetObjectList(ParamArray<const LISTPICKOBJECT>(uObjects, nCount));
}

void OnSpeakWords(std::span<const KUiInformationParam> pages)
{
    // An empty span is stopped here, so SpeakWords gets at least one page.
    if (!pages.empty())
        g_UiInformation2.SpeakWords(pages);
}

void OnInformation(const KUiInformationParam* pInfo)
{
    if (!pInfo)
        return;
    // The text is taken by its counted length, nInforLen, and the confirm flag then chooses which
    // of the two boxes shows it.
    const std::string_view text = CountedText(pInfo->sInformation, pInfo->nInforLen);
    if (pInfo->bNeedConfirmNotify)
        g_UiInformation2.ShowForCore(text);
    else
        UIMessageBox2(text);
}

void OnCheckLock(uintptr_t uLocked)
{
    // The store box gets the number itself, while the status window learns only whether it is
    // zero: a value of 2 arrives as 2 there and as true here.
    KUiStoreBox::Lock(static_cast<int>(uLocked));
    KUiStatus::Lock(uLocked != 0);
}

/// A setting of the core that windows show, by its kind.
void OnSettingForUi(uintptr_t uSetting, intptr_t nValue)
{
    // The duel steps are a range of ids with both ends included. They are taken out before the
    // switch, and the id goes along so that the handler can tell the steps apart.
    if (uSetting >= UI_SETTING_DUEL_FIRST && uSetting <= UI_SETTING_DUEL_LAST) {
        game::OnDuelStep(uSetting, nValue);
        return;
    }
    switch (uSetting) {
    case UI_SETTING_EXPAND_BOXES:
        // Checked before the cast to one byte, which would turn 256 into 0 and -1 into 255. A
        // value out of range leaves the store box as it is.
        if (nValue >= 0 && nValue <= UINT8_MAX)
            KUiStoreBox::SetActiveExpand(static_cast<unsigned char>(nValue));
        break;
    case UI_SETTING_HAVE_PASS:
        KUiStoreBox::SetHavePass(nValue != 0);
        KUiStatus::SetHavePass(nValue != 0);
        break;
    case UI_SETTING_NEXT_COORD: KUiAutoPlay::NextCoordSelect(); break;
    case UI_SETTING_MARKET_TAB:
        // The items are refreshed only while the market shows.
        if (UiMarket::GetIfVisible())
            UiMarket::UpdateItems(static_cast<int>(nValue));
        break;
    case UI_SETTING_RESET_AUTO_HOME: KUiAutoPlay::ResetAutoHome(); break;
    case UI_SETTING_ALCHEMY_TEXT: UIAnchemy::Msg2Board(0, ParamText(static_cast<uintptr_t>(nValue))); break;
    case UI_SETTING_ALCHEMY_TEXT_2: UIAnchemy::Msg2Board(1, ParamText(static_cast<uintptr_t>(nValue))); break;
    }
}

void OnItemData(uintptr_t uData, intptr_t nKind)
{
    constexpr int kErrandValues = 3;
    // The data must point to at least three ints, as the count is fixed here and not sent by the
    // core. An errand without data falls through to the general handler, like the other kinds.
    if (nKind == ITEM_DATA_ERRAND && uData)
        KUiAutoPlay::PriUpdateTaskInfo(ParamArray<const int>(uData, kErrandValues).data());
    else
        game::OnItemDataArrive(uData, nKind);
}

intptr_t OnUiStatus(uintptr_t uRequest, bool bQuery)
{
    // A query answers the current status and ignores uRequest, so the requests below run only when
    // bQuery is false.
    if (bQuery)
        return g_UiBase.GetStatus();
    switch (uRequest) {
    case UI_STATUS_SET_IDLE: g_UiBase.SetStatus(UIS_S_IDLE); break;
    case UI_STATUS_SET_SITDOWN_SALE: g_UiBase.SetStatus(UIS_S_SITDOWN_SALE); break;
    case UI_STATUS_CLOSE_SALE: trade::OnSaleClosed(); break;
    // Answers 1 or 0, and the errand town below answers its index. The requests that only act end
    // at the final 0, as does an id that is not listed.
    case UI_STATUS_IS_STORE_BOX_SHOWN: return KUiStoreBox::GetIfVisible() != nullptr;
    case UI_STATUS_GET_ERRAND_TOWN: return KUiAutoPlay::PriGetCurDTGSIdx();
    case UI_STATUS_PLAYER_REVIVED: KUiNotify::CloseReviveBox(); break;
    }
    return 0;
}

} // namespace

intptr_t CoreDataChangedCallback(unsigned uDataId, uintptr_t uParam, intptr_t nParam)
{
    // Both are needed before any window is touched. Until then a status query also answers 0,
    // which the caller cannot tell from a real answer of 0.
    if (!g_W9Client || !g_bIsGetAppInfo)
        return 0;

    // By id. Each case is one call.
    switch (uDataId) {
    // The second parameter is a flag here: nonzero when the object was added, zero when it was
    // removed.
    case GDCNI_OBJECT_CHANGED: OnObjectChanged(ParamAs<const KUiObjAtContRegion>(uParam), nParam != 0); break;
    case GDCNI_PLAYER_IMMED_ITEMSKILL: OnImmediateSkill(ParamAs<const KUiGameObject>(uParam), nParam); break;
    case GDCNI_PLAYER_BASE_INFO: KUiStatus::OnBaseInfoChanged(); break;
    case GDCNI_PLAYER_BRIEF_PROP: ShowWorldTip(uParam, nParam); break;
    case GDCNI_CONTAINER_OBJECT_CHANGED: KUiItem::OnBagChanged(); break;
    case GDCNI_FIGHT_SKILL_POINT: KUiSkills::OnPointsChanged(static_cast<int>(nParam)); break;
    case GDCNI_SKILL_CHANGE:
        // The skill window is updated first, then the skill panel is cleared, with the first
        // parameter passed on as a flag.
        KUiSkills::UpdateFightSkill();
        KUiSkillControl::ClearAllSkills(uParam != 0);
        break;
    case GDCNI_VIEW_PLAYERITEM: KUiParadeItem::OnViewChanged(uParam, nParam); break;
    case GDCNI_POPUP_SELRING: KUiItem::OnRingToChoose(static_cast<int>(uParam), static_cast<int>(nParam)); break;
    case GDCNI_GAME_START: OnGameStart(); break;
    case GDCNI_QUESTION_CHOOSE: OnQuestion(uParam, nParam); break;
    case GDCNI_SAYNEW_CHOOSE:
        // Both parameters are pointers here, and the second, the portrait, may be null.
        OnIllustratedQuestion(ParamAs<const KUiQuestionAndAnswer>(uParam), ParamAs<const KUiNpcSpr>(nParam));
        break;
    case GDCNI_SPEAK_WORDS: OnSpeakWords(ParamArray<const KUiInformationParam>(uParam, nParam)); break;
    case GDCNI_INFORMATION: OnInformation(ParamAs<const KUiInformationParam>(uParam)); break;
    case GDCNI_SYSTEM_MESSAGE: OnSystemMessage(ParamAs<const KSystemMessage>(uParam), nParam); break;
    case GDCNI_TEAM: OnTeam(ParamAs<const KUiPlayerTeam>(uParam)); break;
    case GDCNII_RANK_INFORMATION_ARRIVE:
        KUiStrengthRank::NewRankArrive(uParam, ParamAs<const KRankMessage>(nParam));
        break;
    case GDCNI_NEWS_MESSAGE:
        KUiNewsMessage::MessageArrival(ParamAs<const KNewsMessage>(uParam), ParamAs<const SYSTEMTIME>(nParam));
        break;
    case GDCNI_MISSION_RECORD: task::OnMissionRecord(uParam, nParam); break;
    case GDCNI_SWITCH_CURSOR: host::ShowMessageBox("Call", "GDCNI_SWITCH_CURSOR"); break;
    // The one route whose result goes back to the core; the others end at the 0 below.
    case GDCNI_SET_UI_STATUS: return OnUiStatus(uParam, nParam != 0);
    case GDCNI_PROCESSBAR: OnProcessBar(uParam, nParam); break;
    case GDCNI_SYNC_OBJECTLIST: OnObjectList(uParam, nParam); break;
    case GDCNI_ACTIVE_BUTTONS: KUiPlayerBar::ActiveButtons(uParam, nParam); break;
    case GDCNI_SET_SELFNAME: KUiPlayerBar::OnSelfNameChanged(uParam); break;
    case GDCNI_NEWS_MESSAGE2:
        KUiNewsMessage2::MessageArrival(ParamAs<const KNewsMessage>(uParam), ParamAs<const SYSTEMTIME>(nParam));
        break;
    case GDCNI_PLAYER_OFFLINE: UiReturnToLogin(); break;
    case GDCNI_SAYSPEC_SYNC: host::ShowMessageBox("Call", "GDCNI_SAYSPEC_SYNC"); break;
    case GDCNI_ITEM_DATA_ARRIVE: OnItemData(uParam, nParam); break;
    case GDCNI_SYNC_AUTO_TRAIN_OFFLINE: KUiAutoPlay::SyncAutoTrainOffline(); break;
    case GDCNI_PLAYER_RT_ATTRIBUTE: KUiMsgCentrePad::CloseSelfChannel(ParamText(static_cast<uintptr_t>(nParam))); break;
    // The string is passed without const, unlike the other structures here, so the converter can
    // change the core's text in place.
    case GDCNI_CONVERT_FACE: FaceText::ConvertCoreText(ParamAs<std::string>(uParam), nParam); break;
    case GDCNI_TRADE_START: trade::OnTradeStart(ParamAs<const KUiPlayerItem>(uParam)); break;
    case GDCNI_TRADE_DESIRE_ITEM:
        trade::OnTradeDesireItem(ParamAs<const KUiObjAtContRegion>(uParam), nParam != 0);
        break;
    case GDCNI_TRADE_OPER_DATA: trade::OnTradeOperData(nParam); break;
    case GDCNI_TRADE_END: trade::OnTradeEnd(nParam); break;
    case GDCNI_NPC_TRADE: trade::OnNpcTrade(uParam, ParamAs<const KUiNpcShopInfo>(nParam)); break;
    case GDCNI_NPC_TRADE_ITEM: trade::OnNpcTradeItem(uParam); break;
    case GDCNI_OPEN_STORE_BOX: trade::OnOpenStoreBox(uParam, nParam); break;
    case GDCNI_OPEN_WAREHOUSE: trade::OnOpenWarehouse(uParam); break;
    case GDCNI_CHECKLOCK: OnCheckLock(uParam); break;
    case GDCNI_SETTING_FOR_UI: OnSettingForUi(uParam, nParam); break;
    case GDCNI_SHOW_PLAYER_SHOP: trade::OnShowPlayerShop(uParam, nParam); break;
    case GDCNI_UPDATE_PLAYERSHOP: trade::OnPlayerShopSold(uParam, nParam); break;
    case GDCNI_ENCHASE_MESSAGE: OnCraftingMessage(uParam, nParam); break;
    case GDCNI_OPEN_ENCHASE_BOARD: KUiEnchase::OpenWindow(); break;
    // Four interfaces are opened from here, and any other number goes to the game module together
    // with its parameter.
    case GDCNI_OPEN_INTERFACE:
        if (uParam == UI_INTERFACE_MINIMAP_PICTURE)
            ShowHidePicture(static_cast<int>(nParam));
        else if (uParam == UI_INTERFACE_TONG_RATE)
            KUiTongRate::OpenWindow();
        else if (uParam == UI_INTERFACE_ALCHEMY)
            UIAnchemy::OpenWindow();
        else if (uParam == UI_INTERFACE_SMELT)
            KUiSmelt::OnOpenRequest();
        else
            game::OnOpenInterface(uParam, nParam);
        break;
    case GDCNI_UPDATE_BATTLE_INFO: BattleNews::OnBattleInfo(uParam, nParam); break;
    case GDCNI_UPDATE_MISSION_TIME: BattleNews::OnMissionTime(uParam, nParam); break;
    case GDCNI_MINIMAP_TAX:
        KUiWorldmap::UpdateInfo(ParamAs<const TaxStruct>(uParam), static_cast<unsigned>(nParam));
        break;
    case GDCNI_COUNTING_ITEM: KUiMiniMap::UpdateItemNum(); break;
    case GDCNI_UPDATE_BOTTLEUI: game::OnBottleValue(uParam, nParam); break;
    case GDCNI_SYNC_MINMAP: KUiMiniMap::OnSyncMinimap(uParam, nParam); break;
    case GNID_START_TRAINOFF: KUiAutoTrainOff::StartTrain(static_cast<int>(nParam)); break;
    case GNID_OPENMASKITEN_GUI: KUiItemChangeRes::OpenWindow(static_cast<int>(uParam)); break;
    case GNID_OPENCAMNANG_GUI: UiCamNangHK::OpenWindow(true); break;
    case GDNI_SEND_CHOTROI: KUiChoTroi::OnSync(ParamAs<const void>(uParam), static_cast<int>(nParam)); break;
    case GDNI_SEND_LIMITSHOP: KUiDiBao::OnSync(ParamAs<const void>(uParam), static_cast<int>(nParam)); break;
    case GDNI_SEND_COMPANION: KUiCompanion::OnSync(ParamAs<const void>(uParam), static_cast<int>(nParam)); break;
    case GDNI_SEND_MAILBOX: KUiMailBox::OnSync(ParamAs<const void>(uParam), static_cast<int>(nParam)); break;
    // The first parameter is a plain number here, not a pointer as in the four sync routes above.
    case GDNI_SEND_PSHOP: KUiPShopOwner::OnSync(static_cast<intptr_t>(uParam)); break;
    // These twelve ids share one receiver, so uDataId is passed on for it to tell them apart. A
    // new guild id needs a label here to reach it.
    case GDCNI_TONG_INFO:
    case GDCNI_TONG_MEMBER_LIST:
    case GDCNI_TONG_UNION_LIST:
    case GDCNI_TONG_ACTION_RESULT:
    case GDCNI_OPEN_TONG_CREATE_SHEET:
    case GDCNI_TONG_RECORD_LIST:
    case GDCNI_TONG_WEEKGOAL_INFO:
    case GDCNI_TONG_RECRUITLIST_INFO:
    case GDCNI_TONG_FINDMEM_RET:
    case GDCNI_TONG_TONGLISTARR:
    case GDCNI_TONG_WORKSHOPHEAD:
    case GDCNI_TONG_ONEWORKSHOP: KUiTongManager::OnCoreNotify(uDataId, uParam, nParam); break;
    }
    // Reached by ids without a route and by the routes that leave the switch with a break, so 0
    // does not show whether a window took the notification.
    return 0;
}
