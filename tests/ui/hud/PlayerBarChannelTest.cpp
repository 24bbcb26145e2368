/*
 * Drives the player bar's chat from the input field to the messages sent. A test types a line and
 * taps the send button, runs some beats, then compares what went out, the newest notice in the
 * chat's system list and what the input field still holds. Channels are named in the interface's
 * settings and opened with the ids and costs that a server would give. The login state must be "in
 * game" for the test and is put back afterwards, since it is global.
 */
#include "tests/ui/hud/HudFixture.h"

#include "base/text/CodePage.h"
#include "net/login/KLoginLogic.h"
#include "net/protocol/ChatCommands.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/script/KShortcutKeyCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "widgets/list/KPopupMenu.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Three channels that the server grants: one paced at 3 s with room for two lines, one that costs a tenth of the
/// mana, and one for level 30.
class PlayerBarChannels : public HudFixture {
protected:
    // These ids travel in the records. The bar's own channel numbers are positions in the list, 0
    // to 2, so World is 1 to GetCurChannel and 20 in a sent line.
    static constexpr uint32_t kNear = 10, kWorld = 20, kGuild = 30;

    PlayerBarChannels()
    {
        // Stored in the constructor, so that the settings are there before SetUp opens any window
        // that reads them.
        m_store.Put(R"(\Ui\Ui3\UiMsgCentrePad_Left.ini)", "[Main]\nWidth=400\nHeight=300\n"
                                                          "[Channels]\nChannel0=Near\nChannel1=World\n"
                                                          "Channel2=Guild\nDefaultChannel=Near\n"
                                                          "[Near]\nFormatName=Near\nSendMsgInterval=3000\n"
                                                          "SendMsgNum=2\n"
                                                          "[World]\nFormatName=World\nSendMsgNum=3\n"
                                                          "[Guild]\nFormatName=Guild\n");
    }

    void SetUp() override
    {
        HudFixture::SetUp();
        g_LoginLogic.m_Status = LL_S_IN_GAME;
        KUiMsgCentrePad::OpenWindow();
        // The last argument is the channel's cost code: 0 is free, 1 asks a tenth of the full
        // mana, 2 asks for level 30.
        KUiMsgCentrePad::OpenChannel("Near", kNear, 0);
        KUiMsgCentrePad::OpenChannel("World", kWorld, 1);
        KUiMsgCentrePad::OpenChannel("Guild", kGuild, 2);
        ASSERT_EQ(KUiMsgCentrePad::GetChannelCount(), 3);
        Beat(2);
        ClearRecords();
    }
    void TearDown() override { g_LoginLogic.m_Status = LL_S_IDLE; }

    static KUiPlayerBar& Bar() { return *KUiPlayerBar::GetSelf(); }
    // Only queues the line: a channel line goes out on a later beat, so callers run Beat before
    // TakeLines.
    static void Say(std::string_view utf8)
    {
        Bar().m_InputEdit.SetText(Utf8ToTcvn3(utf8));
        Tap(Bar().m_SendBtn);
    }

    struct Line {
        uint32_t uChannel;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    // Empties the record of sent messages, so a second call returns only what was sent since.
    // Messages of other kinds are dropped with it.
    std::vector<Line> TakeLines()
    {
        std::vector<Line> lines;
        for (const Bytes& message : TakeSent()) {
            // The size is tested first, which keeps the reads of bytes 0 and 3 and the cut at the
            // text's start within the message.
            if (message.size() < kChannelChatTextAt || message[0] != 251 || message[3] != chat_channelchat)
                continue;
            const auto command = *ByteReader(std::span(message).subspan(4)).Read<CHAT_CHANNELCHAT_CMD>();
            // Builds the record anew from the parts just read and compares all its bytes, so the
            // length fields are checked in each test that takes lines.
            EXPECT_EQ(Bytes(message.begin(), message.end()),
                      MakeChannelRecord(command.channelid, command.cost, 1,
                                        std::string(message.begin() + kChannelChatTextAt, message.end())));
            lines.push_back({command.channelid, std::string(message.begin() + kChannelChatTextAt, message.end())});
        }
        return lines;
    }
    /// The newest line of the chat's system list, without its codes.
    static std::string LastNotice()
    {
        const KWndMessageListBox& list = KUiMsgCentrePad::GetSelf()->m_Sys;
        const auto text = list.GetOneMessage(list.GetMsgCount() - 1, true);
        return text ? Tcvn3ToUtf8(*text) : std::string();
    }
};

TEST_F(PlayerBarChannels, ALineGoesOutOnTheNextBeatAndTheNextOneWaitsOutTheInterval)
{
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 0) << "the first channel, once there are channels";
    Say("Xin chào");
    EXPECT_EQ(Bar().m_InputEdit.GetText(), "");
    Beat();
    EXPECT_THAT(TakeLines(), ElementsAre(Line{kNear, Utf8ToTcvn3("Xin chào")}));

