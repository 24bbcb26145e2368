// Starting and polling the connects: to the gateway, into a game server, and from one game server to another.
#include "base/text/Literals.h"
#include "net/login/KActiveState.h"
#include "net/login/KConnectThread.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/Send.h"
#include "net/transport/GameClient.h"

using namespace std::chrono_literals;

namespace {

/// How long each try of a server switch waits for the key record.
constexpr std::array SWITCH_KEY_WAIT_SEC = {2, 4, 6};
// The first try is not a retry, so three waits allow two retries, and nSwitchAttempt, running from
// 0 to 2, stays a valid index into SWITCH_KEY_WAIT_SEC.
constexpr int MAX_SWITCH_RETRIES = SWITCH_KEY_WAIT_SEC.size() - 1;
constexpr uint32_t SWITCH_RETRY_DELAY_MS = 200;

} // namespace

// Hands the gateway's address to the connect thread and returns at once; PollAsyncNetConnect picks
// up the result on a later tick. Without a gateway record nothing is started, and
// m_bReLoginGateway is raised instead.
void KLoginLogic::BeginConnectThread()
{
    EndConnectThread();
    // Has to come before m_Pending and the requested address are set below, as it resets both. It
    // also raises the serial, which disowns a connect that the thread may still be starting.
    ClearAsyncNetConnect();
    if (!g_cActiveState.m_pGateway) {
        m_Status = LL_S_IDLE;
        m_bReLoginGateway = true;
        return;
    }
    // Copied here, as the window that owns the record may be gone before the thread runs.
    m_Choices.AccountServer = *g_cActiveState.m_pGateway;
    SetStatus(LL_S_IDLE);
    m_bIsClientConnecting = m_bIsGameSevConnecting = false;
    // While bOnConnectThread is set, PollAsyncNetConnect looks into m_Handover; g_pGatewayStream
    // is not polled until the connect has been adopted.
    m_Pending = {.kind = ANC_GATEWAY, .bOnConnectThread = true};
    {
        const CCriticalSection::Owner lock(m_Handover.lock);
        m_Handover.requestedAddress = m_Choices.AccountServer.Address;
    }
    g_cConnectThread.StartUp();
}

void KLoginLogic::EndConnectThread()
{
    m_bReLoginGateway = m_bLoginSuccess = false;
}

// Shares m_Handover with the polling side and touches it only under its lock. The connect itself
// is started between the two locked sections, so a poll does not wait for it.
void KLoginLogic::ThreadFunction()
{
    std::optional<std::string> address;
    uint32_t uSerial = 0;
    {
        const CCriticalSection::Owner lock(m_Handover.lock);
        // Swapping takes the request away, so it is served once; a further start of the thread
        // finds no address and returns.
        address.swap(m_Handover.requestedAddress);
        // Read under the same lock as the address, so that the serial belongs to this very
        // request.
        uSerial = m_Handover.uSerial;
    }
    if (!address)
        return;
    // Outlives the lock below: a connect that is no longer wanted is torn down here, holding nobody up.
    GatewayConnect connect = StartGatewayConnect(*address);
    const CCriticalSection::Owner lock(m_Handover.lock);
    // If the request was taken with serial 4 and ClearAsyncNetConnect has since raised it to 5,
    // the result is not handed over.
    if (uSerial == m_Handover.uSerial)
        m_Handover.started = std::move(connect);
}

// Takes the thread's result, if there is one. A connect that could not be started arrives too, as
// a GatewayConnect without a connection, and ends in FailGatewayConnect.
void KLoginLogic::PollConnectThread()
{
    std::optional<GatewayConnect> started;
    bool bStillAsking = false;
    {
        const CCriticalSection::Owner lock(m_Handover.lock);
        started.swap(m_Handover.started);
        // An address that is still here has not been picked up by the thread.
        bStillAsking = m_Handover.requestedAddress.has_value();
    }
    // The thread may have been busy with an abandoned request when this one was made.
    if (bStillAsking)
        g_cConnectThread.StartUp();
    if (!started)
        return;
    if (AdoptGatewayConnect(std::move(*started)))
        m_bLoginSuccess = true;
    else
        FailGatewayConnect();
}

