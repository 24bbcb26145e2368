/*
 * Drives repeated automatic logins as a small state machine that moves on with each heartbeat.
 * Breathe either counts down a wait or follows the running attempt, and m_bWaitToReconnect says
 * which of the two it is. When a wait runs out StartReconnect begins a login, and a failed or
 * overdue login leads back to StartWait with a length chosen from the result, the age of the run
 * and the number of attempts. Network notices can restart the run or shorten a wait. The window
 * destroys itself once the game is back, and closes when the player gives up.
 */
#include "ui/login/KReconnectWnd.h"

#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "net/login/KLoginLogic.h"
#include "net/transport/GameClient.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/login/KUiConnectInfo.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/shell/UiShell.h"

// All times are milliseconds.
namespace {

constexpr uint32_t kSecond = 1000;
constexpr uint32_t kFirstWait = 5200;
constexpr intptr_t kConnectNowButton = 1;

uint32_t Since(uint32_t uStamp)
{
    // Unsigned subtraction stays right when the clock wraps: a stamp of 4294967290 and a time of
    // 10 give 16.
    return IR_GetCurrentTime() - uStamp;
}

} // namespace

KReconnectWnd::KReconnectWnd() : KGameWindow({.file = {}, .layer = WL_TOPMOST})
{
    m_bBreathe = true;
    On(WND_N_DIALOG_RESULT, [this](uintptr_t, intptr_t nButton, int) { OnAnswer(nButton); });
}

bool KReconnectWnd::LaunchReconnect(int nMaxTimes)
{
    KReconnectWnd* pSelf = Create();
    if (!pSelf)
        return false;
    pSelf->m_nMaxReconnectTimes = nMaxTimes;
    pSelf->FirstReconnect();
    return true;
}

void KReconnectWnd::FirstReconnect()
{
    m_nReconnectTimes = m_nAccountLockedTimes = 0;
    // The requested wait is taken and reset to 0 in one step, so it serves a single run. A value
    // of 0 means no request and gives kFirstWait.
    const uint32_t uRequestedWait = std::exchange(s_uNextFirstWaitMs, 0);
    StartRun(uRequestedWait != 0 ? uRequestedWait : kFirstWait);
}

void KReconnectWnd::StartRun(uint32_t uFirstWait)
{
    m_bStop = m_bWaitingAccountUnlock = false;
    m_szLastShownInfo.clear();
    StartWait(uFirstWait);
    // The run's age counts from the start of the first wait, not from the first attempt. With the
    // usual wait, 5200 ms have already passed when the first login begins.
    m_uReconnectSessionStart = m_uWaitStartTime;
}

void KReconnectWnd::StartWait(uint32_t uMilliseconds)
{
    m_bWaitToReconnect = true;
    m_uWaitStartTime = IR_GetCurrentTime();
    m_uToWaitTime = uMilliseconds;
}

void KReconnectWnd::NotifyPathChanged()
{
    if (!m_pSelf)
        return;
    // The attempt under way belongs to the old network, so it is dropped before the new wait
    // starts. StartRun leaves the attempt counters alone, unlike FirstReconnect.
    g_LoginLogic.ClearAsyncNetConnect();
    g_LoginLogic.ReturnToIdle();
    m_pSelf->StartRun(kFirstWait);
}

void KReconnectWnd::NotifyPathAvailable()
{
    constexpr uint32_t kSettleTime = 400;
    KReconnectWnd* pSelf = m_pSelf;
    if (!pSelf || !pSelf->m_bWaitToReconnect || pSelf->m_bWaitingAccountUnlock)
        return;
    // The new wait is what remains of the first 5200 ms of the run, plus 400. At a run time of
    // 2000 that is 3600; from 5200 on it is 400. The inner minimum keeps the unsigned difference
    // from going below zero. The wait is replaced only when this is shorter than the time still
    // left.
    const uint32_t uWait = kFirstWait - std::min(pSelf->GetRunTime(), kFirstWait) + kSettleTime;
    if (uWait >= IR_GetRemainTime(pSelf->m_uToWaitTime, pSelf->m_uWaitStartTime))
        return;
    pSelf->StartWait(uWait);
    pSelf->m_bStop = false;
    pSelf->m_szLastShownInfo.clear();
}

