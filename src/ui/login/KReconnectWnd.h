// Logs in again by itself after the connection dropped in the game. It draws nothing: it lives on the heartbeat and
// shows its progress in the common message box. While it exists, a reconnection runs. Engine thread only.
#pragma once

#include "widgets/window/KGameWindow.h"

class KReconnectWnd : public KGameWindow<KReconnectWnd, KWndWindow> {
public:
    KReconnectWnd();

    /// Starts a run. With `nMaxTimes` above 0, that attempt is a pause instead, after which the count starts anew.
    static bool LaunchReconnect(int nMaxTimes);
    /// Replaces the first wait of the next run only.
    static void SetNextFirstWaitMs(uint32_t uMilliseconds) { s_uNextFirstWaitMs = uMilliseconds; }
    static bool IsReconnecttingGoingOn() { return GetSelf() != nullptr; }
    /// The network was lost or changed: the run starts again.
    static void NotifyPathChanged();
    /// The network is back, which may shorten the wait.
    static void NotifyPathAvailable();
    /// Ends the run; with `bQuitGame` also leaves the game for the login window.
    static void Exit(bool bQuitGame);

    void FirstReconnect();
    /// One attempt now.
    void StartReconnect();
    void Breathe() override;

private:
    void StartWait(uint32_t uMilliseconds);
    void StartRun(uint32_t uFirstWait);
    uint32_t GetRunTime() const;
    uint32_t GetRetryWait() const;
    uint32_t GetAttemptLimit() const;
    void CountDown();
    /// These two answer the progress line, which may be empty.
    std::string_view FollowAttempt();
    std::string_view OnAttemptEnded();
    void ShowInfo(std::string_view text, std::string_view secondButton = {});
    void OnAnswer(intptr_t nButton);

    static inline uint32_t s_uNextFirstWaitMs = 0;

    uint32_t m_uWaitStartTime = 0;
    uint32_t m_uToWaitTime = 0;
    uint32_t m_uConnectStartTime = 0;
    uint32_t m_uReconnectSessionStart = 0;
    int m_nReconnectTimes = 0;
    int m_nMaxReconnectTimes = 0;
    int m_nAccountLockedTimes = 0;
    bool m_bWaitToReconnect = true;       ///< Otherwise an attempt is running.
    bool m_bStop = false;                 ///< The account has no play time left.
    bool m_bWaitingAccountUnlock = false; ///< The wait is for the server to let go of the old connection.
    std::string m_szLastShownInfo;
};
