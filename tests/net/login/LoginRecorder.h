/// Stands for every layer above the login logic, and notes what it is told.
#pragma once

#include "base/settings/KIniFile.h"
#include "net/login/KActiveState.h"
#include "net/protocol/ProtocolIds.h"
#include "tests/support/LoopbackClient.h"
#include "tests/support/TestData.h"

// Implements the five interfaces in one object and one string, so a test can check the order of
// calls across them. It plugs itself into the global login logic and active state when built, and
// clears them when destroyed. Use one at a time: a second would take over the calls, and its end
// would leave the first unconnected.
struct LoginRecorder : IMessageSink, ISessionView, IAccountFiles, ILoginPlatform, IFrontEndView {
    LoginRecorder() { Connect(this); }
    ~LoginRecorder() override { Connect(nullptr); }

    static void Connect(LoginRecorder* pRecorder)
    {
        g_LoginLogic.SetMessageSink(pRecorder);
        g_LoginLogic.SetSessionView(pRecorder);
        g_LoginLogic.SetAccountFiles(pRecorder);
        g_LoginLogic.SetPlatform(pRecorder);
        g_cActiveState.SetView(pRecorder);
    }

    /// The calls since the last time, separated by commas; a game message is its hexadecimal bytes.
    std::string Take() { return std::exchange(calls, {}); }
    void Note(std::string_view call)
    {
        // The call is written down before the return to idle, so whatever that return causes is
        // noted after it.
        calls += calls.empty() ? "" : ", ";
        calls += call;
        if (call == idleAt)
            g_LoginLogic.ReturnToIdle();
    }

    void NetMsgCallbackFunc(ByteSpan message) override { Note(ToHex(message)); }
    // The answer is whatever the test has set. LeaveWorld does not change it.
    bool HasWorld() const override { return bHasWorld; }
    void LeaveWorld() override { Note("leave world"); }

    void OnGameServerStartSyncEnd() override { Note("started"); }
    void OnServerSwitchBegin() override { Note("switch"); }
    void OnServerSwitchWorldClosed() override { Note("closed"); }
    void OnServerSwitchEnd() override { Note("switched"); }
    void ShowSystemMessage(std::string_view) override { Note("system message"); }
    void OnResetBegin() override { Note("reset"); }
    void OnResetEnd() override { Note("reset done"); }
    bool IsReconnecting() const override { return bReconnecting; }
    void SetNextFirstWaitMs(int nMilliseconds) override { Note(fmt::format("wait {}", nMilliseconds)); }
    void NotifyPathAvailable() override { Note("path available"); }
    void NotifyPathChanged() override { Note("path changed"); }

    // Only notes the names: `own` is handed out as the private file whichever role is chosen.
    void SetUserAccount(std::string_view account, std::string_view role) override
    {
        Note(fmt::format("files of {}/{}", account, role));
    }
    void CleanPrivateDataFolder() override { Note("clean"); }
    KIniFile* GetCommSettingFile() override { return &common; }
    // Nothing is written or cleared here, so a test can still read the settings after they were
    // closed.
    void CloseCommSettingFile(bool bSave) override { Note(bSave ? "save common" : "close common"); }
    KIniFile* GetPrivateSettingFile() override { return &own; }
    void ClosePrivateSettingFile(bool bSave) override { Note(bSave ? "save own" : "close own"); }

    void LogLogin() override { Note("login event"); }
    void LogCompleteRegistration() override { Note("registration event"); }

    void OpenServerList() override { Note("+list"); }
    void CloseServerListAndLogin() override { Note("-list"); }
    void OpenServerRelay() override { Note("+relay"); }
    void CloseServerRelay() override { Note("-relay"); }
    void CloseAccountLogin() override { Note("-account"); }
    void OpenRoleSelection() override { Note("+roles"); }
    void CloseRoleSelection() override { Note("-roles"); }

    std::string calls;
    std::string idleAt; ///< The call from inside which the recorder returns the login logic to idle.
    bool bHasWorld = false;
    bool bReconnecting = false;
    KIniFile common;
    KIniFile own;
};

/// What the front end does when the player has chosen a server.
inline void ChooseLoopbackGateway()
{
    // Going down to the initial state first makes this usable from any state, since an upward call
    // climbs only one step.
    g_cActiveState.SetState(KActiveState::emSTATE_INIT);
    g_cActiveState.SetState(KActiveState::emSTATE_SELSVR);
    const KLoginServer server{{}, "Loopback", "127.0.0.1"};
    // The gateway is a local, so the pointer is cleared before it goes out of scope. The connect
    // thread must not rely on this pointer once BeginConnectThread has returned.
    g_cActiveState.m_pGateway = &server;
    g_LoginLogic.BeginConnectThread();
    g_cActiveState.m_pGateway = nullptr;
}

inline LOGIN_LOGIC_RESULT_INFO AwaitResult()
{
    LOGIN_LOGIC_RESULT_INFO result = LL_R_NOTHING;
    // Reading a result uses it up, so the predicate keeps the one it found. If none comes in time
    // the answer is LL_R_NOTHING, which fails the caller's comparison.
    return TickUntil([&] { return (result = g_LoginLogic.GetResult()) != LL_R_NOTHING; }) ? result : LL_R_NOTHING;
}
