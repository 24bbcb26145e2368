/*
 * Shows the progress and the errors of a login and leads on to the window that fits the outcome.
 * The heartbeat compares the login logic's result and status with m_nDesireLoginStatus: a known
 * result changes the message and perhaps the target, and reaching the awaited status calls
 * GotoNextStep. The target holds either a status to wait for or a step to take when the player
 * confirms, and in the second case the heartbeat stops watching. The same window also asks for the
 * password before a role is deleted and counts down while a stuck account is released.
 */
#include "ui/login/KUiConnectInfo.h"

#include "base/time/ImageClock.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/login/KUiLogin.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelPlayer.h"
#include "ui/login/KUiSelSvr.h"
#include "ui/shell/KUiBase.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiMsgCentrePad.h"

#include <cstring>

namespace {

constexpr size_t kMaxMessageLength = 127;
constexpr int kUnstuckSeconds = 6;
constexpr uint32_t kSecondMs = 1000;

struct Outcome {
    LOGIN_LOGIC_RESULT_INFO eResult;
    LOGIN_BG_INFO_MSG_INDEX eMessage;
    std::optional<int> nextStep; ///< Without one the wait goes on.
};

// Maps a login result to its message and to the step that the confirm button will take. A result
// with no row here changes neither the message nor the target.
constexpr Outcome kOutcomes[] = {
    {LL_R_CONNECT_FAILED, CI_MI_CONNECT_FAILED, CI_NS_SEL_SERVER},
    {LL_R_CONNECT_SERV_BUSY, CI_MI_CONNECT_SERV_BUSY, CI_NS_SEL_SERVER},
    {LL_R_CONNECT_TIMEOUT, CI_MI_CONNECT_TIMEOUT, CI_NS_SEL_SERVER},
    {LL_R_ACCOUNT_PWD_ERROR, CI_MI_ACCOUNT_PWD_ERROR, CI_NS_LOGIN_WND},
    {LL_R_ACCOUNT_FREEZE, CI_MI_ACCOUNT_FREEZE, CI_NS_LOGIN_WND},
    {LL_R_ACCOUNT_LOCKED, CI_MI_UNSTUCK_CONFIRM, CI_NS_LOGIN_WND},
    {LL_R_INVALID_ROLENAME, CI_MI_ERROR_ROLE_NAME, CI_NS_NEW_ROLE_WND},
    {LL_R_SERVER_SHUTDOWN, CI_MI_SVRDOWN, CI_NS_SEL_SERVER},
    {LL_R_INVALID_PROTOCOLVERSION, CI_MI_INVALID_PROTOCOLVERSION, CI_NS_INIT_WND},
    {LL_R_INVALID_PASSWORD, CI_MI_INVALID_PASSWORD, CI_NS_CONFIRM_DEL_ROLE},
    {LL_R_ACCOUNT_CONFIRM_SUCCESS, CI_MI_GETTING_ROLE_DATA, std::nullopt},
    {LL_R_CREATE_ROLE_SUCCESS, CI_MI_ENTERING_GAME, std::nullopt},
    {LL_R_ACCOUNT_NOT_ENOUGH_POINT, CI_MI_NOT_ENOUGH_ACCOUNT_POINT, CI_NS_LOGIN_WND},
    {LL_R_MAXWIN, CI_MI_MAXWIN, CI_NS_SEL_SERVER},
};

std::string ReadInfoString(int nIndex)
{
    const KIniFile* pIni = g_UiBase.GetCommConfigFile();
    if (!pIni)
        return {};
    std::string text = pIni->GetString("InfoString", std::to_string(nIndex), {}, kMaxMessageLength + 1);
    // The text is already copied into a string of its own, so the file can be closed before it is
    // returned.
    g_UiBase.CloseCommConfigFile();
    return text;
}

} // namespace

KUiConnectInfo::KUiConnectInfo() : KGameWindow({.file = "UiConnectInfo.ini", .bSchemeFirst = true})
{
    AddControl(m_Messeage, "Message");
    AddControl(m_DelRoleBgImg, "DelRoleBgImg");
    AddControl(m_InputPwdWnd, "Password");
    AddButton(m_DelRoleBtn, "DelRole", [this] { OnDelRole(); });
    AddButton(m_CancelDelRoleBtn, "CancelDelRole", [this] { OnCancelDelRole(); });
    AddButton(m_UnStuckBtn, "UnStuck", [this] { OnUnStuck(); });
    AddButton(m_ConfirmBtn, "ConfirmBtn", [this] { OnClickConfirmBtn(); });
}

KUiConnectInfo* KUiConnectInfo::OpenWindow(LOGIN_BG_INFO_MSG_INDEX eIndex, int nDesireLoginStatus, int nParam)
{
    KUiConnectInfo* pSelf = Create();
    KUiLoginBackGround::SetConfig(pSelf->m_szLoginBg);
    // The number's use depends on the step: it is handed to DeleteRole when a role is deleted, and
    // to KUiNewPlayer when the player goes back to creating one.
    pSelf->m_nParam = nParam;
    pSelf->Present(eIndex, nDesireLoginStatus);
    return KGameWindow::OpenWindow();
}

