#include "net/login/KLoginLogic.h"

#include "base/settings/KIniFile.h"
#include "net/login/KConnectThread.h"
#include "net/transport/GameClient.h"

bool g_bDisconnect = false;
std::string IPCONNECT;
uint16_t PORT_CONNECT = 0;
std::string szAccountName;

KLoginLogic g_LoginLogic;
// After the login logic, so that at exit the thread is joined before what it uses is destroyed.
KConnectThread g_cConnectThread;

KLoginLogic::KLoginLogic() : m_cSvrListFile(std::make_unique<KIniFile>()) {}

KLoginLogic::~KLoginLogic() = default;

void KLoginLogic::SetStatus(LOGIN_LOGIC_STATUS status, LOGIN_LOGIC_RESULT_INFO result)
{
    m_Status = status;
    m_Result = result;
}

LOGIN_LOGIC_RESULT_INFO KLoginLogic::GetResult()
{
    return std::exchange(m_Result, LL_R_NOTHING);
}

bool KLoginLogic::IsConnectInFlight() const
{
    return m_Pending.kind != ANC_NONE || m_bInAutoProgress || (m_Status != LL_S_IDLE && m_Status != LL_S_IN_GAME);
}

void KLoginLogic::DisconnectGameSvr()
{
    if (!m_bIsClientConnecting)
        UpdateClientRequestTime(true);
    m_bIsGameSevConnecting = false;
    ReplaceGatewayConnection(nullptr);
}

void KLoginLogic::DisconnectClient()
{
    if (!m_bIsGameSevConnecting)
        UpdateClientRequestTime(true);
    m_bIsClientConnecting = false;
    ReplaceGameConnection(nullptr);
    ++m_uSession;
}

/// Leaves no connection, no connection flag, no pending connect and no request timer.
void KLoginLogic::DropConnections()
{
    ClearAsyncNetConnect();
    DisconnectGameSvr();
    DisconnectClient();
}

void KLoginLogic::ReturnToIdle()
{
    DropConnections();
    s_uDisconnectTime = 0;
    m_uSilentReloginAt = 0;
    m_bReLoginGateway = m_bLoginSuccess = m_bInAutoProgress = false;
    m_Choices.bIsRoleNewCreated = false;
    SetStatus(LL_S_IDLE);
}

void KLoginLogic::FailToIdle(LOGIN_LOGIC_RESULT_INFO result)
{
    ReturnToIdle();
    m_Result = result;
}

void KLoginLogic::NotifyDisconnect()
{
    if (!m_View->IsReconnecting() && m_Status != LL_S_IDLE)
        FailToIdle(LL_R_CONNECT_FAILED);
}

void KLoginLogic::Shutdown()
{
    ReturnToIdle();
    g_cConnectThread.ClearUp();
    WaitForRetiredConnections();
}