    Say("lần hai");
    // The notice says that 3 seconds are left, the channel's interval of 3000 ms.
    EXPECT_THAT(LastNotice(), testing::HasSubstr("Còn 3 giây nữa"));
    // Until the channel's queue is full.
    for (int i = 0; i < 12 && LastNotice().find("đang bận") == std::string::npos; ++i)
        Say("thêm");
    EXPECT_THAT(LastNotice(), testing::HasSubstr("đang bận"));
    Beat(20);
    EXPECT_THAT(TakeLines(), IsEmpty());
    // Watches m_sent directly, because TakeLines would empty it on each try. Just the oldest
    // waiting line may leave, though lines typed after it are queued too.
    ASSERT_TRUE(BeatUntil([&] { return !m_sent.empty(); }));
    EXPECT_THAT(TakeLines(), ElementsAre(Line{kNear, Utf8ToTcvn3("lần hai")}));
}

TEST_F(PlayerBarChannels, ALineThatCostsMoreManaThanThePlayerHasIsDropped)
{
    // A tenth of the full 1000 is 100, so 50 falls short. The price follows the full mana, not
    // what is left.
    Hero().m_CurrentMana = 50;
    Hero().m_CurrentManaMax = 1000;
    Say("&World cần 100");
    Beat(2);
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_THAT(LastNotice(), testing::HasSubstr("Cần 100 nội lực"));

    Hero().m_CurrentMana = 1000;
    // The "&World " in front picks the channel and is not part of the text sent.
    Say("&World đủ rồi");
    Beat(2);
    EXPECT_THAT(TakeLines(), ElementsAre(Line{kWorld, Utf8ToTcvn3("đủ rồi")}));
    EXPECT_THAT(LastNotice(), testing::HasSubstr("tiêu hao 100"));
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 1) << "the channel named is now the destination";

    // Mana is ample here, so the refusal comes from the new character's level.
    Say("&Guild cấp thấp");
    Beat(2);
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_THAT(LastNotice(), testing::HasSubstr("cấp 30"));
}

TEST_F(PlayerBarChannels, TheMenuListsChannelsAndNamesAndAChoiceIsTheNewDestination)
{
    KUiPlayerBar::AddRecentPlayer("Lan");
    Tap(Bar().m_ChannelSwitchBtn);
    const KPopupMenuData* pMenu = KPopupMenu::GetMenu();
    ASSERT_NE(pMenu, nullptr);
    // Three channels and then the one recent name, which is thus item 3.
    ASSERT_EQ(pMenu->Items.size(), 4u);
    EXPECT_THAT(pMenu->Items[3].szData, testing::EndsWith("Lan"));
    SaveUiScreenshot("hud-playerbar-channels");
    KPopupMenu::SelectItem(3, true);
    EXPECT_EQ(KPopupMenu::GetMenu(), nullptr);
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 3);
    // Choosing a name prepares a whisper: a slash, the name and a blank, ready for the text.
    EXPECT_EQ(Tcvn3ToUtf8(Bar().m_InputEdit.GetText()), "/Lan ");

    KUiPlayerBar::SwitchChannel(false);
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 0) << "down from a name returns to the channels";
    // The wrap ends at channel 2 and not at item 3: stepping up from the first channel leaves out
    // the recent names.
    KUiPlayerBar::SwitchChannel(true);
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 2) << "up from 0 wraps to the last channel";
    KUiPlayerBar::SwitchChannel(true);
    EXPECT_EQ(KUiPlayerBar::GetCurChannel(), 1);
}

TEST_F(PlayerBarChannels, TheScriptSaysAndChatsThroughTheBar)
{
    KShortcutKeyCentre::ExcuteHWNDScript(Utf8ToTcvn3("Chat([[World]], [[từ script]])"));
    // No channel has this name, so the line is lost and only the one for World is found below.
    KShortcutKeyCentre::ExcuteHWNDScript("Chat([[Nowhere]], [[lost]])");
    Beat(2);
    EXPECT_THAT(TakeLines(), ElementsAre(Line{kWorld, Utf8ToTcvn3("từ script")}));

    // No beat follows: unlike a channel line, a whisper is sent at once. TakeLines has emptied the
    // record before, so exactly one message is expected.
    KShortcutKeyCentre::ExcuteHWNDScript("Say([[Lan]], [[hi]])");
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], MakeWhisperRecord("Lan", "hi"));
}

TEST_F(PlayerBarChannels, AGameMastersCommandOnAnOrdinaryChannelIsNeitherSentNorCleared)
{
    Say("?GM kick Lan");
    Beat(2);
    EXPECT_THAT(TakeLines(), IsEmpty());
    // A line that is accepted clears the input field; this one stays for the player to edit.
    EXPECT_EQ(Tcvn3ToUtf8(Bar().m_InputEdit.GetText()), "?GM kick Lan");
}

} // namespace
