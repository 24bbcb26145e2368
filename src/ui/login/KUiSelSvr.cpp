#include "ui/login/KUiSelSvr.h"

#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/LoginInput.h"
#include "ui/shell/UiSound.h"

namespace {

/// The game state points at it long after the window is gone.
KLoginServer s_Gateway;

} // namespace

void KUiSelSvr::OpenWindow()
{
    UiSoundPlay(UI_SI_POPUP_OUTGAME_WND);
    KGameWindow::OpenWindow()->mLoginCallback(g_SeverSelSelect);
}

void KUiSelSvr::Initialize()
{
    // Not the advice of GetServerRegionList, which counts only the regions with a title and so may name another.
    int nAdvice = 0;
    m_Servers = g_LoginLogic.GetServerList(g_LoginLogic.m_Choices.nServerRegionIndex, nAdvice);
}

void KUiSelSvr::mLoginCallback(int nSelIndex)
{
    if (nSelIndex < 0 || nSelIndex >= std::ssize(m_Servers))
        return;
    g_LoginLogic.EndConnectThread();
    s_Gateway = m_Servers[nSelIndex];
    g_cActiveState.m_pGateway = &s_Gateway;
    g_LoginLogic.BeginConnectThread();
    KUiConnectInfo::OpenWindow(CI_MI_CONNECTING, LL_S_WAIT_INPUT_ACCOUNT);
    Destroy();
}

void KUiSelSvr::mCancel()
{
    g_cActiveState.SetSelSvrAgree(true);
    g_cActiveState.SetState(KActiveState::emSTATE_INIT);
}
