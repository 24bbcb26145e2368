/*
 * Answers the calls that the lower layers make up into the user interface. Each adapter class
 * overrides one interface and forwards to the windows' static functions, to g_UiBase or to the Ui
 * functions, and holds no state of its own. One object of each lives for the whole run, and a
 * single routine hands their addresses to the layers or hands out null in their place. UiStartApp
 * connects before the queued steps that make the windows, and ShutDown disconnects last, after the
 * windows have been destroyed.
 */
#include "ui/shell/UiConnections.h"

#include "base/sound/KWavSound.h"
#include "core/shell/CoreListeners.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "scene/draw/W9Client.h"
#include "ui/autoplay/KUiAutoPlay.h"
#include "ui/craft/KUiSignet.h"
#include "ui/dialog/KUiButtonDesc.h"
#include "ui/dialog/VUiMsgSelItem.h"
#include "ui/hud/KUiCustomPos.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/hud/KUiSkillControl.h"
#include "ui/hud/KUiSysMsgCentre.h"
#include "ui/login/KReconnectWnd.h"
#include "ui/login/KUiLogin.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelPlayer.h"
#include "ui/login/KUiSelSvr.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiSound.h"
#include "ui/shell/UiWindowLists.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiPostMsgItem.h"
#include "widgets/window/WndShell.h"
#include "widgets/window/WndStation.h"

namespace {

class WndShell final : public IWndShell {
    std::string GetSchemeFolder() const override { return g_UiBase.GetCurSchemePath(); }
    UISYS_STATUS GetStatus() const override { return g_UiBase.GetStatus(); }
    // The 1 only says that the sound is wanted: this overload tests it against 0 and then plays at
    // the volume of the options.
    void PlayButtonSound() override { UiPlaySound(UI_SI_OVER_OUTGAME_WND_BTN, 1); }
    void PlayWindowSound() override { UiSoundPlay(UI_SI_WND_OPENCLOSE); }
    void HideSelectedTarget() override { UiHidePlayerSelectTarget(); }
    void MoveToLinkedPosition(const GetMovePos& position) override { KUiMiniMap::FastMove(&position); }
    void SetImmediItem(const ITEM_PICKDROP_PLACE& place, int nSlot) override
    {
        KUiMiniMap::SetImmediItem(place, nSlot);
    }

    void OpenItemActions(KWndWindow& caller, const KUiDraggedObject& object, int nContainer) override
    {
        KUiButtonDesc::OpenWindow(&caller, object, nContainer);
    }
    void PlaceItemActions(host::Node* pPanel, int x, int y, bool bShow) override
    {
        KUiButtonDesc::DragPostion(pPanel, x, y, bShow);
    }
    int ItemActionsWidth() const override
    {
        const KUiButtonDesc* pActions = KUiButtonDesc::GetSelf();
        // Without the item actions window the width is 0, so a caller need not ask first whether
        // there is one.
        return pActions ? pActions->m_Width : 0;
    }

    bool TryHandleItemBoxClick(KWndObjectBox& box, host::Vec2 point) override
    {
        return VUiMsgSelItem::TryHandleItemBoxClick(box, point);
    }

    bool IsSignetOpen() const override { return KUiSignet::GetIfVisible() != nullptr; }
    void EngraveItem(const KUiDraggedObject& object) override
    {
        // The same test as IsSignetOpen, made again here: with the signet window closed or hidden
        // the item is ignored.
        if (KUiSignet* pSignet = KUiSignet::GetIfVisible())
            pSignet->GenItem(&object);
    }

    bool IsEditingLayout() const override { return g_UiBase.m_bCustomPos; }
    std::optional<SEC_SAVE> LoadCustomPos(std::string_view key) override { return g_UiBase.LoadPrivateBtn(key); }
    void SaveCustomPos(const SEC_SAVE& place) override { g_UiBase.SavePrivateBtn(place); }
    void OpenLayoutEditor() override { KUiCustomPos::OpenWindow(); }
    void SelectInLayoutEditor(KWndWindow& control) override { KUiCustomPos::ChangeConfig(&control); }
    void DrawLinkedItemPreview() override { KUiPostMsgItem::DrawMaskPreviewIfVisible(); }
};

// A switch of server keeps the HUD and the panels marked kOutlivesSwitch. A reset closes panels
// through UiCloseWndsInGame(false), which knows no such exception, and puts the status back to
// idle at its end.
class SessionView final : public ISessionView {
    void OnGameServerStartSyncEnd() override { UiOnGameServerStartSyncEnd(); }

