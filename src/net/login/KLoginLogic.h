/// Logs in and stays connected: the server list, the account and its roles, both connections, the network tick and
/// its watchdogs. The front end drives it and polls m_Status and GetResult; it is never called back about a result.
///
/// Engine thread only. The connect thread runs ThreadFunction, which touches nothing but the locked hand-over; the
/// next tick picks up what it left there.
#pragma once

#include "base/state/GameState.h"
#include "net/login/LoginListeners.h"
#include "net/login/LoginTypes.h"
#include "net/protocol/LoginRecords.h"
#include "net/transport/Connections.h"
#include "net/transport/Socket.h"

#include <memory>
#include <vector>

/// A connection was lost. The user interface's heartbeat reacts and clears it.
extern bool g_bDisconnect;
/// The gateway that was last connected to; the port is 0 before any.
extern std::string IPCONNECT;
extern uint16_t PORT_CONNECT;
/// The account that last entered the game.
extern std::string szAccountName;

/// Keeps a record with every bit inverted, so that no plain copy of it lies in memory.
template <PlainRecord Record>
class Complemented {
public:
    Complemented() { Set({}); }

    void Set(const Record& record) { m_Stored = Invert(record); }
    Record Get() const { return Invert(m_Stored); }

private:
    static Record Invert(Record record)
    {
        for (uint8_t& byte : WritableRecordBytes(record))
            byte = static_cast<uint8_t>(~byte);
        return record;
    }

    Record m_Stored;
};

/// What the player chose, and what is remembered for logging in again.
struct LOGIN_CHOICE {
    int nServerRegionIndex = 0;
    int nCountryIndex = 0;
    KLoginServer AccountServer;
    Complemented<std::array<char, LOGIN_NAME_SIZE>> Account;
    Complemented<DQF_PASSWORD> Password;
    /// The role being created, deleted or entered; afterwards, the last one used.
    std::string szProcessingRoleName;
    bool bRememberAccount = false;
    bool bRememberAll = false;
    bool bIsRoleNewCreated = false;
};

/// The password record for what the player typed.
DQF_PASSWORD DigestPassword(std::string_view typed);

class KLoginLogic {
public:
    static constexpr uint32_t REQUEST_TIMEOUT_MS = 60000;
    /// How long an account or role request waits for the gateway's answer before the login fails as timed out.
    static constexpr uint32_t GATEWAY_REPLY_LIMIT_MS = 30000;
    static constexpr uint16_t DEFAULT_GATEWAY_PORT = 8888;

    enum AsyncNetConnectKind { ANC_NONE, ANC_GATEWAY, ANC_ENTER_GAMESVR, ANC_SWITCH_GAMESVR };

    /// A game server, and the ticket that it will ask for.
    struct GameServerTarget {
        CSocket::InternetAddress address;
        LoginGuid guid{};
        uint32_t nIndex = 0;
    };

    KLoginLogic();
    ~KLoginLogic();

    // The layers above. Null disconnects one; it must be disconnected before it dies.

    void SetMessageSink(IMessageSink* pCore) { m_Core.Set(pCore); }
    void SetSessionView(ISessionView* pView) { m_View.Set(pView); }
    void SetAccountFiles(IAccountFiles* pFiles) { m_Files.Set(pFiles); }
    void SetPlatform(ILoginPlatform* pPlatform) { m_Platform.Set(pPlatform); }

    // The server list (KLoginLogicServerList.cpp). A text that the list lacks is empty.

    /// Opens the server list, again if need be; false when it is missing.
    bool Init();
    int GetRegionCount() const;
    std::string GetServerRegionTitle(int nRegion) const;
    std::optional<KLoginServerState> GetServerRegionState(int nRegion) const;
    /// The regions that have a title. The advice is the remembered region.
    std::vector<KLoginServer> GetServerRegionList(int& nAdviceChoice);
    /// The region's servers that have a title and an address. The advice is the chosen server, which becomes the
    /// first when it is not listed, and takes its address from the list anew.
    std::vector<KLoginServer> GetServerList(int nRegion, int& nAdviceChoice);
    int GetCountryCount() const;
    std::string GetCountryTitle(int nCountry) const;
    std::string GetCountryAddrSuffix(int nCountry) const;
    void SetServerRegionIndex(int nRegion) { m_Choices.nServerRegionIndex = nRegion; }
    void SetCountryIndex(int nCountry) { m_Choices.nCountryIndex = std::max(nCountry, 0); }
    void SetAccountServer(const KLoginServer& server) { m_Choices.AccountServer = server; }
    const KLoginServer& GetAccountServer() const { return m_Choices.AccountServer; }

