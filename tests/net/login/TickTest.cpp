#include "host/app/Clock.h"
#include "tests/net/login/LoginRecorder.h"

#include <gtest/gtest.h>

using testbed::Greeting;

namespace {

/// Connected to the game server and awaiting the world, on a clock that only the test moves.
class Tick : public testing::Test, protected LoopbackClient {
protected:
    Tick()
    {
        host::UseManualClock();
        EnterGameServer();
    }

    void StartGame()
    {
        above.bHasWorld = true;
        g_LoginLogic.NotifyToStartGame();
        above.Take();
    }

    void Send(std::string_view hex) { servers.game.Link().SendToAll(FromHex(hex)); }

    static void Pass(int nMilliseconds, int nStep = 100)
    {
        for (; nMilliseconds > 0; nMilliseconds -= nStep) {
            host::AdvanceClock(std::chrono::milliseconds(std::min(nStep, nMilliseconds)));
            g_LoginLogic.Update();
        }
    }

    static bool PassUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            Pass(1);
            return condition();
        });
    }

    LoginRecorder above;
};

} // namespace

TEST_F(Tick, WalksAFrameUpToTheFirstMessageThatItCannotTake)
{
    StartGame();
    const std::pair<const char*, const char*> cases[] = {
        {"8b01020304 fa0300aa 43", "8b01020304, fa0300aa, 43"},
        {"43 c8 43", "43"},
        {"43 8b010203", "43"},
        {"43 fa0900aa", "43"},
        {"fa0000 43", "fa"},
        {"470300 43", "470300"},
        {"470200 43", "470200, 43"},
        {"43 35 0102", "43"},
        {"36 43", "reset, leave world, reset done"},
        {"35 00000000000000000000000000000000 7f000001 0000 00000000 43", "system message"},
    };
    for (const auto& [frame, calls] : cases) {
        Send(frame);
        Send("6d");
        ASSERT_TRUE(TickUntil([&] { return above.calls.ends_with("6d"); })) << frame;
        EXPECT_EQ(above.Take(), std::string(calls) + ", 6d");
    }
    EXPECT_TRUE(IsGameConnectionUp());
}

TEST_F(Tick, AHandlerThatReturnsToIdleEndsTheWalk)
{
    StartGame();
    above.idleAt = "6d";
    Send("43 6d 43");
    Send("43");
    ASSERT_TRUE(TickUntilStatus(LL_S_IDLE));
    Pass(2000);
    EXPECT_EQ(above.Take(), "43, 6d");
    EXPECT_FALSE(g_bDisconnect);
}

TEST_F(Tick, AServerSwitchSurvivesTwoFailures)
{
    StartGame();
    testbed::GameServer next(servers.accounts);
    next.Link().ScriptGreetings({Greeting::Refuse, Greeting::HangUp});
    servers.game.SwitchPlayersTo(next.Link().Port());
    ASSERT_TRUE(PassUntil([&] { return next.EntryCount() == 1; }));
    EXPECT_EQ(next.Link().CallerCount(), 3);
    EXPECT_EQ(above.Take(), "switch, leave world, closed, switched");
    Pass(2000);
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IN_GAME);
    EXPECT_FALSE(g_bDisconnect);
}

TEST_F(Tick, AThirdFailureOfASwitchIsALostConnection)
{
    StartGame();
    testbed::GameServer next(servers.accounts);
    next.Link().ScriptGreetings({Greeting::Refuse, Greeting::HangUp, Greeting::Refuse});
    servers.game.SwitchPlayersTo(next.Link().Port());
    ASSERT_TRUE(PassUntil([] { return g_bDisconnect; }));
    EXPECT_EQ(next.Link().CallerCount(), 3);
    EXPECT_EQ(g_LoginLogic.m_Status, LL_S_IDLE);
    EXPECT_EQ(g_pClient, nullptr);
}

TEST_F(Tick, ASyncWithoutAWorldIsRepairedThreeTimesAndThenReported)
{
    for (int nRelogin = 1; nRelogin <= 3; ++nRelogin) {
        Send("43");
        ASSERT_TRUE(TickUntil([] { return g_pClient == nullptr; }));
        Pass(799);
        ASSERT_EQ(g_pGatewayStream, nullptr);
        Pass(1);
        ASSERT_TRUE(TickUntil([&] { return servers.game.EntryCount() == 1 + nRelogin; }));
        ASSERT_FALSE(g_bDisconnect);
    }
    Send("43");
    ASSERT_TRUE(TickUntil([] { return g_bDisconnect; }));
    EXPECT_EQ(above.Take(), "wait 1000");
}

TEST_F(Tick, ReturningToIdleCancelsASilentRelogin)
{
    g_LoginLogic.WalkGamePayload(FromHex("43"));
    g_LoginLogic.ReturnToIdle();
    Pass(1000);
    EXPECT_FALSE(g_LoginLogic.IsConnectInFlight());
}

TEST_F(Tick, TheWorldMayTakeSixSecondsNotCountingASuspension)
{
    Pass(3000);
    Pass(10000, 10000);
    Pass(2999);
    EXPECT_FALSE(g_bDisconnect);
    Pass(1);
    EXPECT_TRUE(g_bDisconnect);
}

TEST_F(Tick, ACutConnectionIsReportedAfterOneSecond)
{
    StartGame();
    Pass(5000);
    servers.game.Link().CloseAll();
    ASSERT_TRUE(WaitUntil([] { return s_uDisconnectTime != 0; }));
    Pass(999);
    EXPECT_FALSE(g_bDisconnect);
    Pass(1);
    EXPECT_TRUE(g_bDisconnect);
    g_LoginLogic.NotifyDisconnect();
    EXPECT_EQ(g_LoginLogic.GetResult(), LL_R_CONNECT_FAILED);
}

TEST_F(Tick, ANewNetworkPathDropsALiveGameAndWakesAReconnection)
{
    StartGame();
    g_LoginLogic.OnNetworkPathChanged(true);
    EXPECT_TRUE(IsGameConnectionUp());
    m_bIsPlayerInGame = true;
    g_LoginLogic.OnNetworkPathChanged(true);
    m_bIsPlayerInGame = false;
    EXPECT_EQ(g_pClient, nullptr);
    EXPECT_TRUE(std::exchange(g_bDisconnect, false));

    above.bReconnecting = true;
    g_LoginLogic.OnNetworkPathChanged(false);
    g_LoginLogic.OnNetworkPathChanged(true);
    EXPECT_EQ(above.Take(), "path changed, path available");
    EXPECT_FALSE(g_bDisconnect);
}

TEST_F(Tick, TheTwoDisconnectsAreNamedCrosswise)
{
    g_LoginLogic.DisconnectGameSvr();
    EXPECT_TRUE(IsGameConnectionUp());
    EXPECT_FALSE(m_bIsGameSevConnecting);
    g_LoginLogic.DisconnectClient();
    EXPECT_EQ(g_pClient, nullptr);
}
