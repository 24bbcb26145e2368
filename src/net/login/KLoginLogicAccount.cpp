// The conversation with the gateway: the account, its roles, and the permit to enter a game server.
#include "base/settings/ClientConfig.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "host/app/Clock.h"
#include "host/device/Log.h"
#include "net/login/KActiveState.h"
#include "net/login/KLoginLogic.h"

namespace {

constexpr uint8_t LAST_SERIES = 4;

struct Refusal {
    uint32_t uCode;
    LOGIN_LOGIC_RESULT_INFO result;
    bool bMayTryAgain; ///< On the gateway connection that is still open.
};

constexpr Refusal REFUSALS[] = {
    {LOGIN_REPLY_SERVER_BUSY, LL_R_CONNECT_SERV_BUSY, false},
    {LOGIN_REPLY_WRONG_PASSWORD, LL_R_ACCOUNT_PWD_ERROR, true},
    {LOGIN_REPLY_ACCOUNT_LOCKED, LL_R_ACCOUNT_LOCKED, true},
    {LOGIN_REPLY_NOT_ENOUGH_POINT, LL_R_ACCOUNT_NOT_ENOUGH_POINT, true},
    {LOGIN_REPLY_WRONG_VERSION, LL_R_INVALID_PROTOCOLVERSION, false},
    {LOGIN_REPLY_ACCOUNT_FROZEN, LL_R_ACCOUNT_FREEZE, true},
    {LOGIN_REPLY_TOO_MANY_WINDOWS, LL_R_MAXWIN, false},
};

Refusal FindRefusal(uint32_t uCode)
{
    const auto found = std::ranges::find(REFUSALS, uCode, &Refusal::uCode);
    return found != std::end(REFUSALS) ? *found : Refusal{uCode, LL_R_CONNECT_FAILED, false};
}

/// Stands in for a device identifier: a number from 1 to 99,999,999.
uint32_t MachineStamp(uint32_t uMask)
{
    constexpr uint32_t RANGE = 99'999'999;
    return (static_cast<uint32_t>(host::UnixTime()) ^ uMask) % RANGE + 1;
}

/// A name from the wire, cut as the client's own requests cut it.
std::string_view WireName(const char (&field)[LOGIN_NAME_SIZE])
{
    return FieldText(field).substr(0, LOGIN_NAME_SIZE - 1);
}

} // namespace

bool KLoginLogic::AccountLogin(std::string_view account, const DQF_PASSWORD& password, bool bOrignPassword)
{
    if (m_Status != LL_S_WAIT_INPUT_ACCOUNT || !Request(account, password, LOGIN_ACTION_LOGIN)) {
        m_bInAutoProgress = false;
        m_Result = LL_R_CONNECT_FAILED;
        return false;
    }
    if (bOrignPassword)
        SetAccountPassword(account, password);
    SetStatus(LL_S_ACCOUNT_CONFIRMING);
    return true;
}

bool KLoginLogic::Request(std::string_view account, const DQF_PASSWORD& password, uint32_t uAction)
{
    // Means nothing in a request, but it is what the gateways have always been sent.
    constexpr uint32_t REQUEST_LEFT_TIME = 103;
    ACCOUNT_LOGIN_MESSAGE request{.Info = {.Size = sizeof(KLoginAccountInfo),
                                           .Param = uAction,
                                           .Password = password,
                                           .nLeftTime = REQUEST_LEFT_TIME,
                                           .ProtocolVersion = LOGIN_PROTOCOL_VERSION,
                                           .dwHDD = MachineStamp(g_ClientConfig.login.hddMask),
                                           .dwMac = MachineStamp(g_ClientConfig.login.macMask)}};
    SetField(request.Info.Account, account);
    const bool bSent = SendToGateway(WritableRecordBytes(request));
    explicit_bzero(&request.Info.Password, sizeof request.Info.Password);
    if (bSent)
        UpdateClientRequestTime(false);
    return bSent;
}

bool KLoginLogic::SelectRole(int nIndex)
{
    const auto role = GetRoleInfo(nIndex);
    if (m_Status != LL_S_ROLE_LIST_READY || !role) {
        m_bInAutoProgress = false;
        m_Result = LL_R_CONNECT_TIMEOUT;
        return false;
    }
    tagDBSelPlayer request;
    SetField(request.szRoleName, role->Name);
    return SendRoleRequest(WritableRecordBytes(request), role->Name, LL_S_WAIT_TO_LOGIN_GAMESERVER);
}

