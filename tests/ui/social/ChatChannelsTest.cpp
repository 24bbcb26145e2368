/*
 * Checks how the message centre matches server channels to those of its scheme, asks for their
 * ids, paces what is said on them and restores them after a reset. Opening the window already runs
 * one pass of queries; OpenChannel then ties a server's id to a resource, or waits if there is no
 * window yet. Text passes through a queue for each channel: PushChannelData adds, GetChannelData
 * shows what is due and PopChannelData removes it. What would go to the server is caught in a list
 * that Queried empties.
 */
#include "ui/social/KUiMsgCentrePad.h"

#include "base/container/ByteReader.h"
#include "base/text/Literals.h"
#include "host/app/Clock.h"
#include "net/login/KLoginLogic.h"
#include "tests/support/RecordingCoreShell.h"
#include "tests/support/WindowFixture.h"

using namespace std::chrono_literals;
using testing::_;
using testing::ElementsAre;

namespace {

// Channel 0 is the default for system lines; 1 paces by 3 s and holds two; 2 is the team, by its key name; 3 also
// matches team names and must never win; 4 is the game masters'.
constexpr std::string_view kScheme = R"([Main]
Width=300
Height=200
[ChatRoom]
Width=300
Height=120
MaxMsgCount=20
[SysRoom]
Width=300
Height=60
MaxMsgCount=20
[Channels]
Channel0=System
Channel1=World
Channel2=Team
Channel3=Team2
Channel4=Master
DefaultChannel=System
[System]
FormatName=SYS
NeverClose=1
MenuText=He thong
[World]
FormatName=WORLD
SendMsgInterval=3000
SendMsgNum=1
MenuText=The gioi
[Team]
FormatName=TEAM
MenuText=Doi ngu
[Team2]
FormatName=\T
[Master]
FormatName=GM
)";

class ChatChannels : public WindowFixture {
protected:
    ChatChannels()
    {
        m_store.Put(R"(\Ui\Ui3\UiMsgCentrePad_Left.ini)", kScheme);
        // Set before the window opens, since opening it sends queries at once. Each message is
        // copied out of the span.
        ON_CALL(core, SendNewDataToServer(_)).WillByDefault([this](std::span<const uint8_t> message) {
            sent.emplace_back(message.begin(), message.end());
            return true;
        });
        // The login state is global, so the destructor puts it back to idle for later tests.
        g_LoginLogic.m_Status = LL_S_IN_GAME;
        KUiMsgCentrePad::OpenWindow();
        // Drops the queries of the first pass, so a case sees only those it caused.
        sent.clear();
    }

    ~ChatChannels() override
    {
        KUiMsgCentrePad::CloseWindow(true);
        g_LoginLogic.m_Status = LL_S_IDLE;
    }

    /// The names that the channel-id queries asked for.
    std::vector<std::string> Queried()
    {
        std::vector<std::string> names;
        // Takes the messages and leaves the list empty, so a second call returns only newer
        // queries.
        for (const Bytes& message : std::exchange(sent, {})) {
            // Six bytes of head and 32 for the name, which is read up to its zero.
            EXPECT_EQ(message.size(), 38U);
            EXPECT_THAT(Bytes(message.begin(), message.begin() + 6), ElementsAre(250, 37, 0, 4, 33, 0));
            names.emplace_back(reinterpret_cast<const char*>(message.data() + 6));
        }
        return names;
    }

    RecordingCoreShell core;
    std::vector<Bytes> sent;
};

