/*
 * Collects the account, role, server and auto-play settings into one order and sends it to the
 * training service from a background thread. StartTrain gathers and checks everything on the
 * engine thread, then gives the thread its own copy. The thread resolves the address, sends, and
 * posts the verdict back, where OnVerdict joins it and either returns to the login or shows a
 * message. s_Sender is the shared state: while it is joinable, a further order is refused.
 */
#include "ui/login/KUiAutoTrainOff.h"

#include "ui/autoplay/KUiAutoPlay.h"

#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "host/app/TaskQueue.h"
#include "net/login/KLoginLogic.h"
#include "net/training/TrainOffSyncClient.h"
#include "ui/dialog/KUiHelpNewMem.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/login/KUiInit.h"
#include "ui/login/LoginInput.h"
#include "ui/shell/KUiBase.h"

#include <cstring>
#include <thread>

namespace {

constexpr int kTimeoutMs = 3000;

struct TrainOrder {
    KLoginInput login; ///< The password is the login's digest.
    std::string role;
    std::string address;
    uint16_t gamePort = 0;
    uint16_t consolePort = 0;
    std::string settings;
};

/// Joinable from the start of an order until its answer is handled.
std::jthread s_Sender;

TrainOrder GatherOrder()
{
    TrainOrder order;
    DQF_PASSWORD password;
    g_LoginLogic.GetAccountPassword(order.login.szAccount, password);
    order.login.szPassword = FieldText(password.szPassword);
    // explicit_bzero is used because a plain memset on a buffer that is about to go out of scope
    // may be optimised away.
    explicit_bzero(&password, sizeof password);
    // Without a valid character index the role stays empty, which StartTrain then reports as a
    // failure to read the account.
    if (const int nNpc = LocalPlayer().m_nIndex; nNpc > 0)
        order.role = Npc[nNpc].Name;
    order.address = g_LoginLogic.GetAccountServer().Address;
    order.gamePort = PORT_CONNECT != 0 ? PORT_CONNECT : KLoginLogic::DEFAULT_GATEWAY_PORT;
    order.consolePort = TrainOffSync::GetConsolePort();
    return order;
}

/// On the sender's thread.
TrainOffSync::Verdict SendOrder(TrainOrder& order)
{
    const auto ip = TrainOffSync::ResolveIPv4(order.address);
    // A failed lookup and an all-zero address both end the order here, before anything is sent.
    if (!ip || *ip == IPv4Address{})
        return TrainOffSync::FAILED;

    // The service cannot look up a host name.
    const std::string named = "ServerIp=" + order.address;
    // The search has to use the same address text that the settings were built with. Only the
    // first match is rewritten, and settings without one are sent as they are.
    if (const size_t at = order.settings.find(named); at != std::string::npos)
        order.settings.replace(at, named.size(),
                               fmt::format("ServerIp={}.{}.{}.{}", (*ip)[0], (*ip)[1], (*ip)[2], (*ip)[3]));
    return TrainOffSync::Send(order.address, order.consolePort, order.login.szAccount, order.role, *ip, order.gamePort,
                              order.login.szPassword, AsBytes(order.settings), kTimeoutMs);
}

void OnVerdict(TrainOffSync::Verdict eVerdict)
{
    // StopSender may have emptied the thread object while a verdict was still queued. Such a late
    // verdict is dropped here, and join is not called on a thread that is gone.
    if (!s_Sender.joinable())
        return;
    // The wait is short, since posting the verdict is the last thing the thread does. Joining also
    // makes s_Sender free for the next order.
    s_Sender.join();
    if (eVerdict == TrainOffSync::ACCEPTED)
        UiReturnToLogin();
    else if (eVerdict == TrainOffSync::TIME_USED_UP)
        UIMessageBox2("Hết thời hạn ủy thác. Dùng vật phẩm ủy thác để gia hạn rồi thử lại."_tcvn);
    else
        UIMessageBox2("Không khởi động được ủy thác, vui lòng thử lại sau."_tcvn);
}

} // namespace