bool KLoginLogic::CreateRole(const KRoleChiefInfo& role)
{
    m_Result = LL_R_CONNECT_FAILED;
    if (m_Status != LL_S_ROLE_LIST_READY || std::ssize(m_RoleList) >= MAX_ROLES_PER_ACCOUNT)
        return false;
    if (role.Attribute > LAST_SERIES || role.Name.empty() || role.Name.size() >= LOGIN_NAME_SIZE)
        return false;
    NEW_PLAYER_MESSAGE request{
        .Role = {.m_btRoleNo = role.Gender, .m_btSeries = role.Attribute, .m_NativePlaceId = role.NativePlaceId}};
    SetField(request.Role.m_szName, role.Name);
    return SendRoleRequest(WritableRecordBytes(request), role.Name, LL_S_CREATING_ROLE);
}

bool KLoginLogic::DeleteRole(int nIndex, const DQF_PASSWORD& password)
{
    m_Result = LL_R_CONNECT_FAILED;
    const auto role = GetRoleInfo(nIndex);
    if (m_Status != LL_S_ROLE_LIST_READY || !role)
        return false;
    tagDBDelPlayer request{.Password = password};
    SetField(request.szAccountName, GetAccount());
    SetField(request.szRoleName, role->Name);
    const bool bSent = SendRoleRequest(WritableRecordBytes(request), role->Name, LL_S_DELETING_ROLE);
    explicit_bzero(&request.Password, sizeof request.Password);
    return bSent;
}

bool KLoginLogic::SendRoleRequest(std::span<uint8_t> message, std::string role, LOGIN_LOGIC_STATUS awaiting)
{
    if (!SendToGateway(message)) {
        m_Result = LL_R_CONNECT_FAILED;
        return false;
    }
    UpdateClientRequestTime(false);
    m_Choices.szProcessingRoleName = std::move(role);
    SetStatus(awaiting);
    return true;
}

int KLoginLogic::GetRoleCount(int& nAdviceChoice) const
{
    const auto last = std::ranges::find(m_RoleList, m_Choices.szProcessingRoleName, &KRoleChiefInfo::Name);
    nAdviceChoice = last != m_RoleList.end() ? static_cast<int>(last - m_RoleList.begin()) : 0;
    return static_cast<int>(m_RoleList.size());
}

std::optional<KRoleChiefInfo> KLoginLogic::GetRoleInfo(int nIndex) const
{
    if (nIndex < 0 || nIndex >= std::ssize(m_RoleList))
        return std::nullopt;
    return m_RoleList[nIndex];
}

void KLoginLogic::AcceptNetMsg(ByteSpan payload)
{
    switch (m_Status) {
    case LL_S_ACCOUNT_CONFIRMING: return ProcessAccountLoginResponse(payload);
    case LL_S_WAIT_ROLE_LIST: return ProcessRoleListResponse(payload);
    case LL_S_CREATING_ROLE: return ProcessCreateRoleResponse(payload);
    case LL_S_DELETING_ROLE: return ProcessDeleteRoleResponse(payload);
    case LL_S_WAIT_TO_LOGIN_GAMESERVER: return ProcessToLoginGameServResponse(payload);
    default: return;
    }
}

void KLoginLogic::ProcessAccountLoginResponse(ByteSpan payload)
{
    // The reply is known by its action and its echo; its id byte may be anything.
    const auto reply = ByteReader(payload).ReadAt<KLoginAccountInfo>(1);
    if (!reply || (reply->Param & LOGIN_ACTION_MASK) != LOGIN_ACTION_LOGIN || reply->Size < sizeof(KLoginAccountInfo))
        return;
    if (FieldText(reply->Account) != GetAccount() ||
        FieldText(reply->Password.szPassword) != FieldText(GetPassword().szPassword))
        return;
    const uint32_t uCode = reply->Param & ~LOGIN_ACTION_MASK;
    if (uCode == LOGIN_REPLY_SUCCESS)
        AcceptAccount(reply->nLeftTime);
    else
        RefuseAccount(uCode);
}

void KLoginLogic::AcceptAccount(uint32_t uLeftTime)
{
    UpdateClientRequestTime(false);
    SetStatus(LL_S_WAIT_ROLE_LIST, LL_R_ACCOUNT_CONFIRM_SUCCESS);
    m_LeftTime = uLeftTime;
    m_Platform->SetCustomerUserId(GetAccount());
    if (!m_bInAutoProgress && !m_View->IsReconnecting())
        m_Platform->LogLogin();
}

void KLoginLogic::RefuseAccount(uint32_t uCode)
{
    const Refusal refusal = FindRefusal(uCode);
    if (uCode == LOGIN_REPLY_ACCOUNT_LOCKED && m_View->IsReconnecting()) {
        // The server still holds the lost session; the reconnection window will try again.
        DropConnections();
        m_bInAutoProgress = false;
        SetStatus(LL_S_IDLE, refusal.result);
    } else if (refusal.bMayTryAgain && !m_bInAutoProgress) {
        SetStatus(LL_S_WAIT_INPUT_ACCOUNT, refusal.result);
    } else {
        FailToIdle(refusal.result);
    }
}

