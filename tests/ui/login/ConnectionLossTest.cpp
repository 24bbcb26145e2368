#include "core/npc/KNpc.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ClientCommands.h"
#include "net/protocol/ProtocolIds.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/login/KReconnectWnd.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"

namespace {

/// Where a connection is cut: by the server hanging up on the client's call, or at the client's nth message to the
/// gateway or to the game server, or at its first cast. The server drops that message, or answers it before it hangs
/// up.
struct Cut {
    const char* name;
    bool bGameServer;
    int nMessage; ///< from 1; 0 for the first cast; kAtTheCall for the connect itself
    bool bAnswered = false;
};

constexpr int kAtTheCall = -1;

constexpr Cut kCuts[] = {
    {"AtTheGatewaysCall", false, kAtTheCall},   {"AtTheAccountLogin", false, 1},
    {"WithTheRoleList", false, 1, true},        {"AtTheRoleChoice", false, 2},
    {"AtTheGameServersCall", true, kAtTheCall}, {"AtTheGameServersTicket", true, 1},
    {"DuringTheWorldsArrival", true, 2},        {"InTheWorld", true, 4},
    {"InTheMiddleOfAFight", true, 0},
};

class ConnectionLoss : public FrontEndFixture, public testing::WithParamInterface<Cut> {
protected:
    ConnectionLoss()
    {
        const Cut& cut = GetParam();
        if (cut.nMessage == kAtTheCall) {
            // Every call, so that no second try gets through.
            Link(cut.bGameServer).ScriptGreetings(std::deque<testbed::Greeting>(16, testbed::Greeting::HangUp));
            return;
        }
        const auto cutter = [this](bool bGameServer) {
            return [this, bGameServer](testbed::Session& session, ByteSpan message) {
                const Cut& cut = GetParam();
                if (bGameServer != cut.bGameServer || m_bCut)
                    return false;
                const int nSeen = ++m_nSeen;
                const bool bHere = cut.nMessage > 0 ? nSeen == cut.nMessage : message[0] == c2s_npcskill;
                if (bHere) {
                    m_bCut = true;
                    session.Close();
                }
                return bHere && !cut.bAnswered;
            };
        };
        m_servers.gateway.Link().SetInterceptor(cutter(false));
        m_servers.game.Link().SetInterceptor(cutter(true));
    }

    testbed::FrameServer& Link(bool bGameServer)
    {
        return bGameServer ? m_servers.game.Link() : m_servers.gateway.Link();
    }

    bool IsCut()
    {
        return m_bCut || (GetParam().nMessage == kAtTheCall && Link(GetParam().bGameServer).CallerCount() > 0);
    }

    /// The creature of the sample game that is nearest to the hero.
    uint32_t NearestCreature()
    {
        return m_servers.game.Link().Locked([&] {
            const testbed::Creature* nearest = nullptr;
            for (const testbed::Creature& creature : m_world.Creatures()) {
                const tagPOINT hero = Hero().GetMpsPos();
                const auto distance = [&](const testbed::Creature& c) {
                    return std::hypot(c.at.x - hero.x, c.at.y - hero.y);
                };
                if (creature.kind == testbed::kMonsterKind && (!nearest || distance(creature) < distance(*nearest)))
                    nearest = &creature;
            }
            return nearest ? nearest->id : 0;
        });
    }

    static bool IsLoss(LOGIN_BG_INFO_MSG_INDEX eIndex)
    {
        return eIndex == CI_MI_CONNECT_FAILED || eIndex == CI_MI_CONNECT_TIMEOUT || eIndex == CI_MI_SVRDOWN;
    }

    static bool ShowsTheLossOrReconnects()
    {
        return KReconnectWnd::IsReconnecttingGoingOn() || g_UiInformation.IsVisible() ||
               (KUiConnectInfo::GetIfVisible() && IsLoss(KUiConnectInfo::GetSelf()->GetInfoMsg())) ||
               KUiLoginEx::GetIfVisible() || KUiSelectServer::GetIfVisible();
    }

    std::atomic<int> m_nSeen = 0;
    std::atomic<bool> m_bCut = false;
};

INSTANTIATE_TEST_SUITE_P(Steps, ConnectionLoss, testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ConnectionLoss, TheClientShowsTheLossOrReconnects)
{
    m_servers.accounts.AddRole(kAccount, {.Name = "Wanderer"});
    LogIn(kAccount, "secret");
    const bool bEntered = BeatUntil([&] { return IsCut() || (UiIsInGame() && !KUiLoginBackGround::GetSelf()); });
    ASSERT_TRUE(bEntered);
    // The server counts the messages on its own thread, which a busy machine may hold back for a while: cast every
    // few beats until the cut has come, however many casts that takes.
    constexpr int kBeatsPerCast = 4;
    int nBeat = 0;
    const bool bReached = BeatUntil([&] {
        if (IsCut())
            return true;
        if (nBeat++ % kBeatsPerCast == 0)
            SendClientCmdSkill(testbed::kPunch, -1, static_cast<int>(NearestCreature()));
        return false;
    });
    ASSERT_TRUE(bReached) << "the client never reached the step";

    EXPECT_TRUE(BeatUntil(ShowsTheLossOrReconnects)) << UIMessageBox_GetString();
    Beat(40);
    SaveUiScreenshot(fmt::format("connection-loss-{}", GetParam().name));
}

} // namespace