void KUiConnectInfo::OnSchemeLoaded(const KIniFile& ini)
{
    m_szLoginBg = ini.GetString("RuningImgBg", "LoginBg");
}

void KUiConnectInfo::Present(LOGIN_BG_INFO_MSG_INDEX eIndex, int nDesireLoginStatus)
{
    m_nDesireLoginStatus = nDesireLoginStatus;
    SetInfoMsg(eIndex);
}

void KUiConnectInfo::SetInfoMsg(LOGIN_BG_INFO_MSG_INDEX eIndex)
{
    m_nCurrentMsgIndex = eIndex;
    // The message decides which controls show. Deleting a role has the password box with delete
    // and cancel, the stuck question has unstuck and cancel, and every other message has the
    // confirm button alone.
    const bool bDeleting = eIndex == CI_MI_TO_DEL_ROLE;
    const bool bStuck = eIndex == CI_MI_UNSTUCK_CONFIRM;
    m_Messeage.Show();
    m_DelRoleBgImg.SetShown(bDeleting);
    m_InputPwdWnd.SetShown(bDeleting);
    m_DelRoleBtn.SetShown(bDeleting);
    m_CancelDelRoleBtn.SetShown(bDeleting || bStuck);
    m_UnStuckBtn.SetShown(bStuck);
    m_ConfirmBtn.SetShown(!bDeleting && !bStuck);
    if (bDeleting)
        Wnd_SetFocusWnd(&m_InputPwdWnd);

    // This message carries a running number, so its text is built by UpdateUnstuckText, now and
    // again at each second of the countdown.
    if (eIndex != CI_MI_UNSTUCKING) {
        SetNewText(ReadInfoString(eIndex));
        return;
    }
    m_uUnstuckingTime = IR_GetCurrentTime();
    m_nUnstuckCountdownLeft = kUnstuckSeconds;
    UpdateUnstuckText();
}

void KUiConnectInfo::SetNewText(std::string_view text)
{
    m_Messeage.SetText(text.substr(0, kMaxMessageLength));
}

void KUiConnectInfo::UpdateUnstuckText()
{
    SetNewText(fmt::format("{} ({}s)", ReadInfoString(CI_MI_UNSTUCKING), m_nUnstuckCountdownLeft));
}

void KUiConnectInfo::Breathe()
{
    // The countdown runs before the test below, so it goes on even when the target is a step that
    // waits for the player.
    RunUnstuckCountdown();
    if (m_nDesireLoginStatus >= CI_NS_INIT_WND)
        return;
    // A result is handled before the status is compared, so an error is shown even if the awaited
    // status has been reached.
    if (const LOGIN_LOGIC_RESULT_INFO eResult = g_LoginLogic.GetResult(); eResult != LL_R_NOTHING)
        OnResult(eResult);
    else if (g_LoginLogic.m_Status == m_nDesireLoginStatus)
        GotoNextStep();
}

void KUiConnectInfo::RunUnstuckCountdown()
{
    const uint32_t uNow = IR_GetCurrentTime();
    if (m_nCurrentMsgIndex != CI_MI_UNSTUCKING || m_nUnstuckCountdownLeft <= 0 || uNow - m_uUnstuckingTime < kSecondMs)
        return;
    // The stamp moves to the present time and not by exactly one second. A heartbeat that comes
    // 2500 ms late therefore takes off one second, and the countdown can last longer than six
    // seconds but not less.
    m_uUnstuckingTime = uNow;
    --m_nUnstuckCountdownLeft;
    UpdateUnstuckText();
    if (m_nUnstuckCountdownLeft > 0)
        return;
    // At zero the login is tried again, now waiting for the game itself. If automatic login is off
    // or does not start, the window acts as if the confirm button had been pressed.
    if (g_LoginLogic.IsAutoLoginEnable() && g_LoginLogic.AutoLogin())
        Present(CI_MI_CONNECTING, LL_S_IN_GAME);
    else
        OnClickConfirmBtn();
}

void KUiConnectInfo::OnResult(LOGIN_LOGIC_RESULT_INFO eResult)
{
    const bool bUnsticking = m_nCurrentMsgIndex == CI_MI_UNSTUCK_CONFIRM || m_nCurrentMsgIndex == CI_MI_UNSTUCKING;
    // A failed connection is ignored during the unstuck question and its countdown. Otherwise it
    // would replace them with the connection error and make server selection the next step.
    if (eResult == LL_R_CONNECT_FAILED && bUnsticking)
        return;
    // A new game server knows nothing of the channels that the last one granted.
    if (eResult == LL_R_LOGIN_TO_GAMESERVER) {
        KUiMsgCentrePad::ResetChatSession();
        KUiPlayerBar::ResetChannelSession();
    }
    // A row without a next step keeps the present target. After LL_R_ACCOUNT_CONFIRM_SUCCESS, for
    // example, the message changes while the wait for the same status goes on.
    if (const auto* pFound = std::ranges::find(kOutcomes, eResult, &Outcome::eResult); pFound != std::end(kOutcomes))
        Present(pFound->eMessage, pFound->nextStep.value_or(m_nDesireLoginStatus));
}