void KReconnectWnd::Exit(bool bQuitGame)
{
    CloseWindow(true);
    if (!bQuitGame)
        return;
    g_LoginLogic.ClearAsyncNetConnect();
    g_LoginLogic.ReturnToIdle();
    KUiConnectInfo::CloseWindow(true);
    UiCloseMessageBox();
    UiEndGame();
    KUiLoginEx::OpenWindow();
}

void KReconnectWnd::StartReconnect()
{
    constexpr uint32_t kPause = 6000;
    ++m_nReconnectTimes;
    // With a maximum of 3, two calls log in and the third resets the count and pauses for 6000 ms.
    // A maximum of 0 or less sets no such pause.
    if (m_nMaxReconnectTimes > 0 && m_nReconnectTimes >= m_nMaxReconnectTimes) {
        m_nReconnectTimes = 0;
        StartWait(kPause);
        return;
    }
    m_bWaitingAccountUnlock = false;
    m_szLastShownInfo.clear();
    g_LoginLogic.AutoLogin();
    m_bWaitToReconnect = false;
    m_uConnectStartTime = IR_GetCurrentTime();
}

uint32_t KReconnectWnd::GetRunTime() const
{
    return Since(m_uReconnectSessionStart);
}

uint32_t KReconnectWnd::GetRetryWait() const
{
    constexpr uint32_t kStep = 3000;
    constexpr int kMaxSteps = 10;
    // The wait grows by 3 seconds with each attempt: 6000 ms after the first, 9000 after the
    // second, and 30000 from the ninth on.
    return kStep * std::min(m_nReconnectTimes + 1, kMaxSteps);
}

uint32_t KReconnectWnd::GetAttemptLimit() const
{
    constexpr uint32_t kInFlightLimit = 45000;
    constexpr uint32_t kEarlyRun = 12000;
    constexpr uint32_t kEarlyLimit = 10000;
    constexpr uint32_t kLateLimit = 5000;
    // A connection still being set up gets the long limit. Otherwise a login step has 10 seconds
    // while the run is younger than 12 seconds, and 5 seconds later.
    if (g_LoginLogic.IsConnectInFlight())
        return kInFlightLimit;
    return GetRunTime() < kEarlyRun ? kEarlyLimit : kLateLimit;
}

void KReconnectWnd::Breathe()
{
    // Once the account is out of play time the heartbeat does nothing more, until a notice such as
    // NotifyPathChanged starts the run again.
    if (m_bStop)
        return;
    if (m_bWaitToReconnect) {
        CountDown();
        return;
    }
    // A game that is back is resumed however late it came.
    if (g_LoginLogic.m_Status != LL_S_IN_GAME && Since(m_uConnectStartTime) >= GetAttemptLimit()) {
        StartWait(GetRetryWait());
        g_LoginLogic.ReturnToIdle();
        return;
    }
    const std::string_view line = FollowAttempt();
    if (m_bStop)
        ShowInfo("Thời gian đã hết , vui lòng nạp thêm giờ chơi."_tcvn);
    else if (!line.empty())
        ShowInfo(
            fmt::format(fmt::runtime("Hệ thống đang kết nối lại. Kết nối lần thứ <color=red>{}<color>\n{}..."_tcvn),
                        m_nReconnectTimes + 1, line));
}

void KReconnectWnd::CountDown()
{
    const uint32_t uLeft = IR_GetRemainTime(m_uToWaitTime, m_uWaitStartTime);
    if (uLeft == 0) {
        StartReconnect();
        return;
    }
    // The seconds are rounded up, so 5200 ms left reads as 6 and 1 ms as 1. The first format has
    // one placeholder and ignores the second argument; the other, for the last second, uses both.
    const std::string_view format =
        uLeft >= kSecond ? "{} giây nữa sẽ tiến hành kết nối lại."_tcvn
                         : "Hệ thống sẽ kết nối lại trong {} giây nữa. Kết nối lần thứ <color=red>{}<color>"_tcvn;
    ShowInfo(fmt::format(fmt::runtime(format), (uLeft + kSecond - 1) / kSecond, m_nReconnectTimes + 1),
             "Lập tức kết nối"_tcvn);
}

