/*
 * Turns an accepted login into an entry of m_Logins, and lets a session's role messages through on
 * the strength of that entry. OnMessage picks a handler by the first byte; the handlers ask the
 * shared AccountStore and reply on the same session. A login that succeeds is followed by the role
 * list. Creating or selecting a role ends in SendPermit, which hands out a ticket and the game
 * server's port.
 */
#include "testbed/server/GatewayServer.h"

#include "base/container/ByteWriter.h"
#include "base/text/FixedField.h"

namespace testbed {

namespace {

constexpr uint32_t kSecondsLeft = 30 * 24 * 3600;

void SendRoleResponse(Session& session, std::string_view name, bool bSucceeded)
{
    tagNewDelRoleResponse response{.bSucceeded = bSucceeded};
    SetField(response.szRoleName, name);
    session.SendRecord(response);
}

} // namespace

// m_Link is the last member, so all that the handlers use is built before it receives *this and is
// destroyed after it.
GatewayServer::GatewayServer(AccountStore& accounts, uint16_t gamePort, Listener listener)
    : m_Accounts(accounts), m_GamePort(gamePort), m_Link(*this, std::move(listener))
{
}

void GatewayServer::OnMessage(Session& session, ByteSpan message)
{
    ByteReader request(message);
    // Login is handled before the lookup, because a session has no entry until its login succeeds.
    if (message[0] == c2s_login)
        return LogIn(session, request.ReadPadded<ACCOUNT_LOGIN_MESSAGE>());
    const auto login = m_Logins.find(&session);
    if (login == m_Logins.end())
        return session.Close();
    switch (message[0]) {
    case c2s_newplayer: return CreateRole(session, login->second, request.ReadPadded<NEW_PLAYER_MESSAGE>().Role);
    case c2s_roleserver_deleteplayer: return DeleteRole(session, login->second, request.ReadPadded<tagDBDelPlayer>());
    // The view of the name points into the temporary record, which lives until SendPermit has
    // returned.
    case c2s_dbplayerselect:
        return SendPermit(session, login->second, FieldText(request.ReadPadded<tagDBSelPlayer>().szRoleName));
    default: return session.Close();
    }
}

void GatewayServer::LogIn(Session& session, ACCOUNT_LOGIN_MESSAGE request)
{
    const Login login{std::string(FieldText(request.Info.Account)),
                      std::string(FieldText(request.Info.Password.szPassword))};
    // Read once: another thread may change the code, and the reply must agree with what is decided
    // below.
    uint32_t code = m_LoginCode;
    if (code == LOGIN_REPLY_SUCCESS && !m_Accounts.Admits(login.account, login.digest))
        code = LOGIN_REPLY_WRONG_PASSWORD;
    // The client's own record goes back as the reply, refused or not, with the action and the
    // result code combined in Param.
    request.Info.Param = LOGIN_ACTION_LOGIN | code;
    request.Info.nLeftTime = kSecondsLeft;
    session.SendRecord(request);
    if (code != LOGIN_REPLY_SUCCESS)
        return;
    m_Logins[&session] = login;
    SendRoleList(session, login.account);
}

void GatewayServer::SendRoleList(Session& session, const std::string& account)
{
    const std::vector<KRoleChiefInfo> roles = m_Accounts.Roles(account);
    ByteWriter list;
    list.Write(ROLE_LIST_HEAD{.nRoleCount = static_cast<int8_t>(roles.size())});
    for (const KRoleChiefInfo& role : roles) {
        RoleBaseInfo entry{.Sex = role.Gender, .Series = role.Attribute, .Level = static_cast<uint8_t>(role.nLevel)};
        SetField(entry.szName, role.Name);
        list.Write(entry);
    }
    session.Send(list.View());
}

void GatewayServer::CreateRole(Session& session, const Login& login, const NEW_PLAYER_COMMAND& request)
{
    const KRoleChiefInfo role{.Name = std::string(FieldText(request.m_szName)),
                              .Gender = request.m_btRoleNo,
                              .Attribute = request.m_btSeries,
                              .NativePlaceId = request.m_NativePlaceId,
                              .nLevel = 1};
    const bool bCreated = m_Accounts.AddRole(login.account, role);
    SendRoleResponse(session, role.Name, bCreated);
    // A new role enters at once, with no select message; a refused one gets the failed response
    // and no permit.
    if (bCreated)
        SendPermit(session, login, role.Name);
}

void GatewayServer::DeleteRole(Session& session, const Login& login, const tagDBDelPlayer& request)
{
    const std::string_view name = FieldText(request.szRoleName);
    const bool bOwner =
        FieldText(request.szAccountName) == login.account && FieldText(request.Password.szPassword) == login.digest;
    // RemoveRole runs after the ownership test has passed, as && stops at a false bOwner.
    SendRoleResponse(session, name, bOwner && m_Accounts.RemoveRole(login.account, name));
}

void GatewayServer::SendPermit(Session& session, const Login& login, std::string_view name)
{
    const auto role = m_Accounts.FindRole(login.account, name);
    // An unknown role uses up no ticket: the reply still goes out, with an empty ticket and
    // bPermit false.
    const Ticket ticket = role ? m_Accounts.IssueTicket({login.account, *role}) : Ticket();
    tagNotifyPlayerLogin permit{.guid = ticket.guid,
                                .bPermit = role.has_value(),
                                .nIndex = ticket.index,
                                .nIPAddr = kLoopback,
                                .nPort = m_GamePort};
    SetField(permit.szRoleName, name);
    session.SendRecord(permit);
}

} // namespace testbed