void KUiConnectInfo::GotoNextStep()
{
    // Breathe comes here only when the status equals the target. The states where the player must
    // act hide this window and open their own, while the states of work in progress just change
    // the message.
    switch (g_LoginLogic.m_Status) {
    case LL_S_IDLE:
        Hide();
        KUiSelSvr::OpenWindow();
        break;
    case LL_S_WAIT_INPUT_ACCOUNT:
        Hide();
        KUiLogin::OpenWindow();
        break;
    case LL_S_ROLE_LIST_READY:
        Hide();
        KUiSelPlayer::OpenWindow();
        break;
    case LL_S_ACCOUNT_CONFIRMING:
    case LL_S_WAIT_TO_LOGIN_GAMESERVER: SetInfoMsg(CI_MI_CONNECTING); break;
    case LL_S_WAIT_ROLE_LIST: SetInfoMsg(CI_MI_GETTING_ROLE_DATA); break;
    case LL_S_CREATING_ROLE: SetInfoMsg(CI_MI_CREATING_ROLE); break;
    case LL_S_DELETING_ROLE: SetInfoMsg(CI_MI_DELETING_ROLE); break;
    case LL_S_ENTERING_GAME: SetInfoMsg(CI_MI_ENTERING_GAME); break;
    case LL_S_IN_GAME: UiStartGame(); break;
    case LL_S_WAITING_OUT: break;
    }
}

void KUiConnectInfo::OnClickConfirmBtn()
{
    // While the account is being confirmed or the role list is on its way, the button does
    // nothing, so the exchange is not cut short.
    if (g_LoginLogic.m_Status == LL_S_ACCOUNT_CONFIRMING || g_LoginLogic.m_Status == LL_S_WAIT_ROLE_LIST)
        return;
    // After an empty or wrong deletion password the button leads back to the password prompt in
    // this same window, so it must not be hidden first.
    if (m_nDesireLoginStatus == CI_NS_CONFIRM_DEL_ROLE) {
        SetInfoMsg(CI_MI_TO_DEL_ROLE);
        return;
    }
    Hide();
    switch (m_nDesireLoginStatus) {
    case CI_NS_LOGIN_WND: g_cActiveState.SetState(KActiveState::emSTATE_INIT); break;
    case CI_NS_SEL_ROLE_WND: KUiSelPlayer::OpenWindow(); break;
    case CI_NS_NEW_ROLE_WND: KUiNewPlayer::OpenWindow(m_nParam); break;
    case CI_NS_EXIT_PROGRAM: UiPostQuitMsg(); break;
    // Server selection, the initial window and a plain status being waited for all end here: the
    // login logic goes back to idle before the start state is set.
    default:
        g_LoginLogic.ReturnToIdle();
        g_cActiveState.SetState(KActiveState::emSTATE_INIT);
        break;
    }
}

void KUiConnectInfo::OnDelRole()
{
    if (m_InputPwdWnd.GetText().empty()) {
        Present(CI_MI_ERROR_CONFIRM_INPUT, CI_NS_CONFIRM_DEL_ROLE);
        return;
    }
    DQF_PASSWORD digest = DigestPassword(m_InputPwdWnd.GetText());
    // The typed password is cleared as soon as its digest exists, so the box is empty if the
    // prompt comes up again.
    m_InputPwdWnd.ClearText();
    // Success means only that the deletion is under way. The window then waits for
    // LL_S_ROLE_LIST_READY, at which GotoNextStep opens the role selection.
    if (g_LoginLogic.DeleteRole(m_nParam, digest))
        Present(CI_MI_DELETING_ROLE, LL_S_ROLE_LIST_READY);
    else
        Present(CI_MI_CONNECT_FAILED, CI_NS_INIT_WND);
    // The digest is wiped after both branches, once DeleteRole has had its use of it.
    explicit_bzero(&digest, sizeof digest);
}

void KUiConnectInfo::OnCancelDelRole()
{
    // Two prompts share the cancel button. For the stuck question it acts as the confirm button
    // and follows the stored step; for a deletion it drops the typed password and returns to the
    // role selection.
    if (m_nCurrentMsgIndex == CI_MI_UNSTUCK_CONFIRM) {
        OnClickConfirmBtn();
        return;
    }
    m_InputPwdWnd.ClearText();
    Hide();
    KUiSelPlayer::OpenWindow();
}