KUiAutoTrainOff::KUiAutoTrainOff() : KGameWindow({.file = "UiAutoTrainOff.ini", .bSchemeFirst = true})
{
    AddControl(m_Shadow, "Shadow");
    AddButton(m_StartBtn, "StartBtn", [] { StartTrain(0); });
    AddButton(m_CloseBtn, "CloseBtn", [this] { OnClose(); });
    AddControl(m_StatusText, "StatusText");
    AddControl(m_GuideUseText, "GuideUseText");
    AddControl(m_NoteText, "NoteText");
    AddControl(m_TimeRemainText, "TimeRemainText");
}

KUiAutoTrainOff* KUiAutoTrainOff::OpenWindow(bool bHide)
{
    KUiAutoTrainOff* pSelf = KGameWindow::OpenWindow();
    if (bHide)
        pSelf->Hide();
    // This comes after the possible Hide, because the guide is attached only to a visible window.
    RefreshHelpTutorialPenetrationIfNeeded(KUiHelpNewMem::GetIfVisible());
    return pSelf;
}

void KUiAutoTrainOff::RefreshHelpTutorialPenetrationIfNeeded(KUiHelpNewMem* pGuide)
{
    if (KUiAutoTrainOff* pSelf = GetIfVisible(); pSelf && pGuide && pGuide->GetTaskSteep() == kHelpStep_Reserved31)
        pGuide->SetupTutorialFrameMaskAndInnerClick(pSelf, &pSelf->m_CloseBtn, &pSelf->m_CloseBtn);
}

void KUiAutoTrainOff::UpdateData()
{
    constexpr size_t kTextSize = 512;
    // A scheme that cannot be opened leaves the present texts in place.
    const auto pIni = OpenScheme(Wnd_Shell().GetSchemeFolder());
    if (!pIni)
        return;
    const auto show = [&](KWndText& text, std::string_view key) {
        text.SetText(TEncodeTextCopy(pIni->GetString("Content", key, {}, kTextSize)));
    };
    show(m_StatusText, "Status");
    show(m_GuideUseText, "GuideUse");
    show(m_NoteText, "Note");
    show(m_TimeRemainText, "TimeRemain");
}

void KUiAutoTrainOff::OnClose()
{
    if (KUiHelpNewMem::WhenStep(kHelpStep_Reserved31))
        KUiHelpNewMem::CloseWindow();
    Hide();
    KUiAutoPlay::OpenWindow(false);
}

void KUiAutoTrainOff::StartTrain(int nType)
{
    // The window closes before the check for an earlier order, so it goes away even when the
    // request itself is ignored.
    CloseWindow();
    if (s_Sender.joinable())
        return;
    TrainOrder order = GatherOrder();
    // All four values are needed to name the character and reach the server, so the order stops
    // here, before the configuration is saved or a thread started.
    if (order.login.szAccount.empty() || order.login.szPassword.empty() || order.role.empty() ||
        order.address.empty()) {
        UIMessageBox2("Không đọc được tài khoản, vui lòng thoát game vào lại."_tcvn);
        return;
    }
    g_UiBase.SavePrivateConfig();
    auto settings =
        g_UiBase.BuildTrainOffBlob(order.address, order.gamePort, g_LoginLogic.GetAccountServer().Title, nType);
    if (!settings) {
        UIMessageBox2("Không đọc được cấu hình Auto. Vui lòng lưu lại cài đặt."_tcvn);
        return;
    }
    order.settings = std::move(*settings);

    UIMessageBox2("Đang khởi động ủy thác vui lòng đợi vài giây."_tcvn);
    // The lambda holds a copy, so it does not depend on this function's locals after the return.
    // It is mutable because SendOrder rewrites the settings in place. The verdict goes through
    // PostToEngine since s_Sender and the message boxes belong to the engine thread.
    s_Sender = std::jthread([order]() mutable {
        const TrainOffSync::Verdict eVerdict = SendOrder(order);
        WipeSecret(order.login.szPassword);
        host::PostToEngine([eVerdict] { OnVerdict(eVerdict); });
    });
}

void KUiAutoTrainOff::StopSender()
{
    // Assigning an empty jthread joins the old one first, which is where this blocks. The stop
    // request that goes with it has no effect, as the thread's code never looks at it.
    s_Sender = {};
}
