/*
 * Builds the game menu and routes its clicks. A click arrives with the sender's address,
 * OnClickButton compares it with its buttons, hides the menu and starts what was chosen. Moving
 * the controls is the indirect case: the click only sets a flag in g_UiBase, and the player bar
 * acts on it later.
 */
#include "ui/hud/KUiESCDlg.h"

#include "core/shell/CoreShell.h"
#include "scene/draw/SceneView.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiHelper2.h"
#include "ui/dialog/KUiOptions.h"
#include "ui/login/KUiInit.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/shell/UiSound.h"

KUiESCDlg::KUiESCDlg() : KGameWindow({.file = "UiEsc.ini", .layer = WL_TOPMOST})
{
    // The order of the children.
    AddControl(m_ContinueGameBtn, "ContiumeGame");
    AddControl(m_ExitGameBtn, "ExitGame");
    AddControl(m_OptionsBtn, "Options");
    AddControl(m_OffLineBtn, "OffLine");
    AddControl(m_HelpBtn, "GameHelp");
    AddControl(m_CustomPostion, "Custombtn");
    On(WND_N_BUTTON_CLICK,
       [this](uintptr_t uParam, intptr_t, int) { OnClickButton(reinterpret_cast<KWndWindow*>(uParam)); });
}

void KUiESCDlg::Initialize()
{
    Hide();
}

// Null when no window could be created. A menu that already exists goes through the same steps
// again, guide included.
KUiESCDlg* KUiESCDlg::OpenWindow()
{
    KUiESCDlg* pSelf = Create();
    if (!pSelf)
        return nullptr;
    UiSoundPlay(UI_SI_WND_OPENCLOSE);
    pSelf->Show();
    pSelf->BringToTop();
    pSelf->AdvanceGuide();
    return pSelf;
}

void KUiESCDlg::Toggle()
{
    if (GetIfVisible())
        CloseWindow(false);
    else
        OpenWindow();
}

void KUiESCDlg::AdvanceGuide()
{
    // The guide moves on only when it stands at the step asked for, so openings at other times
    // leave it alone.
    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_EscOpenedOptionsHighlight)) {
        guide->NextSteepInfo(kHelpStep_OptionsOpenedLayout);
        guide->SetupTutorialSpotlightRect(&m_OptionsBtn, true, nullptr, 0, nullptr);
    }
    if (const KHelpTut guide = KHelpTut::AtStep(kHelpStep_EscCustomPosition)) {
        guide->NextSteepInfo(kHelpStep_CustomPosPhaseA);
        guide->SetupTutorialSpotlightRect(&m_CustomPostion, true, nullptr, 0, nullptr);
    }
}

void KUiESCDlg::OnClickButton(KWndWindow* pWnd)
{
    // Only addresses are compared, so a sender that is none of the six buttons does nothing.
    const auto is = [pWnd](const KWndWindow& button) { return pWnd == &button; };
    if (is(m_ContinueGameBtn)) {
        Hide();
    } else if (is(m_OptionsBtn)) {
        Hide();
        KUiOptions::OpenWindow(true);
    } else if (is(m_ExitGameBtn)) {
        Hide();
        ExitToServerList();
    } else if (is(m_HelpBtn)) {
        Hide();
        KUiHelper2::OpenWindow(true);
    } else if (is(m_OffLineBtn)) {
        Hide();
        // The menu is already hidden here, so without a core shell the click just closes it.
        if (g_pCoreShell)
            g_pCoreShell->OperationRequest(GOI_OPEN_OFFLINE_MENU, 0, 0);
    } else if (is(m_CustomPostion)) {
        // The player bar's next refresh opens the editor.
        g_UiBase.m_bCustomPos = true;
        Hide();
    }
}

void KUiESCDlg::ExitToServerList()
{
    // Cleared first, so that whatever the return to the login starts already finds it false.
    g_NewGSChange = false;
    // The start window goes straight on to the server list of the last login.
    UiReturnToLogin();
}