void KLoginLogic::ProcessRoleListResponse(ByteSpan payload)
{
    ByteReader reply(payload);
    const auto head = reply.Read<ROLE_LIST_HEAD>();
    if (!head || head->Header.ProtocolType != s2c_roleserver_getrolelist_result)
        return;
    std::vector<KRoleChiefInfo> roles;
    while (std::ssize(roles) < std::min<int>(head->nRoleCount, MAX_ROLES_PER_ACCOUNT)) {
        if (reply.Peek<char>() == '\0')
            break;
        const auto entry = reply.Read<RoleBaseInfo>();
        if (!entry)
            return;
        roles.push_back({.Name = std::string(WireName(entry->szName)),
                         .Gender = entry->Sex,
                         .Attribute = entry->Series,
                         .nLevel = entry->Level});
    }
    m_RoleList = std::move(roles);

    if (!m_bInAutoProgress) {
        const uint32_t uSession = m_uSession;
        g_cActiveState.SetState(KActiveState::emSTATE_SELCHAR);
        if (uSession != m_uSession)
            return;
    }
    UpdateClientRequestTime(true);
    SetStatus(LL_S_ROLE_LIST_READY);
    if (m_bInAutoProgress) {
        int nLastUsed = 0;
        GetRoleCount(nLastUsed);
        SelectRole(nLastUsed);
    }
}

/// Whether the pending creation or deletion succeeded; nothing when the payload does not answer it.
std::optional<bool> KLoginLogic::ReadRoleResponse(ByteSpan payload) const
{
    const auto reply = ByteReader(payload).Read<tagNewDelRoleResponse>();
    if (!reply || reply->ProtocolType != s2c_rolenewdelresponse)
        return std::nullopt;
    const std::string_view role = WireName(reply->szRoleName);
    if (!role.empty() && role != m_Choices.szProcessingRoleName)
        return std::nullopt;
    return reply->bSucceeded != 0;
}

void KLoginLogic::ProcessCreateRoleResponse(ByteSpan payload)
{
    const auto bCreated = ReadRoleResponse(payload);
    if (!bCreated)
        return;
    if (!*bCreated) {
        UpdateClientRequestTime(true);
        SetStatus(LL_S_ROLE_LIST_READY, LL_R_INVALID_ROLENAME);
        return;
    }
    // The gateway sends the new role's permit unasked.
    UpdateClientRequestTime(false);
    m_Choices.bIsRoleNewCreated = true;
    SetStatus(LL_S_WAIT_TO_LOGIN_GAMESERVER, LL_R_CREATE_ROLE_SUCCESS);
    m_Platform->LogCompleteRegistration();
}

void KLoginLogic::ProcessDeleteRoleResponse(ByteSpan payload)
{
    const auto bDeleted = ReadRoleResponse(payload);
    if (!bDeleted)
        return;
    UpdateClientRequestTime(true);
    SetStatus(LL_S_ROLE_LIST_READY, *bDeleted ? LL_R_NOTHING : LL_R_INVALID_PASSWORD);
    if (!*bDeleted)
        return;
    const std::string account = GetAccount();
    const std::string role = m_Choices.szProcessingRoleName;
    std::erase_if(m_RoleList, [&](const KRoleChiefInfo& listed) { return listed.Name == role; });
    host::ShowMessageBox(Tcvn3ToUtf8(account), Tcvn3ToUtf8(role));
    m_Files->SetUserAccount(account, role);
    m_Files->CleanPrivateDataFolder();
}

void KLoginLogic::ProcessToLoginGameServResponse(ByteSpan payload)
{
    const auto permit = ByteReader(payload).Read<tagNotifyPlayerLogin>();
    if (!permit || permit->ProtocolType != s2c_notifyplayerlogin)
        return;
    if (!permit->bPermit) {
        m_Result = LL_R_CONNECT_FAILED;
        return;
    }
    UpdateClientRequestTime(true);
    const GameServerTarget target{{permit->nIPAddr, permit->nPort}, permit->guid, permit->nIndex};
    if (WireName(permit->szRoleName) != m_Choices.szProcessingRoleName ||
        !BeginConnectToGameSvrAsync(target, ANC_ENTER_GAMESVR))
        FailToIdle(LL_R_SERVER_SHUTDOWN);
}

void KLoginLogic::NotifyToStartGame()
{
    if (m_Status != LL_S_ENTERING_GAME)
        return;
    UpdateClientRequestTime(true);
    m_Files->SetUserAccount(GetAccount(), m_Choices.szProcessingRoleName);
    szAccountName = GetAccount();
    SetStatus(LL_S_IN_GAME);
    m_bInAutoProgress = false;
    m_View->OnGameServerStartSyncEnd();
}