TEST_F(ChatChannels, APassAsksForEveryChannelOnceAndTheOwnOnesByBothNamesButNotTwiceIn300Ms)
{
    // OpenWindow ran the first pass.
    host::AdvanceClock(300ms);
    KUiMsgCentrePad::QueryAllChannel();
    // Five resources make eight queries: one each for System and World, and two each for Team,
    // Team2 and Master, whose two names are both GM.
    EXPECT_THAT(Queried(), ElementsAre("SYS", "WORLD", "\\T", "TEAM", "\\T", "TEAM", "GM", "GM"));

    host::AdvanceClock(299ms);
    KUiMsgCentrePad::QueryAllChannel();
    EXPECT_TRUE(Queried().empty());

    // The reset lifts the 300 ms hold, so the same instant that gave nothing now gives a full
    // pass.
    KUiMsgCentrePad::ResetChatSession();
    KUiMsgCentrePad::QueryAllChannel();
    EXPECT_EQ(Queried().size(), 8U);
}

TEST_F(ChatChannels, ServerNamesMatchTheFirstResourceByPartOrByEitherNameOfAnOwnChannel)
{
    // This name holds TEAM and the next one \T. Either is enough, in any place within the name.
    KUiMsgCentrePad::OpenChannel("Team-TEAM-7", 70, 1);
    KUiMsgCentrePad::OpenChannel("xx\\Tyy", 71, 1);
    KUiMsgCentrePad::OpenChannel("nobody's", 72, 1);
    // This id is also the answer for no channel, as the query for index -1 shows below, so the
    // notice opens nothing.
    KUiMsgCentrePad::OpenChannel("WORLD", 0xFFFFFFFF, 1);

    // Both names went to the first team resource, the second notice taking the place of the first.
    ASSERT_EQ(KUiMsgCentrePad::GetChannelCount(), 1);
    EXPECT_STREQ(KUiMsgCentrePad::GetChannelTitle(0), "Team");
    EXPECT_EQ(KUiMsgCentrePad::GetChannelID(0), 71U);
    EXPECT_TRUE(KUiMsgCentrePad::IsChannelType(0, KUiMsgCentrePad::ch_Team));
    EXPECT_EQ(KUiMsgCentrePad::GetChannelID(-1), 0xFFFFFFFF);
    EXPECT_EQ(KUiMsgCentrePad::GetChannelCost(99), 255);
}

TEST_F(ChatChannels, QueuesPaceMessagesByTheIntervalAndRefuseWhatDoesNotFit)
{
    KUiMsgCentrePad::OpenChannel("WORLD", 5, 2);
    // The length of 8 is given because the text holds a zero byte, and it has to come out of the
    // queue whole.
    const std::string text("hi\0there", 8);

    // A channel that was just opened may send at once; the depth is SendMsgNum + 1.
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(5, text.data(), 8, 0), 0);
    // The result is the wait in milliseconds until the message may go, or -1 if it is refused.
    // With SendMsgNum 1 the queue holds two, so "c" finds it full.
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(5, "b", 1, 1), 3000);
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(5, "c", 1, 0), -1);

    unsigned dwID = 0;
    unsigned char cost = 0, bGM = 0;
    char* pText = nullptr;
    int nLen = 0;
    ASSERT_EQ(KUiMsgCentrePad::GetChannelData(dwID, cost, pText, nLen, bGM), 1);
    EXPECT_EQ(std::string(pText, nLen), text);
    EXPECT_EQ(cost, 2);
    // Reading leaves the message in the queue, and only this removes it. "b" then waits for the
    // interval, so the next read finds nothing due.
    EXPECT_EQ(KUiMsgCentrePad::PopChannelData(5), 1);
    EXPECT_EQ(KUiMsgCentrePad::GetChannelData(dwID, cost, pText, nLen, bGM), 0);

    host::AdvanceClock(3000ms);
    ASSERT_EQ(KUiMsgCentrePad::GetChannelData(dwID, cost, pText, nLen, bGM), 1);
    EXPECT_EQ(std::string(pText, nLen), "b");
    EXPECT_EQ(bGM, 1);
    KUiMsgCentrePad::PopChannelData(5);

    // Sent 1 s ago: the next waits the rest of the interval, the one after a whole interval more.
    host::AdvanceClock(1000ms);
    // 3000 - 1000 leaves 2000 ms for "d", and "e" follows one interval later at 2000 + 3000 =
    // 5000.
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(5, "d", 1, 0), 2000);
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(5, "e", 1, 0), 5000);

    // The team channel holds one, and no record may pass the buffer.
    KUiMsgCentrePad::OpenChannel("TEAM", 6, 0);
    // With its header this record is one byte longer than the buffer. It is refused though the
    // queue is empty, and takes no place in it, as "f" is accepted next.
    const std::string big(KChannelActivateInfo::kBufferSize - KUiMsgCentrePad::kQueueRecordHeader + 1, 'x');
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(6, big.data(), static_cast<int>(big.size()), 0), -1);
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(6, "f", 1, 0), 0);
    EXPECT_EQ(KUiMsgCentrePad::PushChannelData(6, "g", 1, 0), -1);
}

