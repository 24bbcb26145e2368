/*
 * Holds the lists of windows that are opened, closed, loaded or rebuilt together, so that the code
 * that starts and ends the game need not know them one by one. The panels stand in one table with
 * rules that say whether closing hides or destroys them and whether they survive a switch of
 * server. The HUD and the dialogs around it are listed apart and go only when everything closes.
 * Opening is spread over numbered stages, the last of which takes the front end away and enters
 * the world.
 */
#include "ui/shell/UiWindowLists.h"

#include "scene/draw/W9Client.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/companion/KUiCompanion.h"
#include "ui/companion/KUiCompanionCreate.h"
#include "ui/craft/KUiItemChangeRes.h"
#include "ui/craft/KUiSignet.h"
#include "ui/craft/KUiTrembleItem.h"
#include "ui/dialog/KUiGetString.h"
#include "ui/dialog/KUiHelper.h"
#include "ui/dialog/KUiHelper2.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/dialog/KUiMsgSel.h"
#include "ui/dialog/KUiMsgSel2.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/dialog/KUiProcess.h"
#include "ui/dialog/UiGive.h"
#include "ui/dialog/UiMoreOption.h"
#include "ui/dialog/VUiMsgSelItem.h"
#include "ui/game/KUiLuckyGamb.h"
#include "ui/game/KUiTreasure.h"
#include "ui/game/VBottleGame.h"
#include "ui/game/VUiMysBox.h"
#include "ui/game/VUiRPS.h"
#include "ui/guild/KUiTongCreateSheet.h"
#include "ui/guild/KUiTongDialogs.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiNewsMessage.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/item/KUiItem.h"
#include "ui/item/KUiSkills.h"
#include "ui/item/KUiSplitItem.h"
#include "ui/item/KUiStatus.h"
#include "ui/item/UiEquipEx.h"
#include "ui/login/KReconnectWnd.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/KUiInit.h"
#include "ui/login/KUiLogin.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/map/KUiGetPos.h"
#include "ui/map/KUiKillerNum.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/MapModes.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"
#include "ui/market/KUiChoTroi.h"
#include "ui/market/KUiChoTroiSell.h"
#include "ui/market/KUiDiBao.h"
#include "ui/market/KUiPShopOwner.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/FaceText.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiChatPhrase.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiPostMsgItem.h"
#include "ui/social/KUiRoomInput.h"
#include "ui/social/KUiSelPlayerNearby.h"
#include "ui/social/KUiStrengthRank.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/social/UiAvatar.h"
#include "ui/social/UiPlayer_Interract.h"
#include "ui/task/KUiActivityDaily.h"
#include "ui/task/KUiRules.h"
#include "ui/task/KUiTaskNote.h"
#include "ui/task/UiCamNangHK.h"
#include "ui/task/UiTask.h"
#include "ui/trade/KUiBoxPass.h"
#include "ui/trade/KUiPlayerShop.h"
#include "ui/trade/KUiShop.h"
#include "ui/trade/KUiStoreBox.h"
#include "ui/trade/KUiTrade.h"
#include "ui/trade/KUiTradeConfirm.h"
#include "ui/trade/UiMarket.h"
#include "widgets/list/KInlinePicSink.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/object/KMouseOver.h"
#include "widgets/window/WndStation.h"

namespace {

// The rules are bits and can be combined. A panel with neither kAlwaysDestroy nor kAlwaysHide
// follows the caller's bAll; where both were set, kAlwaysDestroy would win in ClosePanels.
enum PanelRule : unsigned {
    kCounts = 1 << 0,        ///< While it is shown, UiCloseWndsInGame(false) has something to close.
    kAlwaysDestroy = 1 << 1, ///< Without this or the next, it is destroyed only when all is closed.
    kAlwaysHide = 1 << 2,
    kOutlivesSwitch = 1 << 3, ///< UiCloseWndsInGame2 leaves it alone.
};

/// A window that the player opens and closes during the game.
struct Panel {
    // The part that ListPanels gives out; the rules stay in here.
    UiWindows::PanelView view;
    unsigned rules;

