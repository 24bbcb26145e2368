// The network tick: it drains both connections, walks the game server's messages, and runs the watchdogs.
#include "host/device/Log.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ProtocolSize.h"
#include "net/transport/GameClient.h"

namespace {

/// The type of s2c_sync_a_byte with which the server takes the player off line.
constexpr uint8_t SYNC_BYTE_OFFLINE = 3;

// Counted by OnSyncEndWithoutWorld and set back to 0 once a world is there.
constexpr int MAX_SILENT_RELOGINS = 3;
constexpr uint32_t SILENT_RELOGIN_DELAY_MS = 800;
constexpr int RECONNECT_FIRST_WAIT_MS = 1000;
constexpr int32_t WORLD_WAIT_MS = 6000;
/// A longer gap between two ticks means that the app was suspended.
constexpr int32_t LONGEST_TICK_GAP_MS = 500;
constexpr int32_t STOPPED_CONNECTION_GRACE_MS = 1000;

/// Copies the next frame's payload; false when there is no connection or no frame.
bool TakePayload(CGameClient* pConnection, Bytes& payload)
{
    const ByteSpan received = pConnection ? pConnection->GetPackFromServer() : ByteSpan();
    payload.assign(received.begin(), received.end());
    return !payload.empty();
}

// The lock covers the copying only; the message is handled after it has been released.
bool TakeGatewayPayload(Bytes& payload)
{
    const CCriticalSection::Owner lock(g_csGatewayStream);
    return TakePayload(g_pGatewayStream, payload);
}

bool IsAnyConnectionDown()
{
    const CCriticalSection::Owner lock(g_csGatewayStream);
    // A connection that does not exist is not down, so with neither there the answer is false.
    return (g_pGatewayStream && !g_pGatewayStream->IsUp()) || (g_pClient && !g_pClient->IsUp());
}

} // namespace

// Connects are polled first, so that a connection made in this tick is pumped in it too. The
// request timer comes next and may end the tick or ask for a drop, which then replaces the
// pumping.
void KLoginLogic::Update()
{
    // A tick from inside a handler would overwrite the payload that is being walked.
    if (std::exchange(m_bInTick, true))
        return;
    PollAsyncNetConnect();
    if (RunRequestTimer()) {
        // The exchange consumes the request, so the connections are dropped once.
        if (std::exchange(m_bTobeDisconnect, false)) {
            UpdateClientRequestTime(true);
            DisconnectClient();
            DisconnectGameSvr();
        } else {
            PumpGateway();
            if (PumpGameServer())
                CheckConnectionTimers();
        }
    }
    // Every path after the flag was taken has to reach this line; a return above it would leave
    // the flag set and make later ticks do nothing.
    m_bInTick = false;
}

// A start time of 0 means that no request is timed. With neither connection in use, a start has no
// effect and leaves the timer as it was.
void KLoginLogic::UpdateClientRequestTime(bool bCancel, uint32_t uLimitMs)
{
    if (bCancel) {
        m_uClientRequestTime = 0;
    } else if (m_bIsClientConnecting || m_bIsGameSevConnecting) {
        m_uClientRequestTime = NetTick();
        m_uClientTimeoutLimit = uLimitMs;
    }
}

/// False when the tick ends here.
bool KLoginLogic::RunRequestTimer()
{
    if (m_uClientRequestTime == 0)
        return true;
    // The unsigned difference holds across a wrap of the tick: from 0xFFFFFF00 to 0x100 it is 512.
    const uint32_t uWaited = NetTick() - m_uClientRequestTime;
    // A gateway that took the connection and then answers nothing would hold the player at the connecting notice for
    // ever: a request of the account or the roles is given up after a while, as a connection that timed out.
    if (AwaitsGateway(m_Status) && uWaited >= GATEWAY_REPLY_LIMIT_MS) {
        host::LogInfo("[Login] no answer from the gateway in {} ms -> timeout", uWaited);
        FailToIdle(LL_R_CONNECT_TIMEOUT);
        return false;
    }
    if (uWaited < m_uClientTimeoutLimit)
        return true;
    // Returns true so that Update sees m_bTobeDisconnect and drops the connections in this same
    // tick.
    if (m_Status == LL_S_IDLE) {
        m_bTobeDisconnect = g_bDisconnect = true;
        return true;
    }
    // In the game the timer ends here; in the other statuses it starts over with the same limit.
    // This tick pumps nothing.
    m_uClientRequestTime = m_Status == LL_S_IN_GAME ? 0 : NetTick();
    return false;
}