TEST_F(ChatChannels, TheLastGoodChannelsComeBackWhenTheActiveListIsLost)
{
    KUiMsgCentrePad::OpenChannel("WORLD", 5, 2);
    KUiMsgCentrePad::OpenChannel("TEAM", 6, 0);
    KUiMsgCentrePad::ResetChatSession();
    EXPECT_EQ(KUiMsgCentrePad::GetChannelCount(), 0);

    // Brings back the channels held before the reset, with their ids and in the order in which
    // they were opened.
    KUiMsgCentrePad::EnsureChannels();
    ASSERT_EQ(KUiMsgCentrePad::GetChannelCount(), 2);
    int nWorld = -1;
    EXPECT_EQ(KUiMsgCentrePad::GetWorldChannelID(nWorld), 5U);
    EXPECT_EQ(nWorld, 0);
    EXPECT_EQ(KUiMsgCentrePad::GetChannelIndex(6U), 1);

    // The server drops its team channel by a name that holds the team's short code.
    KUiMsgCentrePad::CloseSelfChannel("chan\\T");
    EXPECT_EQ(KUiMsgCentrePad::GetChannelCount(), 1);
}

TEST_F(ChatChannels, NoticesBeforeTheCentreWaitForIt)
{
    KUiMsgCentrePad::CloseWindow(true);
    KUiMsgCentrePad::OpenChannel("WORLD", 5, 2);
    // The later notice for the same channel replaces the waiting one, so a single channel opens,
    // with id 8 and cost 3.
    KUiMsgCentrePad::OpenChannel("WORLD", 8, 3);
    KUiMsgCentrePad::OpenWindow();
    ASSERT_EQ(KUiMsgCentrePad::GetChannelCount(), 1);
    EXPECT_EQ(KUiMsgCentrePad::GetChannelID(0), 8U);
    EXPECT_EQ(KUiMsgCentrePad::GetChannelCost(8), 3);
}

TEST_F(ChatChannels, SubscribingPostsASystemLineOnceAndANeverCloseChannelStaysOpen)
{
    KUiMsgCentrePad::OpenChannel("SYS", 1, 0);
    KUiMsgCentrePad::OpenChannel("WORLD", 5, 0);
    KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();

    // System has NeverClose set, so closing it is refused with 0 and it stays subscribed.
    EXPECT_EQ(KUiMsgCentrePad::CheckChannel(0, false), 0);
    EXPECT_EQ(KUiMsgCentrePad::GetChannelSubscribe(0), 1);
    // World is already subscribed, so asking for it again succeeds but posts no line. Only the
    // real change below does.
    EXPECT_EQ(KUiMsgCentrePad::CheckChannel(1, true), 1);
    EXPECT_EQ(pad.m_Sys.GetMsgCount(), 0);
    EXPECT_EQ(KUiMsgCentrePad::CheckChannel(1, false), 1);
    ASSERT_EQ(pad.m_Sys.GetMsgCount(), 1);
    // The line begins with the channel's MenuText, not with its FormatName.
    EXPECT_EQ(pad.m_Sys.GetOneMessage(0, true), "The gioi đã đóng lại "_tcvn);
}

} // namespace