std::string_view KReconnectWnd::FollowAttempt()
{
    switch (g_LoginLogic.m_Status) {
    case LL_S_IDLE: return g_LoginLogic.IsConnectInFlight() ? "Đang kết nối lại..."_tcvn : OnAttemptEnded();
    case LL_S_ACCOUNT_CONFIRMING: return "Đang xác nhận tài khoàn..."_tcvn;
    case LL_S_WAIT_ROLE_LIST: return "Đang lấy thông tin nhân vật..."_tcvn;
    case LL_S_WAIT_TO_LOGIN_GAMESERVER: return "Đang truy cập máy chủ..."_tcvn;
    case LL_S_ENTERING_GAME: return "Đang đăng nhập..."_tcvn;
    // An automatic login never rests in these two.
    case LL_S_WAIT_INPUT_ACCOUNT:
    case LL_S_ROLE_LIST_READY: g_LoginLogic.ReturnToIdle(); return {};
    case LL_S_IN_GAME:
        // The status can still say in game while the connection is down. Going back to idle lets a
        // later heartbeat treat the attempt as ended.
        if (!g_pClient || !g_pClient->IsUp()) {
            g_LoginLogic.ReturnToIdle();
            return {};
        }
        UiCloseMessageBox();
        UiResumeGame();
        Destroy();
        return {};
    default: return {};
    }
}

std::string_view KReconnectWnd::OnAttemptEnded()
{
    constexpr uint32_t kUnlockWait = 4500;
    constexpr uint32_t kMaxUnlockWait = 8000;
    /// A failure so early in the run is put down to a change of network.
    constexpr uint32_t kPathChangeTime = 8000;
    constexpr uint32_t kPathChangeWait = 4000;

    const LOGIN_LOGIC_RESULT_INFO eResult = g_LoginLogic.GetResult();
    m_bWaitingAccountUnlock = eResult == LL_R_ACCOUNT_LOCKED;
    if (m_bWaitingAccountUnlock) {
        // Each locked answer waits a second longer: 5500, 6500, 7500, then 8000 ms at most. The
        // count is reset only by FirstReconnect.
        StartWait(std::min(kSecond * ++m_nAccountLockedTimes + kUnlockWait, kMaxUnlockWait));
        return "Đang đợi giải phóng kết nối cũ.."_tcvn;
    }
    if (eResult == LL_R_ACCOUNT_NOT_ENOUGH_POINT) {
        m_bStop = true;
        return {};
    }
    // The run's age includes the first wait. After 5200 ms of waiting, an attempt that fails
    // within 2800 ms gets this short fixed wait instead of the growing one.
    if (GetRunTime() < kPathChangeTime) {
        StartWait(kPathChangeWait);
        return "đang cuyển mạng, vui lòng chờ giây lát..."_tcvn;
    }
    StartWait(GetRetryWait());
    return "Kết nối thất bại."_tcvn;
}

void KReconnectWnd::ShowInfo(std::string_view text, std::string_view secondButton)
{
    // The heartbeat comes here again and again with the same text. Without this test the message
    // box would be put up anew each time.
    if (text == m_szLastShownInfo)
        return;
    m_szLastShownInfo = text;
    UIMessageBox(TEncodeTextCopy(text), this, "Thoát"_tcvn, secondButton);
}

void KReconnectWnd::OnAnswer(intptr_t nButton)
{
    if (nButton != kConnectNowButton) {
        Exit(true);
        return;
    }
    // The box has closed itself, so even the same text has to be shown again.
    m_szLastShownInfo.clear();
    // A box answered late may find an attempt already running, which is not begun a second time.
    if (m_bWaitToReconnect)
        StartReconnect();
    // Running a heartbeat at once brings the box back with the current state instead of leaving
    // the screen without one until the next beat.
    Breathe();
}