// LL_S_ENTERING_GAME is not among them: there the game server is awaited, and WatchWorldWait
// limits that.
bool KLoginLogic::AwaitsGateway(LOGIN_LOGIC_STATUS status)
{
    switch (status) {
    case LL_S_ACCOUNT_CONFIRMING:
    case LL_S_WAIT_ROLE_LIST:
    case LL_S_CREATING_ROLE:
    case LL_S_DELETING_ROLE:
    case LL_S_WAIT_TO_LOGIN_GAMESERVER: return true;
    default: return false;
    }
}

void KLoginLogic::PumpGateway()
{
    if (!m_bIsClientConnecting)
        return;
    // The connection is looked up anew for each frame, so a handler may drop it and the loop
    // simply ends.
    while (TakeGatewayPayload(m_Payload))
        AcceptNetMsg(m_Payload);
}

/// False when the tick ends here.
bool KLoginLogic::PumpGameServer()
{
    // True, so that the timers still run without a game server; the delayed silent relogin depends
    // on it.
    if (!m_bIsGameSevConnecting)
        return true;
    while (TakePayload(g_pClient, m_Payload)) {
        if (!WalkGamePayload(m_Payload))
            return false;
    }
    return true;
}

// A frame holds one or more messages back to back. The session is compared before each message, so
// that once a handler has started another session, the rest of the old frame is dropped.
bool KLoginLogic::WalkGamePayload(ByteSpan payload)
{
    const uint32_t uSession = m_uSession;
    while (!payload.empty() && uSession == m_uSession) {
        const uint8_t id = payload[0];
        if (id == s2c_notifyplayerexchange) {
            const auto message = ByteReader(payload).Read<tagNotifyPlayerExchange>();
            if (message)
                ProcessSwitchGameSvrMsg(*message);
            // A complete message ends the tick, whether or not the switch could be started. One
            // too short to read costs only the rest of this frame.
            return !message;
        }
        // Applies only while a login still waits for its world; otherwise the message goes to the
        // core like the others.
        if (id == s2c_syncend && m_uWaitWorldSinceTick != 0 && !m_Core->HasWorld()) {
            OnSyncEndWithoutWorld();
            return false;
        }
        if (id == s2c_notifysvrip) {
            ProcessSwitchCloseClientMsg();
            return true;
        }

        // A size of 0 ends the frame, as the start of the next message cannot be found without it.
        const ByteSpan message = payload.first(g_MeasureMessage(payload));
        if (message.empty())
            return true;
        m_Core->NetMsgCallbackFunc(message);
        // The core has already handled the message; the tick ends so that nothing further is read
        // from this connection in it.
        if (id == s2c_sync_a_byte && message[1] == SYNC_BYTE_OFFLINE)
            return false;
        payload = payload.subspan(message.size());
    }
    return true;
}

void KLoginLogic::ProcessSwitchCloseClientMsg()
{
    m_View->OnResetBegin();
    m_Core->LeaveWorld();
    m_View->OnResetEnd();
}

void KLoginLogic::OnSyncEndWithoutWorld()
{
    m_uWaitWorldSinceTick = 0;
    m_bIsGameSevConnecting = false;
    // While entering, the first three failures each log in again without telling the player; the
    // fourth goes on to the reconnection below.
    if (m_Status == LL_S_ENTERING_GAME && m_nSilentRelogin < MAX_SILENT_RELOGINS) {
        ++m_nSilentRelogin;
        host::LogInfo("[Login] syncend without s2c_syncworld -> silent relogin #{}", m_nSilentRelogin);
        UpdateClientRequestTime(true);
        DisconnectClient();
        // Only noted here, as a payload is still being walked; CheckConnectionTimers calls
        // AutoLogin when the 800 ms are over.
        m_uSilentReloginAt = NetTick(SILENT_RELOGIN_DELAY_MS);
        return;
    }
    host::LogInfo("[Login] syncend without s2c_syncworld -> reconnect");
    m_nSilentRelogin = 0;
    m_View->SetNextFirstWaitMs(RECONNECT_FIRST_WAIT_MS);
    g_bDisconnect = true;
}