    // The account and its roles (KLoginLogicAccount.cpp). Each request answers whether it was sent.

    /// With `bOrignPassword` (the player typed it) the account and password are remembered.
    bool AccountLogin(std::string_view account, const DQF_PASSWORD& password, bool bOrignPassword);
    bool SelectRole(int nIndex);
    bool CreateRole(const KRoleChiefInfo& role);
    bool DeleteRole(int nIndex, const DQF_PASSWORD& password);
    /// One payload from the gateway. What the status does not await, or is too short, is ignored.
    void AcceptNetMsg(ByteSpan payload);
    /// The world has arrived and the game starts.
    void NotifyToStartGame();

    /// The last result, which the call clears.
    LOGIN_LOGIC_RESULT_INFO GetResult();
    /// The advice is the role that was last used, or 0.
    int GetRoleCount(int& nAdviceChoice) const;
    std::optional<KRoleChiefInfo> GetRoleInfo(int nIndex) const;

    // The remembered login (KLoginLogicChoices.cpp).

    void SetAccountPassword(std::string_view account, const DQF_PASSWORD& password);
    void GetAccountPassword(std::string& account, DQF_PASSWORD& password) const;
    std::string GetAccount() const;
    DQF_PASSWORD GetPassword() const { return m_Choices.Password.Get(); }
    /// The account, if the player asked for it to be remembered.
    std::optional<std::string> GetLoginAccount() const;
    void ClearAccountPassword(bool bAccount, bool bPassword);
    /// An account, a password, a role and a server are all remembered.
    bool IsAutoLoginEnable() const;
    void SaveLoginChoice();

    // The connections (KLoginLogicConnect.cpp). Nothing here waits for a socket, unless it says so.

    /// Connects to the server that g_cActiveState.m_pGateway names now.
    void BeginConnectThread();
    void EndConnectThread();
    /// The body of the connect thread.
    void ThreadFunction();
    /// Connects to a gateway from the idle status, without the connect thread.
    bool CreateConnection(std::string_view address);
    /// Drops everything, then logs in and enters the game with what is remembered.
    bool AutoLogin();
    void PrepareFullReconnect();
    bool BeginConnectToGameSvrAsync(const GameServerTarget& target, AsyncNetConnectKind kind);
    bool ConnectToGameSvr(const GameServerTarget& target);
    bool ProcessSwitchGameSvrMsg(const tagNotifyPlayerExchange& message);
    void PollAsyncNetConnect();
    /// Forgets the pending connect, also one that the connect thread is still starting.
    void ClearAsyncNetConnect();
    bool IsConnectInFlight() const;

    // These two are named crosswise, and callers count on it: they call both, in either order.
    /// Releases the gateway connection and clears the game-server flag.
    void DisconnectGameSvr();
    /// Releases the game-server connection and clears the gateway flag.
    void DisconnectClient();
    /// Has the next tick drop both connections.
    void TobeDisconnect() { m_bTobeDisconnect = true; }
    void ReturnToIdle();
    /// A loss outside the game: returns to idle with LL_R_CONNECT_FAILED, unless idle or reconnecting.
    void NotifyDisconnect();
    /// For the end of the program: returns to idle and blocks until every network thread has ended.
    void Shutdown();
    /// Connects and reads the greeting, `nTimes` over. Blocks; any thread. Answers how often it connected.
    static int TestGatewayConnection(std::string_view address, uint16_t port, int nTimes);

    // The network tick (KLoginLogicTick.cpp).

    void Update();
    /// Handles the messages of one decoded game-server frame. False when the tick must end after it.
    bool WalkGamePayload(ByteSpan payload);
    void ProcessSwitchCloseClientMsg();
    void CheckConnectionTimers();
    /// Cancels the request timer, or starts it if a connection is up.
    void UpdateClientRequestTime(bool bCancel, uint32_t uLimitMs = REQUEST_TIMEOUT_MS);
    void OnNetworkPathChanged(bool bHasConnectivity);
    void OnNetworkPathLost();

