/*
 * Logs the game client in to servers inside the test process and exchanges messages with them.
 * LoopbackClient prepares the server list and the login, and GameLink goes on to record what the
 * game sends. The login logic advances only when Update is called, so waits on the client use
 * TickUntil, while waits on the servers use WaitUntil.
 */
#include "tests/support/LoopbackClient.h"
#include "tests/support/Patience.h"

#include "net/protocol/ProtocolSize.h"
#include "net/protocol/Send.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

/// Sent behind the game's messages, to learn that the server has them all.
constexpr std::string_view kMarker = "\xFF all sent";

} // namespace

void WriteServerList(const ScratchFolder& folder, std::string_view text)
{
    folder.WriteAsset(fmt::format("loose{}", testbed::kServerListName), text);
}

bool WaitUntil(const std::function<bool()>& condition)
{
    return AwaitCondition(condition, [] { std::this_thread::sleep_for(200us); });
}

bool TickUntil(const std::function<bool()>& condition)
{
    // A condition that already holds returns without an update, so the client's state is not moved
    // on needlessly.
    return condition() || WaitUntil([&] {
               g_LoginLogic.Update();
               return condition();
           });
}

bool TickUntilStatus(LOGIN_LOGIC_STATUS status)
{
    // This asks for the exact status, so one that is entered and left within a single update is
    // missed. EnterGameServer compares with >= for that reason.
    return TickUntil([=] { return g_LoginLogic.m_Status == status; });
}

LoopbackClient::LoopbackClient()
{
    // An archive of put files, so that it also wins over the sample content's list when that is mounted.
    folder.Put(testbed::kServerListName, testbed::ServerListText(servers.gateway.Link().Port()));
    g_InitProtocol();
    g_LoginLogic.Init();
}

LoopbackClient::~LoopbackClient()
{
    g_LoginLogic.Shutdown();
    // The flag is global and would otherwise carry over into the next test.
    g_bDisconnect = false;
}

void LoopbackClient::EnterGameServer()
{
    servers.accounts.AddRole(kAccount, {.Name = kRole, .nLevel = 1});
    int nAdvice = 0;
    g_LoginLogic.GetServerList(0, nAdvice);
    g_LoginLogic.SetAccountPassword(kAccount, DigestPassword(kPassword));
    g_LoginLogic.m_Choices.szProcessingRoleName = kRole;
    // Taken before the login, so that an earlier entry is not mistaken for this one: from 1 the
    // wait is for 2.
    const int nEntries = servers.game.EntryCount();
    const bool bEntered = g_LoginLogic.AutoLogin() &&
                          TickUntil([] { return g_LoginLogic.m_Status >= LL_S_ENTERING_GAME; }) &&
                          WaitUntil([&] { return servers.game.EntryCount() > nEntries; });
    if (!bEntered)
        throw std::runtime_error("the login to the loopback servers failed");
}

GameLink::GameLink(bool bStartGame)
{
    EnterGameServer();
    // Installed after the login, so its messages are not recorded, but before the start of the
    // game, so what that sends is.
    servers.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
        if (AsText(message) == kMarker)
            return m_bMarkerSeen = true;
        m_Sent.emplace_back(message.begin(), message.end());
        return false;
    });
    if (bStartGame)
        g_LoginLogic.NotifyToStartGame();
}

GameLink::~GameLink()
{
    // The interceptor holds this object's address and must go before the members it writes to.
    servers.game.Link().SetInterceptor({});
}

std::vector<Bytes> GameLink::TakeSent()
{
    testbed::FrameServer& link = servers.game.Link();
    // Messages arrive in order, so once the marker is seen, everything sent before it is in
    // m_Sent. If the marker cannot be sent there is nothing to wait for, and what has arrived is
    // returned. The flag is reset as it is read, ready for the next call.
    if (SendBytesToServer(AsBytes(kMarker))) {
        EXPECT_TRUE(WaitUntil([&] { return link.Locked([&] { return std::exchange(m_bMarkerSeen, false); }); }));
    }
    return link.Locked([&] { return std::exchange(m_Sent, {}); });
}

std::vector<std::string> GameLink::TakeSentHex()
{
    std::vector<std::string> messages;
    for (const Bytes& message : TakeSent())
        messages.push_back(ToHex(message));
    return messages;
}

Bytes GameLink::TakeOnlyMessage(size_t size)
{
    std::vector<Bytes> sent = TakeSent();
    EXPECT_EQ(sent.size(), 1u) << "messages sent";
    // Makes sent[0] valid even if nothing arrived; the test has failed by then and gets an empty
    // message.
    sent.resize(1);
    EXPECT_EQ(sent[0].size(), size) << ToHex(sent[0]);
    return sent[0];
}

void GameLink::FeedBytes(ByteSpan message)
{
    // Messages with a lower first byte, and empty ones, are passed on without the length check.
    if (!message.empty() && message[0] >= s2c_login) {
        EXPECT_EQ(g_MeasureMessage(message), message.size()) << "the length of " << ToHex(message);
    }
    g_LoginLogic.WalkGamePayload(message);
}
