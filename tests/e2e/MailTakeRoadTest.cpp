// The mailbox of a new player in the whole client: a letter shows when it was sent, in the player's own time, and its
// ring is not handed over in a fight, which a box says. Each stage leaves a picture.
#include "base/text/CodePage.h"
#include "core/player/KPlayer.h"
#include "core/shell/CoreShell.h"
#include "core/world/KSubWorld.h"
#include "host/app/Clock.h"
#include "net/protocol/ShellRecords.h"
#include "tests/support/app/ClientFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/hud/KUiToolsControlBar.h"
#include "ui/mail/KUiMailBox.h"
#include "widgets/list/KWndMessageButton.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

namespace {

using namespace std::chrono_literals;

class MailTakeRoad : public ClientFixture {
protected:
    MailTakeRoad() : ClientFixture(1600, 900)
    {
        // The player's clock runs seven hours ahead of the servers' universal time.
        host::SetUtcOffset(7h);
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            if (message[0] == c2s_send3dword && message[1] == 20)
                m_actions.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    // Each test runs in a process of its own, whose clock keeps the offset to its end.
    ~MailTakeRoad() override { m_servers.login.game.Link().SetInterceptor({}); }

    testbed::Hero& Me() { return *m_servers.world.FindHero(m_roleName); }
    /// The mail actions that the server received: 1 read, 2 take.
    std::vector<uint32_t> Actions()
    {
        return OnServer([this] {
            std::vector<uint32_t> ops;
            for (const Bytes& message : m_actions)
                ops.push_back(message[2] | message[3] << 8);
            return ops;
        });
    }
    /// The elder of the hero's map, and not one of the townsfolk who share his looks.
    uint32_t Elder()
    {
        return OnServer([this] { return m_servers.world.ElderOf(Me().mapId); });
    }
    /// By the elder, as a player goes: the forest fights and the village is at peace.
    void Travel(std::string_view answer, int nMapId, bool bFighting)
    {
        ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(Elder(), answer));
        ASSERT_TRUE(StepUntil([&] {
            return OnServer([&] { return Me().mapId; }) == nMapId && SubWorld.m_SubWorldID == nMapId &&
                   (g_pCoreShell->GetGameData(GDI_IS_FIGHTING) != 0) == bFighting;
        }));
    }
    /// Opens the mailbox on the village's gift, the newest of the two letters of welcome, sent as the player came.
    KUiMailBox& OpenTheGift()
    {
        Tap(ToolButton("Tool_Player_Mail"));
        EXPECT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() && KUiMailBox::GetSelf()->RowCount() == 2; }));
        KUiMailBox& mail = *KUiMailBox::GetSelf();
        EXPECT_EQ(mail.Row(0).szLine, Utf8ToTcvn3("[1] Quà của làng"));
        Tap(*mail.m_MailList.FindLabelBtn(0));
        EXPECT_TRUE(StepUntil([&] { return mail.ShownMailId() != 0 && mail.PreviewCount() == 1; }));
        return mail;
    }
    void Shoot(std::string_view stage)
    {
        StepFor(1200ms);
        SaveScreenshot(fmt::format("e2e-mail-take-{:02}-{}", ++m_nStage, stage));
    }

    std::vector<Bytes> m_actions; ///< Guarded by the game server's lock.
    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(MailTakeRoad, ALetterShowsItsTimeInThePlayersTimeAndItsRingWaitsOutAFight)
{
    const std::time_t enteredAt = std::time(nullptr);
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("newcomer", "letters", "Thư Sinh"));
    m_roleName = m_servers.login.accounts.Roles("newcomer").at(0).Name;
    ASSERT_NO_FATAL_FAILURE(Travel("Đến Rừng Trúc", testbed::kForest.id, true));

    KUiMailBox& mail = OpenTheGift();
    const uint32_t sentAt = OnServer([this] { return m_servers.world.Post().BoxOf(m_roleName).at(1).sentAt; });
    EXPECT_LE(std::abs(static_cast<int64_t>(sentAt) - enteredAt), 120) << "stamped when it was sent";
    // Universal time plus seven hours, as the clock of the screen shows it.
    std::tm local{};
    const std::time_t shifted = static_cast<std::time_t>(sentAt) + 7 * 3600;
    gmtime_r(&shifted, &local);
    EXPECT_THAT(mail.m_DateTime.GetText(),
                ::testing::StartsWith(fmt::format("{:02}:{:02} {:02}/{:02}/{:04}", local.tm_hour, local.tm_min,
                                                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900)));
    Shoot("letter");

    // In a fight its ring stays in the letter, and a box says why.
    Tap(mail.m_BtnTake);
    ASSERT_TRUE(StepUntil([] { return g_UiInformation.IsVisible(); }));
    EXPECT_EQ(Tcvn3ToUtf8(g_UiInformation.GetInformation()),
              "Đang chiến đấu, không thể nhận đính kèm. Hãy về nơi yên bình rồi nhận.");
    Shoot("refused-in-a-fight");
    StepFor(500ms);
    EXPECT_THAT(Actions(), ::testing::Not(::testing::Contains(2u))) << "no take was asked";
    EXPECT_EQ(mail.PreviewCount(), 1);
    Tap(g_UiInformation.m_FirstBtn);
    Tap(mail.m_BtnClose);
    ASSERT_TRUE(StepUntil([] { return KUiMailBox::GetIfVisible() == nullptr; }));

    // Back in the village, out of the fight, it comes.
    ASSERT_NO_FATAL_FAILURE(Travel("Về Làng Tre", testbed::kVillage.id, false));
    KUiMailBox& again = OpenTheGift();
    const auto rings = [this] {
        return OnServer([this] {
            return std::ranges::count_if(Me().things, [](const testbed::Possession& thing) {
                return thing.type.detail == testbed::kRing.detail && thing.place == pos_equiproom;
            });
        });
    };
    const auto ringsBefore = rings();
    Tap(again.m_BtnTake);
    ASSERT_TRUE(StepUntil([&] { return ::testing::Value(Actions(), ::testing::Contains(2u)); }));
    EXPECT_EQ(again.PreviewCount(), 0);
    // Its row, as the player reads it, counts no thing in it once the post office has answered, and stays so.
    const auto rowReads = [&again] {
        int k = 0;
        while (k < again.RowCount() && again.Row(k).nMailId != again.ShownMailId())
            ++k;
        const KWndMessageButton* pRow = again.m_MailList.FindLabelBtn(k);
        return pRow && !pRow->GetCaptionLines().empty() ? Tcvn3ToUtf8(pRow->GetCaptionLines().front()) : "";
    };
    EXPECT_TRUE(StepUntil([&] { return rowReads() == "Quà của làng"; })) << rowReads();
    ASSERT_TRUE(StepUntil([&] { return rings() == ringsBefore + 1; }));
    StepFor(500ms);
    EXPECT_EQ(rowReads(), "Quà của làng");
    Shoot("taken");
}

} // namespace