    bool isShown() const { return view.isShown(); }
    void close(bool bDestroy) const { view.close(bDestroy); }
};

/// Most windows open by themselves or are told to show; the face picker answers a caller, which may be none.
template <class Window>
constexpr auto OpenerOf()
{
    using Opener = KWndWindow* (*)();
    // The first form that compiles is taken, so a window whose parameters all have defaults is
    // opened by the plain call. The comma runs OpenWindow for its effect and then answers the
    // visible window, or null if none came up. A class that fits none of the forms gets a null
    // opener, which a user of the view must test for.
    if constexpr (requires { Window::OpenWindow(); })
        return Opener([]() -> KWndWindow* { return Window::OpenWindow(), Window::GetIfVisible(); });
    else if constexpr (requires { Window::OpenWindow(true); })
        return Opener([]() -> KWndWindow* { return Window::OpenWindow(true), Window::GetIfVisible(); });
    else if constexpr (requires(KWndWindow * pNoCaller) { Window::OpenWindow(pNoCaller, uintptr_t{0}); })
        return Opener([]() -> KWndWindow* {
            // A typed null pointer, so that the call picks the very overload that the condition
            // above has tested.
            KWndWindow* const pNoCaller = nullptr;
            return Window::OpenWindow(pNoCaller, 0), Window::GetIfVisible();
        });
    else
        return Opener(nullptr);
}

template <class Window>
Panel PanelOf(unsigned rules = 0)
{
    // Where CloseWindow takes no argument, the wish to hide or destroy is lost and the window does
    // what it always does on closing.
    const auto close = [](bool bDestroy) {
        if constexpr (requires { Window::CloseWindow(bDestroy); })
            Window::CloseWindow(bDestroy);
        else
            Window::CloseWindow();
    };
    // The functions reach the window through its class and hold no object, so a panel can be
    // listed before its window exists and after it is gone.
    return {{[] { return Window::GetIfVisible() != nullptr; }, close, OpenerOf<Window>()}, rules};
}

/// In the order of closing.
const std::vector<Panel>& Panels()
{
    // Built at the first call and kept for the rest of the run. Closing walks it from top to
    // bottom, so a new entry's place decides when its window closes relative to the others.
    static const std::vector<Panel> panels = {
        PanelOf<KUiFaceSelector>(kCounts),
        PanelOf<KUiStatus>(kCounts),
        PanelOf<KUiItem>(kCounts),
        PanelOf<KUiSkills>(kCounts),
        PanelOf<KUiOptions>(kCounts),
        PanelOf<KUiStoreBox>(kCounts),
        PanelOf<KUiTeamManage>(kCounts | kAlwaysDestroy),
        PanelOf<KUiBoxPass>(kAlwaysDestroy),
        PanelOf<UiCreatePass>(kAlwaysDestroy),
        PanelOf<KUiBoxPass2>(kAlwaysDestroy),
        PanelOf<KUiTradeConfirm>(kCounts),
        PanelOf<KUiTradeConfirm2>(kCounts),
        PanelOf<KUiTradeConfirm3>(kCounts),
        PanelOf<KUiShop>(kCounts),
        PanelOf<KUiSelPlayerNearby>(kCounts),
        PanelOf<KUiHelper>(kCounts),
        PanelOf<KUiHelper2>(kCounts),
        PanelOf<UiCamNangHK>(kCounts),
        PanelOf<KUiTaskNote>(kCounts),
        PanelOf<KUiParadeItem>(kCounts),
        PanelOf<KUiStrengthRank>(kCounts | kAlwaysDestroy),
        PanelOf<UiEquipEx>(kCounts | kOutlivesSwitch),
        PanelOf<KUiPostMsgItem>(kCounts | kAlwaysDestroy),
        PanelOf<UiAvatar>(kCounts | kOutlivesSwitch),
        PanelOf<UiMoreOption>(kCounts),
        PanelOf<KUiProcess>(kCounts),
        PanelOf<UiTask>(kCounts),
        PanelOf<KUiTreasure>(kAlwaysDestroy),
        PanelOf<KUiLuckyGamb>(kCounts | kAlwaysDestroy),
        PanelOf<KUiGetString>(kCounts | kAlwaysDestroy),
        PanelOf<KUiRoomInput>(kAlwaysDestroy),
        PanelOf<KUiRoomInput2>(kAlwaysDestroy),
        PanelOf<KUiSplitItem>(kAlwaysDestroy),
        PanelOf<KUiGetMoney>(kAlwaysDestroy),
        PanelOf<UiMarket>(kCounts),
        PanelOf<KUiSaleTitle>(kAlwaysDestroy),
        PanelOf<KUiItemSale>(kCounts | kAlwaysDestroy | kOutlivesSwitch),
        PanelOf<VBottleGame>(kCounts | kOutlivesSwitch),
        PanelOf<VUiMysBox>(kOutlivesSwitch),
        PanelOf<KUiGetPos>(kCounts | kAlwaysDestroy),
        PanelOf<UiBattleRank>(kCounts),
        PanelOf<UiBattleAchieve>(),
        PanelOf<UiCityWarRank>(kCounts),
        PanelOf<KUiAutoPlay>(kCounts | kAlwaysHide),
        PanelOf<KUiSkillControl>(kAlwaysDestroy | kOutlivesSwitch),
        PanelOf<KUiNotify>(kAlwaysHide),
        PanelOf<KUiActivityDaily>(kAlwaysDestroy),
        PanelOf<KUiRules>(kAlwaysDestroy),
        PanelOf<KUiItemChangeRes>(kAlwaysDestroy),
        PanelOf<KUiChoTroi>(kCounts),
        PanelOf<KUiDiBao>(),
        PanelOf<KUiMailBox>(),
        PanelOf<KUiCompanion>(kCounts),
        PanelOf<KUiPShopOwner>(kAlwaysHide),
        PanelOf<KUiPShopPlace>(kOutlivesSwitch),
        PanelOf<VUiRPSPanel>(kCounts | kAlwaysDestroy | kOutlivesSwitch),
        PanelOf<KUiTongManager>(kCounts | kAlwaysDestroy),
        PanelOf<KUiTongCreateSheet>(kCounts | kAlwaysDestroy),
        PanelOf<KUiTongAssignBox>(kAlwaysDestroy | kOutlivesSwitch),
        PanelOf<UiTongDistribute>(kAlwaysDestroy | kOutlivesSwitch),
        PanelOf<KUiTongGetString>(kAlwaysDestroy | kOutlivesSwitch),
        PanelOf<KUiTrembleItem>(kCounts | kAlwaysDestroy),
        PanelOf<KUiSignet>(kCounts | kAlwaysDestroy),
    };
    return panels;
}

bool IsAnyPanelShown()
{
    // UiGive is not in the table and is asked apart. A panel without kCounts does not make the
    // answer true: with only the mailbox open, UiCloseWndsInGame(false) closes nothing and answers
    // false.
    return UiGive::GetIfVisible() || KUiCompanionCreate::GetIfVisible() ||
           std::ranges::any_of(Panels(), [](const Panel& panel) { return (panel.rules & kCounts) && panel.isShown(); });
}

void ClosePanels(bool bAll, unsigned skippedRules = 0)
{
    for (const Panel& panel : Panels()) {
        // A panel that carries any of the skipped rules is left as it is. For the rest the
        // argument says whether to destroy: KUiItem is hidden without bAll and destroyed with it,
        // KUiTeamManage is destroyed either way, and KUiAutoPlay is hidden either way.
        if (!(panel.rules & skippedRules))
            panel.close((panel.rules & kAlwaysDestroy) || (bAll && !(panel.rules & kAlwaysHide)));
    }
    // Without bAll the window gets its own cancel, as if the player had pressed it, and only when
    // it is visible.
    if (bAll)
        UiGive::CloseWindow(true);
    else if (UiGive* pGive = UiGive::GetIfVisible())
        pGive->OnClickMsg(UiGive::kCancel);
}

// The action is called with each box in turn, so it may be generic and use what the box's own
// class offers, or take the common base KWndWindow.
void ForEachMessageBox(const auto& action)
{
    action(g_UiInformation);
    action(g_UiInformation2);
    action(g_UiInformation3);
}

void CloseMessageBoxes()
{
    ForEachMessageBox([](auto& box) { box.Close(); });
}

/// The HUD and the dialogs that stay when only the panels close.
void DestroyGameFrame()
{
    KUiPlayerBar::CloseWindow(true);
    KUiMsgSel::CloseWindow(true);
    KUiMsgSel2::CloseWindow(true);
    KUiHeaderControlBar::CloseWindow();
    KUiToolsControlBar::CloseWindow();
    KUiESCDlg::CloseWindow(true);
    KUiSysMsgCentre::CloseWindow();
    KUiNewsMessage::CloseWindow(true);
    KUiNewsMessage2::CloseWindow(true);
    // In OnConnectionLost this window is closed by a call of its own, because the panels' closing
    // does not reach it.
    KUiTrade::CloseWindow();
    VUiMsgSelItem::CloseWindow(true);
    // The panel table only hides this window, so the list here is where it gets destroyed.
    KUiAutoPlay::CloseWindow(true);
    KUiMsgCentrePad::CloseWindow(true);
    KUiChatCentre::CloseWindow(true);
    UiPlayer_Interract::CloseWindow(true);
    // The boxes are closed and not destroyed: they are permanent objects that the front end uses
    // again.
    CloseMessageBoxes();
    KUiFightBoss::CloseWindow();
    KUiKillerNum::CloseWindow();
    MapEndGame();
}

void EnterWorld()
{
    // The front end, with its login background, goes only now, when the earlier stages have
    // already made the in-game windows.
    UiCloseWndsOutGame(true);
    MapSetMode(MINIMAP_M_BRIEF_PIC);
    Wnd_ShowHideGameSpace(true);
    g_UiBase.SetStatus(UIS_S_IDLE);
    Wnd_GameSpaceHandleInput(true);
    KShortcutKeyCentre::Enable(true);

    // UiCloseWndsOutGame has just closed the options window, so it is opened again before the
    // configuration is loaded.
    KUiOptions::OpenWindow(false);
    g_UiBase.LoadPrivateConfig();
    // Opened only if the steps before have not already brought it up.
    if (!KUiSkillControl::GetIfVisible())
        KUiSkillControl::OpenWindow();
}

} // namespace