// Cancels a connect at whatever stage it is: requested, being started, started but not adopted, or
// pending. It wipes m_Pending, so a caller that still needs a field of it must read it first.
void KLoginLogic::ClearAsyncNetConnect()
{
    m_Pending = {};
    const CCriticalSection::Owner lock(m_Handover.lock);
    ++m_Handover.uSerial;
    m_Handover.requestedAddress.reset();
    if (m_Handover.started)
        RetireConnection(std::move(m_Handover.started->pConnection));
    m_Handover.started.reset();
}

// Success means only that the connect has begun; PollGatewayConnect learns how it ends. An
// unreadable port or a connect that cannot begin gives an empty result.
KLoginLogic::GatewayConnect KLoginLogic::StartGatewayConnect(std::string_view address)
{
    const auto port = ReadGatewayPort();
    if (!port)
        return {};
    auto pConnection = std::make_unique<CGameClient>(CGameClient::GATEWAY_SOCKET);
    if (!pConnection->GameServerBeginConnect(address, *port))
        return {};
    return {std::string(address), *port, std::move(pConnection)};
}

/// Makes a started connect the pending one, in place of any earlier gateway connection.
bool KLoginLogic::AdoptGatewayConnect(GatewayConnect connect)
{
    // The new connection is not affected: it was moved into the parameter before the handover is
    // emptied here.
    ClearAsyncNetConnect();
    m_bIsClientConnecting = m_bIsGameSevConnecting = false;
    ReplaceGatewayConnection(std::move(connect.pConnection));
    if (!g_pGatewayStream)
        return false;
    IPCONNECT = std::move(connect.address);
    PORT_CONNECT = connect.port;
    // bOnConnectThread falls back to false, so the next poll goes to PollGatewayConnect. The
    // automatic login is decided here, from m_bInAutoProgress as it stands when the connect is
    // adopted.
    m_Pending = {.kind = ANC_GATEWAY, .bAutoLoginAfterGateway = m_bInAutoProgress};
    m_Result = LL_R_NOTHING;
    return true;
}

bool KLoginLogic::ConnectAccountServer(std::string_view address)
{
    return AdoptGatewayConnect(StartGatewayConnect(address));
}

// Connects only from LL_S_IDLE; in another status it reports a failed connect and leaves the
// present connection alone. True means begun, not connected.
bool KLoginLogic::CreateConnection(std::string_view address)
{
    if (m_Status == LL_S_IDLE && ConnectAccountServer(address))
        return true;
    m_bInAutoProgress = false;
    m_Result = LL_R_CONNECT_FAILED;
    return false;
}

void KLoginLogic::PrepareFullReconnect()
{
    DropConnections();
    s_uDisconnectTime = 0;
    g_bDisconnect = m_bInAutoProgress = m_bTobeDisconnect = false;
    m_bReLoginGateway = true;
    SetStatus(LL_S_IDLE);
    m_Platform->BindToDefaultNetwork();
}

// The order matters: PrepareFullReconnect clears m_bInAutoProgress, and AdoptGatewayConnect copies
// it into the pending connect, so it has to be set between the two. PollGatewayConnect then
// submits the stored account by itself.
bool KLoginLogic::AutoLogin()
{
    PrepareFullReconnect();
    m_bInAutoProgress = IsAutoLoginEnable();
    if (!m_bInAutoProgress || !ConnectAccountServer(m_Choices.AccountServer.Address)) {
        FailGatewayConnect();
        return false;
    }
    m_bLoginSuccess = true;
    return true;
}

// Advances the pending connect by one step per tick. Entering a game server and switching to
// another share the last branch.
void KLoginLogic::PollAsyncNetConnect()
{
    if (m_Pending.bOnConnectThread)
        PollConnectThread();
    else if (m_Pending.kind == ANC_GATEWAY)
        PollGatewayConnect();
    else if (m_Pending.kind != ANC_NONE)
        PollGameServerConnect();
}

