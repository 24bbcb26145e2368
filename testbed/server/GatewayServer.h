/// The loopback gateway: it checks the account, lists, creates and deletes its roles, and permits one of them to enter
/// the game server. Any thread may call it; tests script it through Link().
#pragma once

#include "testbed/server/AccountStore.h"
#include "testbed/server/FrameServer.h"

namespace testbed {

class GatewayServer final : private ISessionHandler {
public:
    GatewayServer(AccountStore& accounts, uint16_t gamePort, Listener listener = Listener());

    FrameServer& Link() { return m_Link; }
    /// Answers every login with this code from now on; LOGIN_REPLY_SUCCESS goes back to checking the password.
    void AnswerLoginsWith(uint32_t code) { m_LoginCode = code; }

private:
    struct Login {
        std::string account;
        std::string digest;
    };

    void OnMessage(Session& session, ByteSpan message) override;
    void OnClose(Session& session) override { m_Logins.erase(&session); }

    void LogIn(Session& session, ACCOUNT_LOGIN_MESSAGE request);
    void SendRoleList(Session& session, const std::string& account);
    void CreateRole(Session& session, const Login& login, const NEW_PLAYER_COMMAND& request);
    void DeleteRole(Session& session, const Login& login, const tagDBDelPlayer& request);
    void SendPermit(Session& session, const Login& login, std::string_view name);

    AccountStore& m_Accounts;
    const uint16_t m_GamePort;
    std::atomic<uint32_t> m_LoginCode = LOGIN_REPLY_SUCCESS;
    std::map<const Session*, Login> m_Logins;
    FrameServer m_Link;
};

} // namespace testbed