    LOGIN_LOGIC_STATUS m_Status = LL_S_IDLE;
    LOGIN_CHOICE m_Choices;
    bool m_bReLoginGateway = false; ///< The gateway connect has to be made again.
    bool m_bLoginSuccess = false;   ///< The gateway connect began well.
    uint32_t m_LeftTime = 0;        ///< The account's time left, from the login reply.

private:
    struct PendingConnect {
        AsyncNetConnectKind kind = ANC_NONE;
        bool bOnConnectThread = false;
        bool bAutoLoginAfterGateway = false;
        GameServerTarget target;
        int nSwitchAttempt = 0;
        uint32_t uRetryAtTick = 0;
    };

    /// A gateway connect that has been started; without a connection it could not be.
    struct GatewayConnect {
        std::string address;
        uint16_t port = 0;
        std::unique_ptr<CGameClient> pConnection;
    };

    /// All that the engine thread and the connect thread share.
    struct Handover {
        CCriticalSection lock;
        uint32_t uSerial = 0; ///< Changes when the engine thread no longer wants what it asked for.
        std::optional<std::string> requestedAddress;
        std::optional<GatewayConnect> started;
    };

    static std::optional<uint16_t> ReadGatewayPort();
    std::string FindServerAddress(std::string_view section, int nServer, std::string_view suffix) const;

    void SetStatus(LOGIN_LOGIC_STATUS status, LOGIN_LOGIC_RESULT_INFO result = LL_R_NOTHING);
    bool Request(std::string_view account, const DQF_PASSWORD& password, uint32_t uAction);
    bool SendRoleRequest(std::span<uint8_t> message, std::string role, LOGIN_LOGIC_STATUS awaiting);
    std::optional<bool> ReadRoleResponse(ByteSpan payload) const;
    void ProcessAccountLoginResponse(ByteSpan payload);
    void AcceptAccount(uint32_t uLeftTime);
    void RefuseAccount(uint32_t uCode);
    void ProcessRoleListResponse(ByteSpan payload);
    void ProcessCreateRoleResponse(ByteSpan payload);
    void ProcessDeleteRoleResponse(ByteSpan payload);
    void ProcessToLoginGameServResponse(ByteSpan payload);

    void SaveRememberedAccount(KIniFile& common);

    static GatewayConnect StartGatewayConnect(std::string_view address);
    bool ConnectAccountServer(std::string_view address);
    bool AdoptGatewayConnect(GatewayConnect connect);
    void PollConnectThread();
    void PollGatewayConnect();
    void FailGatewayConnect();
    void PollGameServerConnect();
    void LogInToGameServer();
    void FailGameServerConnect(LOGIN_LOGIC_RESULT_INFO resultWhenEntering);
    void FailServerSwitch();
    void DropConnections();
    void FailToIdle(LOGIN_LOGIC_RESULT_INFO result);

    bool RunRequestTimer();
    static bool AwaitsGateway(LOGIN_LOGIC_STATUS status);
    void PumpGateway();
    bool PumpGameServer();
    void OnSyncEndWithoutWorld();
    void WatchWorldWait();
    void WatchStoppedConnection();

    OptionalListener<IMessageSink> m_Core;
    OptionalListener<ISessionView> m_View;
    OptionalListener<IAccountFiles> m_Files;
    OptionalListener<ILoginPlatform> m_Platform;

    std::unique_ptr<KIniFile> m_cSvrListFile; ///< Never null.
    LOGIN_LOGIC_RESULT_INFO m_Result = LL_R_NOTHING;
    bool m_bInAutoProgress = false; ///< Replies carry the login on by themselves instead of waiting for the player.
    std::vector<KRoleChiefInfo> m_RoleList;
    PendingConnect m_Pending;
    Handover m_Handover;
    bool m_bTobeDisconnect = false;
    /// Counts DisconnectClient, which every teardown passes. A change across a call upward means that the listener
    /// ended the session, and what was under way must not go on.
    uint32_t m_uSession = 0;
    bool m_bInTick = false;
    /// The frame being handled: a copy, since a handler may have its connection destroyed.
    Bytes m_Payload;

    // Stamps of NetTick; 0 is "not set".
    uint32_t m_uClientRequestTime = 0;
    uint32_t m_uWaitWorldSinceTick = 0;
    uint32_t m_uLastLoginUpdateTick = 0;
    uint32_t m_uSilentReloginAt = 0;
    uint32_t m_uClientTimeoutLimit = REQUEST_TIMEOUT_MS;
    int m_nSilentRelogin = 0;
};

extern KLoginLogic g_LoginLogic;