void KLoginLogic::PollGatewayConnect()
{
    const ConnectProgress progress =
        g_pGatewayStream ? g_pGatewayStream->GameServerPollConnect() : ConnectProgress::Failed;
    if (progress == ConnectProgress::Running)
        return;
    // Startup is reached only after the connect has succeeded; if it fails, that counts as a
    // failed connect.
    if (progress == ConnectProgress::Failed || !g_pGatewayStream->Startup())
        return FailGatewayConnect();

    m_bIsClientConnecting = true;
    m_bLoginSuccess = true;
    SetStatus(LL_S_WAIT_INPUT_ACCOUNT);
    // Read now, because ClearAsyncNetConnect resets m_Pending before the login is sent.
    const bool bLogIn = m_Pending.bAutoLoginAfterGateway;
    ClearAsyncNetConnect();
    if (bLogIn)
        AccountLogin(GetAccount(), GetPassword(), false);
}

// The common end of a failed gateway connect, whether it was started here, by the thread or by
// AutoLogin. Clearing m_bInAutoProgress keeps the next connect from logging in by itself.
void KLoginLogic::FailGatewayConnect()
{
    m_bIsClientConnecting = false;
    ReplaceGatewayConnection(nullptr);
    ClearAsyncNetConnect();
    m_bReLoginGateway = true;
    m_bInAutoProgress = false;
    SetStatus(LL_S_IDLE, LL_R_CONNECT_FAILED);
}

// Replaces the game connection and begins the connect; true means begun. The gateway connection is
// left open here, and LogInToGameServer closes it once the login to the game server has been sent.
bool KLoginLogic::BeginConnectToGameSvrAsync(const GameServerTarget& target, AsyncNetConnectKind kind)
{
    DisconnectClient();
    ReplaceGameConnection(std::make_unique<CGameClient>(CGameClient::GAME_SERVER_SOCKET));
    // Set before the connect begins, from the number of the try: 2 seconds for the first, then 4,
    // then 6.
    if (kind == ANC_SWITCH_GAMESVR)
        g_pClient->SetCipherSilentSec(SWITCH_KEY_WAIT_SEC[m_Pending.nSwitchAttempt]);
    if (!g_pClient->GameServerBeginConnect(FormatIPv4(target.address.ip), target.address.port))
        return false;
    s_uDisconnectTime = 0;
    g_bDisconnect = false;
    // On a retry, target refers to m_Pending.target itself; the new value is built in full before
    // it is assigned, so the copy is sound. Leaving out uRetryAtTick sets it to 0, which ends the
    // pause between tries, while the count of tries is carried over.
    m_Pending = {.kind = kind, .target = target, .nSwitchAttempt = m_Pending.nSwitchAttempt};
    return true;
}

bool KLoginLogic::ConnectToGameSvr(const GameServerTarget& target)
{
    return BeginConnectToGameSvrAsync(target, ANC_SWITCH_GAMESVR);
}

void KLoginLogic::PollGameServerConnect()
{
    // A tick other than 0 means a pause between two tries of a switch. With the retry due at tick
    // 1200, tick 1150 gives -50 and waits; from 1200 on the connect is begun again and polled in
    // the same call.
    if (m_Pending.uRetryAtTick != 0) {
        if (NetTicksSince(m_Pending.uRetryAtTick) < 0)
            return;
        if (!ConnectToGameSvr(m_Pending.target))
            return FailServerSwitch();
    }
    if (!g_pClient)
        return FailGameServerConnect(LL_R_SERVER_SHUTDOWN);

    switch (g_pClient->GameServerPollConnect()) {
    case ConnectProgress::Running: return;
    case ConnectProgress::Connected: return LogInToGameServer();
    case ConnectProgress::Failed:
        // Entering gets a single try. A switch that fails at attempt 0 or 1 is tried again after
        // 200 ms; at attempt 2 it is given up.
        if (m_Pending.kind != ANC_SWITCH_GAMESVR || m_Pending.nSwitchAttempt >= MAX_SWITCH_RETRIES)
            return FailGameServerConnect(LL_R_SERVER_SHUTDOWN);
        ++m_Pending.nSwitchAttempt;
        m_Pending.uRetryAtTick = NetTick(SWITCH_RETRY_DELAY_MS);
        return;
    }
}

