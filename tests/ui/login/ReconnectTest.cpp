/*
 * Cuts the game connection of a logged-in hero and follows the reconnect countdown by its message
 * text, then checks the offline-training order that goes to a local listener. The fixture's
 * servers are told their answers beforehand, and the tests advance the client with beats until a
 * condition holds. Most checks read static state, such as the message box text and the reconnect
 * flag, so a beat has to pass between a cause and the reading of its effect.
 */
#include "base/text/Literals.h"
#include "core/npc/KNpc.h"
#include "net/login/KLoginLogic.h"
#include "net/training/TrainOffSyncClient.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "tests/support/ui/ShownDialogue.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation2.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/login/KReconnectWnd.h"
#include "ui/login/KUiAutoTrainOff.h"
#include "ui/login/KUiLoginEx.h"
#include "widgets/control/KWndImageTextButton.h"
#include "widgets/list/KWndMessageButton.h"

#include <sys/socket.h>

namespace {

class Reconnect : public FrontEndFixture {
protected:
    // The answer is set after the first login, so only the reconnect meets it, and before the link
    // is cut, so the first retry already does. A failed ASSERT in here leaves this helper alone;
    // the calling test goes on.
    void DropWithAnswer(uint32_t uLoginCode)
    {
        LogInAndPlay();
        m_servers.gateway.AnswerLoginsWith(uLoginCode);
        m_servers.game.Link().CloseAll();
        ASSERT_TRUE(BeatUntil(KReconnectWnd::IsReconnecttingGoingOn));
    }

    // A section that no button carries reads "none", which no life or mana text equals, so a
    // renamed gauge fails the comparison instead of passing unseen.
    static std::string GaugeText(std::string_view section)
    {
        for (const auto& button : KUiHeaderControlBar::GetSelf()->GetButtons()) {
            if (button.szTitle == section)
                return dynamic_cast<const KWndImageTextButton&>(*button.m_pButton).GetText();
        }
        return "none";
    }