    void OnServerSwitchBegin() override
    {
        // With true the panels are destroyed, save those marked to be only hidden and those that
        // outlive a switch. The private configuration is saved after that, by the next call.
        UiCloseWndsInGame2(true);
        UiOnGameServerConnected();
        // The friends come again from the new server.
        KUiChatCentre::CloseWindow(true);
        KUiChatCentre::OpenWindow(false);
        KUiPlayerBar::SetExchange();
    }

    void OnServerSwitchWorldClosed() override
    {
        if (g_W9Client)
            g_W9Client->ReleaseWorldTextNodeCache();
    }

    void OnServerSwitchEnd() override
    {
        Wnd_GameSpaceHandleInput(true);
        KUiMsgCentrePad::QueryAllChannel();
    }
    void ShowSystemMessage(std::string_view text) override { KUiSysMsgCentre::ShowNotice(text); }

    void OnResetBegin() override
    {
        // Without bAll the HUD stays. When no panel that counts is shown, nothing is closed at
        // all, but the configuration is still saved.
        UiCloseWndsInGame(false);
        UiOnGameServerConnected();
    }

    void OnResetEnd() override { g_UiBase.SetStatus(UIS_S_IDLE); }

    bool IsReconnecting() const override { return UiWindows::IsReconnecting(); }
    void SetNextFirstWaitMs(int nMilliseconds) override { KReconnectWnd::SetNextFirstWaitMs(nMilliseconds); }
    void NotifyPathAvailable() override { KReconnectWnd::NotifyPathAvailable(); }
    void NotifyPathChanged() override { KReconnectWnd::NotifyPathChanged(); }
};

// No call here closes the window that came before it, so pairing each opening with the right
// closing is up to the caller.
class FrontEndView final : public IFrontEndView {
    void OpenServerList() override { KUiSelectServer::OpenWindowFromLastLogin(); }
    void CloseServerListAndLogin() override { KUiLoginEx::CloseWindow(); }
    void OpenServerRelay() override { KUiSelSvr::OpenWindow(); }
    void CloseServerRelay() override { KUiSelSvr::CloseWindow(); }
    void CloseAccountLogin() override { KUiLogin::CloseWindow(); }
    void OpenRoleSelection() override { KUiSelPlayer::OpenWindow(); }
    void CloseRoleSelection() override { KUiSelPlayer::CloseWindow(); }
};

class SoundEffectPlayer final : public ISoundEffectPlayer {
    // The overload for a file name plays at the volume given, not at that of the options. With a
    // volume of 0 or less nothing starts and the answer is host::kNoAudio.
    int PlaySoundEffect(std::string_view name, float volume) override { return UiPlaySound(name, volume); }
};

class CoreControlsView final : public ICoreControls {
    bool IsSkillPanelVisible() const override { return KUiSkillControl::GetIfVisible() != nullptr; }
    // A negative answer is raised to 0, so a slot that yields -1 reaches the core as skill 0.
    int GetPanelSkill(int nSlot) const override { return std::max(KUiSkillControl::GetSkillSlotIndex(nSlot), 0); }
    bool IsMoveJoystickHeld() const override { return KUiSkillControl::IsMoveJoystickHeld(); }
    bool IsMoveJoystickRunning() const override { return KUiSkillControl::IsMoveJoystickRunning(); }
    bool IsMoveBlockedBySkill() const override { return KJoystickMove::IsBlockedBySkill(); }
    bool IsMoveArrowForced() const override { return KJoystickMove::IsMoveArrowForced(); }
    bool IsAutoPlayRunning() const override { return KUiAutoPlay::IsRunning(); }
};

// Connect gives out the addresses of these objects, so they must live at least as long as the
// connection does. At namespace scope they outlast it.
WndShell s_WndShell;
SessionView s_SessionView;
FrontEndView s_FrontEndView;
SoundEffectPlayer s_SoundEffectPlayer;
CoreControlsView s_CoreControls;

// Sets or clears every connection in one list, so that one added here is also taken back at
// shutdown.
void Connect(bool bConnect)
{
    // Taking the listener by reference gives its own address. Both arms of the conditional have
    // the listener's pointer type, so the same setter calls serve for connecting and for
    // disconnecting.
    const auto orNull = [bConnect](auto& listener) { return bConnect ? &listener : nullptr; };
    Wnd_SetShell(orNull(s_WndShell));
    g_LoginLogic.SetSessionView(orNull(s_SessionView));
    // This interface is answered by g_UiBase itself and has no adapter above.
    g_LoginLogic.SetAccountFiles(orNull(g_UiBase));
    g_cActiveState.SetView(orNull(s_FrontEndView));
    g_SetSoundEffectPlayer(orNull(s_SoundEffectPlayer));
    ConnectCoreControls(orNull(s_CoreControls));
}

} // namespace

void UiConnectLowerLayers()
{
    Connect(true);
}

void UiDisconnectLowerLayers()
{
    Connect(false);
}