void KLoginLogic::CheckConnectionTimers()
{
    if (m_uWaitWorldSinceTick != 0 && m_uLastLoginUpdateTick != 0) {
        // Time spent suspended does not count against the server.
        const int32_t nGap = NetTicksSince(m_uLastLoginUpdateTick);
        // Moves the start of the wait forward by the gap. With the wait begun at 10000, the last
        // tick at 11000 and now 15000, it becomes 14000, so 1000 ms count. The minimum keeps a
        // wait that began after the last tick from starting in the future.
        if (nGap > LONGEST_TICK_GAP_MS)
            m_uWaitWorldSinceTick += std::min(nGap, NetTicksSince(m_uWaitWorldSinceTick));
    }
    // Updated after the gap has been measured, which needs the previous tick's time.
    m_uLastLoginUpdateTick = NetTick();

    if (m_uSilentReloginAt != 0 && NetTicksSince(m_uSilentReloginAt) >= 0) {
        // Cleared before the call, so that one request leads to one login.
        m_uSilentReloginAt = 0;
        AutoLogin();
    }
    if (m_Core->HasWorld())
        m_nSilentRelogin = 0;
    WatchWorldWait();
    WatchStoppedConnection();
}

void KLoginLogic::WatchWorldWait()
{
    if (m_uWaitWorldSinceTick == 0)
        return;
    // With the world there, or the connection gone, there is nothing left to wait for; this branch
    // reports no loss.
    if (m_Core->HasWorld() || !g_pClient || !m_bIsGameSevConnecting) {
        m_uWaitWorldSinceTick = 0;
    } else if (NetTicksSince(m_uWaitWorldSinceTick) >= WORLD_WAIT_MS) {
        m_uWaitWorldSinceTick = 0;
        host::LogInfo("[Login] no s2c_syncworld {}ms after logiclogin -> reconnect", WORLD_WAIT_MS);
        // Stops PumpGameServer from reading this connection, while g_bDisconnect reports the loss.
        m_bIsGameSevConnecting = false;
        g_bDisconnect = true;
    }
}

void KLoginLogic::WatchStoppedConnection()
{
    uint32_t uStoppedAt = s_uDisconnectTime;
    if (uStoppedAt == 0)
        return;
    // While a loss is already reported or a connect is pending, a stop is not judged. The note of
    // it is dropped only if no connection is down now.
    if (g_bDisconnect || m_Pending.kind != ANC_NONE) {
        if (!IsAnyConnectionDown())
            s_uDisconnectTime.compare_exchange_strong(uStoppedAt, 0);
        return;
    }
    if (NetTicksSince(uStoppedAt) < STOPPED_CONNECTION_GRACE_MS || !IsAnyConnectionDown())
        return;
    // A reconnection or automatic login already at work deals with the loss, so it is not reported
    // again; the note is cleared either way.
    if (!m_View->IsReconnecting() && !m_bInAutoProgress) {
        g_bDisconnect = true;
        m_bIsGameSevConnecting = false;
    }
    s_uDisconnectTime = 0;
}

// A change of path that keeps connectivity counts as a loss only for a player in the game with a
// connection open. While reconnecting it is passed on as good news instead.
void KLoginLogic::OnNetworkPathChanged(bool bHasConnectivity)
{
    if (bHasConnectivity && m_View->IsReconnecting())
        m_View->NotifyPathAvailable();
    else if (!bHasConnectivity || (m_bIsPlayerInGame && (g_pClient || g_pGatewayStream)))
        OnNetworkPathLost();
}

// The connections go first in each case. Then a running reconnection is told, or else the loss is
// flagged, unless the logic is idle with nobody in the game.
void KLoginLogic::OnNetworkPathLost()
{
    DropConnections();
    if (m_View->IsReconnecting())
        m_View->NotifyPathChanged();
    else if (m_Status != LL_S_IDLE || m_bIsPlayerInGame)
        g_bDisconnect = true;
}
