/*
 * Fills its edits from `g_LoginUser` and `g_LoginPwd` and submits them at once, without a click.
 * Accepted input goes to a posted task, which starts the login and then replaces this window with
 * the connection window.
 */
#include "ui/login/KUiLogin.h"

#include "host/app/TaskQueue.h"
#include "net/login/KLoginLogic.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/LoginInput.h"
#include "ui/shell/UiShell.h"

#include <cstring>

namespace {

void SubmitAccount(const KLoginInput& input)
{
    // The program may have begun to quit between the posting and this call.
    if (UiIsAlreadyQuit())
        return;
    std::string account = input.szAccount;
    for (char& c : account) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    DQF_PASSWORD digest = DigestPassword(input.szPassword);
    // A refusal leaves a result, which the connection window reports.
    g_LoginLogic.AccountLogin(account, digest, true);
    // Unlike a plain `memset`, this is not dropped by the optimiser when the digest is no longer
    // read.
    explicit_bzero(&digest, sizeof digest);
    KUiConnectInfo::OpenWindow(CI_MI_CONNECTING, LL_S_ROLE_LIST_READY);
    KUiLogin::CloseWindow();
}

} // namespace

KUiLogin::KUiLogin() : KGameWindow({.file = "UiLogin.ini", .bSchemeFirst = true})
{
    AddControl(m_pAccountEdit, "Account");
    AddControl(m_pPasswordEdit, "Password");
    AddControl(m_pLoginBtn, "LoginBtn");
    AddControl(m_pCancelBtn, "CancelBtn");
}

void KUiLogin::OpenWindow()
{
    KUiLogin* pSelf = KGameWindow::OpenWindow();
    pSelf->m_pAccountEdit.SetText(g_LoginUser);
    pSelf->m_pPasswordEdit.SetText(g_LoginPwd);
    pSelf->OnLogin();
}

void KUiLogin::CloseWindow()
{
    if (m_pSelf)
        m_pSelf->m_pPasswordEdit.ClearText();
    KGameWindow::CloseWindow(true);
}

void KUiLogin::OnLogin()
{
    const auto input = GetLoginInput(m_pAccountEdit, m_pPasswordEdit);
    if (!input)
        return;
    Hide();
    // Captured by value, since the local is gone when the task runs.
    host::PostToEngine([input = *input] { SubmitAccount(input); });
}