// Runs once the connect has succeeded: starts the connection, sends the login with the pending
// target's guid and index, and only then settles the status. A failure up to that point leaves
// m_Pending intact, which FailGameServerConnect needs to tell entering from switching.
void KLoginLogic::LogInToGameServer()
{
    m_bIsGameSevConnecting = g_pClient->Startup();
    const tagLogicLogin login{.guid = m_Pending.target.guid, .nIndex = m_Pending.target.nIndex};
    if (!m_bIsGameSevConnecting || !SendToServer(login))
        return FailGameServerConnect(LL_R_CONNECT_FAILED);

    // Starts the wait for the world, which WatchWorldWait limits.
    m_uWaitWorldSinceTick = NetTick();
    const bool bEntering = m_Pending.kind == ANC_ENTER_GAMESVR;
    ClearAsyncNetConnect();
    if (bEntering) {
        SetStatus(LL_S_ENTERING_GAME);
        m_bIsClientConnecting = false;
        ReplaceGatewayConnection(nullptr);
    } else {
        g_bDisconnect = false;
        s_uDisconnectTime = 0;
        UpdateClientRequestTime(true);
        m_View->OnServerSwitchEnd();
    }
}

// The result is shown only for entering; a failed switch ignores it.
void KLoginLogic::FailGameServerConnect(LOGIN_LOGIC_RESULT_INFO resultWhenEntering)
{
    if (m_Pending.kind == ANC_ENTER_GAMESVR)
        FailToIdle(resultWhenEntering);
    else
        FailServerSwitch();
}

/// A failed switch counts as a lost connection.
void KLoginLogic::FailServerSwitch()
{
    ClearAsyncNetConnect();
    DisconnectClient();
    m_Status = LL_S_IDLE;
    m_bIsGameSevConnecting = false;
    // m_bTobeDisconnect makes Update drop both connections in place of pumping them.
    m_bTobeDisconnect = g_bDisconnect = true;
}

bool KLoginLogic::ProcessSwitchGameSvrMsg(const tagNotifyPlayerExchange& message)
{
    const GameServerTarget target{{message.nIPAddr, message.nPort}, message.guid, message.nIndex};
    // Checked before the world is closed, so that a switch without a usable address or port leaves
    // the player where he is.
    if (target.address.ip == IPv4Address{} || target.address.port == 0) {
        m_View->ShowSystemMessage("Đường đi phía trước không thông"_tcvn);
        g_bDisconnect = false;
        return false;
    }

    // The calls below may call back into the login logic. If the session has changed when they
    // return, the target belongs to the old one and must not be connected to.
    const uint32_t uSession = m_uSession;
    m_View->OnServerSwitchBegin();
    m_Core->LeaveWorld();
    m_View->OnServerSwitchWorldClosed();
    if (uSession != m_uSession)
        return false;

    g_bDisconnect = false;
    s_uDisconnectTime = 0;
    // Must be 0 before ConnectToGameSvr, which picks the key wait by it and carries it into the
    // new pending connect.
    m_Pending.nSwitchAttempt = 0;
    if (ConnectToGameSvr(target))
        return true;
    FailServerSwitch();
    return false;
}

// Blocks the caller: a try may wait 5 seconds for the connect and 5 more for the greeting, so
// three tries can take about 30 seconds. An address that does not parse gives 0 without a try.
int KLoginLogic::TestGatewayConnection(std::string_view address, uint16_t port, int nTimes)
{
    constexpr auto PATIENCE = 5s;
    constexpr auto PAUSE = 10ms;
    const auto ip = ParseIPv4(address);
    int nConnected = 0;
    for (int nTry = 0; ip && nTry < nTimes; ++nTry) {
        CSocket socket = CSocket::CreateStream();
        if (!socket.IsOpen() || !socket.Connect({*ip, port}) || !socket.WaitConnected(PATIENCE))
            continue;
        // Counted before the greeting is awaited, so a gateway that accepts and stays silent
        // counts as reached.
        ++nConnected;
        std::array<uint8_t, 64> greeting{};
        if (socket.WaitReadable(PATIENCE).bReady)
            socket.Receive(greeting);
        socket.Close();
        std::this_thread::sleep_for(PAUSE);
    }
    return nConnected;
}