// With bAll the answer is true even if nothing was open. Without it, false means that nothing was
// touched, so a caller can tell whether there was anything to close.
bool UiCloseWndsInGame(bool bAll)
{
    if (bAll)
        DestroyGameFrame();
    else if (!IsAnyPanelShown())
        return false;
    ClosePanels(bAll);
    return true;
}

void UiCloseWndsInGame2(bool bAll)
{
    // The frame is not destroyed here, so the HUD survives the switch. UiGive has no rules and
    // closes in any case.
    ClosePanels(bAll, kOutlivesSwitch);
}

void UiCloseWndsOutGame(bool bAll)
{
    KUiLogin::CloseWindow();
    KUiOptions::CloseWindow();
    KUiInit::CloseWindow();
    KUiSelNativePlace::CloseWindow(true);
    KUiNewPlayer::CloseWindow(true);
    KUiConnectInfo::CloseWindow(true);
    CloseMessageBoxes();
    if (bAll)
        KUiLoginBackGround::CloseWindow(true);
}

namespace UiWindows {

void InitInlinePictures()
{
    // Made in the start's step before UiInit, so it is there when the windows are made, and kept
    // until GameExit.
    m_pInlinePicSink = std::make_unique<KInlinePicSink>();
    m_pInlinePicSink->Init();
}

void ReleaseInlinePictures()
{
    m_pInlinePicSink.reset();
}

void InitResident()
{
    ForEachMessageBox([](auto& box) {
        box.Initialize();
        // The path comes from g_UiBase, so UiInit calls this only after g_UiBase.Init has
        // succeeded.
        box.LoadScheme(g_UiBase.GetCurSchemePath());
    });
    OpenLoginBackground();
    FaceText::LoadFaceList();
    g_UiChatPhrase.LoadEntireEmote();
}

void ReleaseResident()
{
    KUiFaceSelector::Clear();
    KUiStrengthRank::RemoveTempFile();
    KUiAutoTrainOff::StopSender();
    // The boxes are detached from the window tree, so that Wnd_DestroyAllWindows, which ShutDown
    // calls next, does not come upon objects that no OpenWindow made.
    ForEachMessageBox([](KWndWindow& box) {
        box.SplitSmaleFamily();
        box.RemoveFromParent();
    });
}

void RegisterHudClasses()
{
    // UiInit runs this before anything else, so the classes are registered when the scheme is
    // loaded.
    RegisterHudButtons();
}

// Answers copies of the views in the order of closing, so the caller may change or keep the list
// without touching the table.
std::vector<PanelView> ListPanels()
{
    std::vector<PanelView> views;
    for (const Panel& panel : Panels())
        views.push_back(panel.view);
    return views;
}

void ForgetSelectedPlate()
{
    Player_Select::isLastIndex = -1;
    // Before the tools bar is made and after it is closed there is nothing to refresh, but the
    // index is cleared all the same.
    if (KUiToolsControlBar* pBar = KUiToolsControlBar::GetSelf())
        pBar->UpdateData();
}

void InitScript()
{
    KShortcutKeyCentre::InitScript();
}

void UninitScript()
{
    KShortcutKeyCentre::UninitScript();
}

// Most of these calls are static and need no open window; the message boxes and g_MouseOver are
// objects that exist anyway. A class that reads its layout from the scheme has to be entered here
// to follow a change of folder.
void LoadScheme(std::string_view folder)
{
    KUiPlayerBar::LoadScheme(folder);
    KUiOptions::LoadScheme(folder);
    KUiItem::LoadScheme(folder);
    KUiStatus::LoadScheme(folder);
    KUiSkills::LoadScheme(folder);
    KUiMsgSel::LoadScheme(folder);
    KUiMsgCentrePad::LoadScheme(folder);
    KUiChatCentre::LoadScheme(folder);
    KUiSelPlayerNearby::LoadScheme(folder);
    KUiHeaderControlBar::LoadScheme(folder);
    KUiSysMsgCentre::LoadScheme(folder);
    KUiStoreBox::LoadScheme(folder);
    KUiShop::LoadScheme();
    KUiMiniMap::LoadScheme(folder);
    g_MouseOver.LoadScheme(folder);
    ForEachMessageBox([&](auto& box) { box.LoadScheme(folder); });
    KPopupMenu::LoadTheme(folder);
    KUiMailBox::LoadScheme(folder);
    KUiChoTroi::LoadScheme(folder);
    KUiChoTroiSell::LoadScheme(folder);
    KUiDiBao::LoadScheme(folder);
    KUiCompanion::LoadScheme(folder);
    KUiPShopOwner::LoadScheme(folder);
    KUiTongManager::LoadScheme(folder);
}

// UiStartGameContinue calls this with one number a step, counting from 0. A number without a case
// opens nothing, so kGameStageCount has to agree with the cases here.
void OpenGameStage(int nStage)
{
    switch (nStage) {
    case 0:
        KUiMsgCentrePad::OpenWindow();
        KUiChatCentre::OpenWindow(false);
        KUiPlayerBar::OpenWindow(false);
        break;
    case 1:
        KUiSysMsgCentre::OpenWindow();
        KUiHeaderControlBar::OpenWindow();
        // The age badge belongs to the front end; UiEndGame shows it again.
        if (g_W9Client)
            g_W9Client->SetAgeBadgeVisible(false);
        KUiToolsControlBar::OpenWindow();
        break;
    case 2:
        KUiFightBoss::OpenWindow();
        KUiNewsMessage::OpenWindow();
        KUiNewsMessage2::OpenWindow();
        break;
    case 3:
        UiMoreOption::OpenWindow(false);
        UiBattleRank::OpenWindow(false);
        UiCityWarRank::OpenWindow(false);
        UiBattleAchieve::OpenWindow(false);
        KUiAutoPlay::OpenWindow(true);
        break;
    // Comes last, because it closes the login background and turns the game's input on.
    case 4: EnterWorld(); break;
    }
}

void ReloadHud()
{
    // Every window goes where the new size puts it, hidden ones too, so that one opened later lies there as well. The
    // bars that are rebuilt would come up in front of the windows that the player has open, and stay there: each
    // takes its forerunner's place.
    Wnd_FollowScreenSize();
    // Made before the first bar is closed, since it has to know the order that the rebuilding
    // disturbs.
    WndStackingOrder order;
    // Once the bars are rebuilt these pointers may refer to windows that are gone. They serve only
    // to name the former window to Replace and must not be followed.
    const KWndWindow* pFormerPlayerBar = KUiPlayerBar::GetSelf();
    const KWndWindow* pFormerToolsBar = KUiToolsControlBar::GetSelf();
    const KWndWindow* pFormerSkills = KUiSkillControl::GetSelf();
    const KWndWindow* pFormerMessages = KUiMsgCentrePad::GetSelf();

    KUiPlayerBar::Rebuild();
    // These two bars are closed and opened again, and closing comes first for both, so that
    // neither opening finds the old bar.
    KUiToolsControlBar::CloseWindow();
    KUiSkillControl::CloseWindow(true);
    KUiToolsControlBar::OpenWindow();
    KUiSkillControl::OpenWindow();
    KUiMsgCentrePad::Rebuild();
    // These two are moved and not rebuilt, so they keep their place in the order and need no
    // Replace.
    KUiMiniMap::FollowScreenSize();
    KUiHeaderControlBar::FollowScreenSize();

    order.Replace(pFormerPlayerBar, KUiPlayerBar::GetSelf());
    order.Replace(pFormerToolsBar, KUiToolsControlBar::GetSelf());
    order.Replace(pFormerSkills, KUiSkillControl::GetSelf());
    order.Replace(pFormerMessages, KUiMsgCentrePad::GetSelf());
    // Restored once, after all the successors are known.
    order.Restore();
}

void OpenAfterSync()
{
    // What the former session left in the channels and the mail notice is reset before the windows
    // open, so that they do not start from it.
    KUiPlayerBar::ResetChannelSession();
    KUiMailBox::ResetSessionNotify();
    KUiMsgCentrePad::OpenWindow();
    KUiPlayerBar::OpenWindow(true);
    KUiMiniMap::Reopen();
}

// Reads the same three parts that SavePrivateSettings writes. A part added to one belongs in the
// other, or its settings are lost between runs.
void LoadPrivateSettings(KIniFile& file)
{
    KUiPlayerBar::LoadPrivateSetting(&file);
    KShortcutKeyCentre::LoadPrivateSetting(file);
    KUiAutoPlay::LoadConfig(&file);
}

void SavePrivateSettings(KIniFile& file)
{
    KUiPlayerBar::SavePrivateSetting(&file);
    KShortcutKeyCentre::SavePrivateSetting(file);
    KUiAutoPlay::SaveSetting(&file);
}

void DisableCommands()
{
    // The counterpart of the call in EnterWorld: shortcut keys work only between entering the
    // world and leaving it.
    KShortcutKeyCentre::Enable(false);
}

void CloseGame()
{
    // No other button clicks while the layout is being edited, so that must not outlast the game.
    g_UiBase.m_bCustomPos = false;
    KUiPlayerBar::ResetChannelSession();
    // The layout editor is in neither the panel table nor the frame's list, so it needs a closing
    // of its own.
    KUiCustomPos::CloseWindow(true);
    KUiSkillControl::CloseWindow(true);
    // Destroys the frame and then the panels; the login background is opened afterwards by
    // UiEndGame.
    UiCloseWndsInGame(true);
}

void OpenLoginBackground()
{
    // The first start and the return from a game both come through here, so both show the same
    // starting picture.
    KUiLoginBackGround::OpenWindow(KUiLoginBackGround::kStartConfig);
}

bool IsReconnecting()
{
    return KReconnectWnd::IsReconnecttingGoingOn();
}

void LaunchReconnect()
{
    KReconnectWnd::LaunchReconnect(0);
}

void StopReconnect()
{
    // UiEndGame and ShutDown call this without asking whether a reconnection is under way.
    KReconnectWnd::Exit(false);
}

} // namespace UiWindows