    // Looks for a part of the message, since the shown text may hold more around it. The view must
    // stay valid for the whole wait.
    static bool AwaitText(std::string_view text)
    {
        return BeatUntil([text] { return UIMessageBox_GetString().find(text) != std::string::npos; });
    }
};

TEST_F(Reconnect, WaitsForTheOldSessionToEndAndResumesTheGame)
{
    DropWithAnswer(LOGIN_REPLY_ACCOUNT_LOCKED);
    EXPECT_EQ(UIMessageBox_GetString(), "6 giây nữa sẽ tiến hành kết nối lại."_tcvn);
    SaveUiScreenshot("login-reconnect");
    ASSERT_TRUE(AwaitText("Đang đợi giải phóng kết nối cũ"_tcvn));

    // The gateway changes its answer while the client is still waiting for the old session, so the
    // next attempt is the one that gets through.
    m_servers.gateway.AnswerLoginsWith(LOGIN_REPLY_SUCCESS);
    Beat(8);
    Tap(g_UiInformation.m_SecondBtn);
    // The second button starts an attempt at once, without waiting for the countdown to end.
    EXPECT_TRUE(g_LoginLogic.IsConnectInFlight());
    ASSERT_TRUE(BeatUntil([] { return !KReconnectWnd::IsReconnecttingGoingOn(); }));
    // One entry is the first login, the other the resumed game; a third would mean that the client
    // entered twice.
    EXPECT_EQ(m_servers.game.EntryCount(), 2);
    EXPECT_TRUE(UiIsInGame());
    EXPECT_FALSE(g_UiInformation.IsVisible());
    EXPECT_EQ(Hero().Name, "Wanderer");
}

TEST_F(Reconnect, TheGaugesKeepTheHerosLifeWhileTheWorldIsAway)
{
    LogInAndPlay();
    Beat(4);
    const std::string life = fmt::format("{}/{}", Hero().m_CurrentLife, Hero().m_CurrentLifeMax);
    const std::string mana = fmt::format("{}/{}", Hero().m_CurrentMana, Hero().m_CurrentManaMax);
    // Asserted before the drop: if the gauges did not show these values now, their staying
    // unchanged later would prove nothing.
    ASSERT_EQ(GaugeText("Life"), life);
    ASSERT_EQ(GaugeText("Mana"), mana);

    m_servers.game.Link().CloseAll();
    ASSERT_TRUE(BeatUntil(KReconnectWnd::IsReconnecttingGoingOn));
    Beat(10);
    EXPECT_EQ(GaugeText("Life"), life);
    EXPECT_EQ(GaugeText("Mana"), mana);
}

TEST_F(Reconnect, StopsWithoutPlayTimeAndLeavesForTheLoginWindow)
{
    DropWithAnswer(LOGIN_REPLY_NOT_ENOUGH_POINT);
    ASSERT_TRUE(AwaitText("Thời gian đã hết"_tcvn));
    Tap(g_UiInformation.m_FirstBtn);
    EXPECT_FALSE(KReconnectWnd::IsReconnecttingGoingOn());
    EXPECT_FALSE(UiIsInGame());
    EXPECT_TRUE(KUiLoginEx::GetIfVisible());
}

TEST_F(Reconnect, TheNetworksReturnOnlyEverShortensTheWait)
{
    // One beat brings the message up to date before it is read. Only the first character is taken,
    // so the checks work for one-digit counts: 29 seconds would read "2".
    const auto secondsShown = [] {
        UiHeartBeat();
        return UIMessageBox_GetString().substr(0, 1);
    };
    KReconnectWnd::SetNextFirstWaitMs(30000);
    KReconnectWnd::LaunchReconnect(0);
    StepSeconds(1);
    // After one second of a 30-second wait 29 are left; the notice must cut that to 5.
    KReconnectWnd::NotifyPathAvailable();
    EXPECT_EQ(secondsShown(), "5");

    KReconnectWnd::LaunchReconnect(0);
    StepSeconds(1.3);
    // The ordinary wait is already down to 4 here, and the same notice must not lift it back to 5.
    // A changed path, below, does start the count at 6 again.
    KReconnectWnd::NotifyPathAvailable();
    EXPECT_EQ(secondsShown(), "4");
    KReconnectWnd::NotifyPathChanged();
    EXPECT_EQ(secondsShown(), "6");
}

using OfflineTraining = FrontEndFixture;

TEST_F(OfflineTraining, SendsTheOrderAndLogsOutOnlyWhenItIsAccepted)
{
    const testbed::Listener console;
    TrainOffSync::SetConsolePort(console.Port());
    LogInAndPlay();
    KUiAutoTrainOff::OpenWindow(false);
    SaveUiScreenshot("offline-training");
    // In the game the auto-play window always writes its settings into the order.
    EXPECT_TRUE(g_UiBase.BuildTrainOffBlob("127.0.0.1", 1, "S", 0).has_value());

    g_UiBase.GetPrivateSettingFile()->WriteInteger("AutoPlayer", "Fight", 1);
    g_UiBase.ClosePrivateSettingFile(true);
    // The order must name the server by number: "localhost" here has to arrive as
    // ServerIp=127.0.0.1.
    g_LoginLogic.m_Choices.AccountServer.Address = "localhost";
    // The refusal has to come first, because the second round needs a running game and the
    // acceptance ends it.
    for (const uint8_t verdict : {TrainOffSync::TIME_USED_UP, TrainOffSync::ACCEPTED}) {
        ASSERT_TRUE(UiIsInGame());
        KUiAutoTrainOff::StartTrain(0);
        CSocket caller;
        ASSERT_TRUE(BeatUntil([&] { return (caller = console.Accept()).IsOpen(); }));
        std::string order;
        ASSERT_TRUE(BeatUntil([&] {
            char buffer[4096];
            // With nothing to read, recv gives -1, which the max turns into an empty append. The
            // order may come in pieces, so they are gathered over the beats until TrainType=0 is
            // there.
            order.append(buffer, std::max<ssize_t>(recv(caller.GetHandle(), buffer, sizeof buffer, MSG_DONTWAIT), 0));
            return order.find("TrainType=0") != std::string::npos;
        }));
        EXPECT_THAT(order, testing::HasSubstr("ServerIp=127.0.0.1"));
        // The verdict is a single byte. MSG_NOSIGNAL keeps a connection already closed by the
        // client from ending the test process with SIGPIPE.
        send(caller.GetHandle(), &verdict, 1, MSG_NOSIGNAL);
        ASSERT_TRUE(
            BeatUntil([] { return !UiIsInGame() || g_UiInformation2.GetInformation().starts_with("Hết"_tcvn); }));
    }
    EXPECT_FALSE(UiIsInGame());
}

TEST_F(OfflineTraining, TheGameMenusButtonStartsTheTrainingAsTheServerAsks)
{
    const testbed::Listener console;
    TrainOffSync::SetConsolePort(console.Port());
    LogInAndPlay();
    KUiESCDlg::OpenWindow();
    Tap(KUiESCDlg::GetIfVisible()->m_OffLineBtn);
    // The sample's game says first what the hand-over does.
    ASSERT_TRUE(BeatUntil([] { return ShownDialogue::FindSelAnswerStr("Bắt đầu ủy thác"_tcvn) >= 0; }));
    Tap(*ShownDialogue::Answers().FindLabelBtn(ShownDialogue::FindSelAnswerStr("Bắt đầu ủy thác"_tcvn)));
    EXPECT_TRUE(BeatUntil([&] { return console.Accept().IsOpen(); })) << "the menu's button sent the order nowhere";
}

} // namespace
