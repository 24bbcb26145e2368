// Players on the loopback servers: the client, and others who play on the server's side. They chat on the world
// channel and link an item; they make friends, one of whom is found nearby and one removed; and the client's hero
// makes a team and leaves it, opens the faces, falls and stands again. Each road starts with a new account, and each
// stage leaves a picture in the screenshots folder.
#include "base/container/ByteWriter.h"
#include "base/settings/KIniFile.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Format.h"
#include "base/text/Literals.h"
#include "base/text/Text.h"
#include "base/time/ImageClock.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpcSet.h"
#include "core/shell/CoreShell.h"
#include "core/shell/UiGlobals.h"
#include "host/app/Clock.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/CommandRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ShellRecords.h"
#include "testbed/sample/SampleItems.h"
#include "tests/support/ChannelLine.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/dialog/KUiInformation.h"
#include "ui/dialog/KUiInformation3.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiNewPlayer.h"
#include "ui/login/KUiSelNativePlace.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/shell/UiShell.h"
#include "ui/social/FaceText.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiFaceSelector.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiPostMsgItem.h"
#include "ui/social/KUiSelPlayerNearby.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/social/UiPlayer_Interract.h"
#include "widgets/list/KPopupMenu.h"
#include "widgets/list/KWndMessageButton.h"
#include "widgets/list/KWndMessageListBox.h"

#include <gmock/gmock.h>

#include <deque>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using UI = FrontEndFixture;
using namespace std::string_literals;

constexpr std::string_view kBot = "An";
constexpr std::string_view kSecondBot = "Bình";

/// What a sender makes of typed text: face codes become pictures, tags become codes.
std::string Encoded(std::string_view typed)
{
    std::string text(200, '\0');
    text.resize(static_cast<size_t>(FaceText::ConvertFaceText(text, typed)));
    TEncodeText(text);
    return text;
}

std::string WithSword(std::string_view before, std::string_view after)
{
    PostMsgItem sword;
    sword.nItemGenre = testbed::kSword.genre;
    sword.nDetailType = testbed::kSword.detail;
    sword.nParticularType = testbed::kSword.particular;
    sword.nLevel = testbed::kSword.level;
    std::string text(before);
    text += "\x0F\x27";
    text += after;
    text += AsText(RecordBytes(sword));
    return text;
}

class ChatRoad : public ClientFixture {
protected:
    ChatRoad() : ClientFixture(1280, 720)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session&, ByteSpan message) {
            m_received.emplace_back(message.begin(), message.end());
            return false;
        });
    }
    ~ChatRoad() override
    {
        // The world must not call the bots' outlets once they are gone.
        m_servers.login.game.Link().Locked([this] {
            for (Bot& bot : m_bots) {
                if (bot.pHero && bot.pHero->send)
                    m_servers.world.Leave(*bot.pHero);
            }
        });
        m_servers.login.game.Link().SetInterceptor({});
    }

    struct Bot {
        std::string name;
        testbed::Hero* pHero = nullptr;
        std::mutex mutex; ///< The world may call the outlet from the server's thread.
        std::vector<Bytes> got;
        /// On the clock that paces the client's lines: the wall clock, which the machine may step.
        std::vector<host::Microseconds> gotAt;
    };

    Bot& NewBot(std::string name)
    {
        Bot& bot = m_bots.emplace_back();
        bot.name = std::move(name);
        return bot;
    }

    void Join(Bot& bot)
    {
        m_servers.login.game.Link().Locked([&] {
            bot.pHero = &m_servers.world.Join({.Name = bot.name}, [&bot](ByteSpan message) {
                const std::lock_guard lock(bot.mutex);
                bot.got.emplace_back(message.begin(), message.end());
                bot.gotAt.push_back(host::WallTime());
            });
        });
    }
    void Leave(Bot& bot)
    {
        m_servers.login.game.Link().Locked([&] { m_servers.world.Leave(*bot.pHero); });
    }
    void Says(Bot& bot, ByteSpan message)
    {
        m_servers.login.game.Link().Locked([&] { m_servers.world.Receive(*bot.pHero, message); });
    }
    std::vector<Bytes> Got(Bot& bot, std::vector<host::Microseconds>* pAt = nullptr)
    {
        const std::lock_guard lock(bot.mutex);
        auto at = std::exchange(bot.gotAt, {});
        if (pAt)
            *pAt = std::move(at);
        return std::exchange(bot.got, {});
    }
    std::vector<Bytes> TakeReceived()
    {
        return m_servers.login.game.Link().Locked([this] { return std::exchange(m_received, {}); });
    }
    /// Waits for the server to receive messages of that id, and answers them.
    std::vector<Bytes> AwaitReceived(uint8_t byId)
    {
        std::vector<Bytes> found;
        EXPECT_TRUE(StepUntil([&] {
            for (Bytes& message : TakeReceived()) {
                if (message[0] == byId)
                    found.push_back(std::move(message));
            }
            return !found.empty();
        }));
        return found;
    }

    /// A new account and its first role, as a newcomer makes them.
    void EnterWorld()
    {
        Launch();
        ASSERT_TRUE(StepUntil([] { return DialogButton("Tải xuống") != nullptr; }));
        Tap(*DialogButton("Tải xuống"));
        ASSERT_TRUE(StepUntil([] { return KUiSelectServer::GetIfVisible() != nullptr; }));
        UI::LogIn("talker", "secret");
        ASSERT_TRUE(StepUntil([] { return KUiSelNativePlace::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiSelNativePlace::GetIfVisible(), "OK");
        ASSERT_TRUE(StepUntil([] { return KUiNewPlayer::GetIfVisible() != nullptr; }));
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "Water");
        UI::TypeInto(KUiNewPlayer::GetIfVisible(), "Name", "LanHoa");
        UI::TapOn(KUiNewPlayer::GetIfVisible(), "OK");
        const bool bInWorld = StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); });
        if (!bInWorld)
            SaveScreenshot("chat-00-not-in-world");
        ASSERT_TRUE(bInWorld);
        m_roleName = m_servers.login.accounts.Roles("talker").at(0).Name;
        // The channel queries have been answered: the four channels of the sample.
        ASSERT_TRUE(StepUntil([] { return KUiMsgCentrePad::GetChannelCount() == 4; }));
        m_uWorld = KUiMsgCentrePad::GetWorldChannelID(m_nWorld);
        ASSERT_NE(m_uWorld, KUiMsgCentrePad::kNoChannelId);
        // The first of the notices: his letters of welcome wait unread.
        ASSERT_TRUE(StepUntil([] { return KUiNotify::GetNotifyCount() == 1; }));
    }

    /// The bot asks this player to be friends, and he accepts from his notices' box; `stage` names a picture of the
    /// list of notices, if any.
    void Befriend(Bot& bot, std::string_view stage)
    {
        ASK_ADDFRIEND_CMD ask;
        SetField(ask.dstrole, m_roleName);
        Says(bot, RecordBytes(ask));
        // The request is looked for by its text, not counted: a request answered just before leaves the list only at
        // the list's next beat, which may come after this one has arrived.
        KIniFile texts;
        ASSERT_TRUE(texts.Load(R"(\Settings\EncodeTextUi.ini)"));
        const std::string request = FormatText(texts.GetString("UiNotify", "FriendInvite", {}, 128), bot.name);
        ASSERT_TRUE(StepUntil([&] { return NoticeRow(request) >= 0; })) << Tcvn3ToUtf8(request);
        KUiNotify::OpenWindow(true);
        if (!stage.empty())
            Shoot(stage);
        const int nRow = NoticeRow(request);
        ASSERT_GE(nRow, 0);
        UI::TapRow(KUiNotify::GetIfVisible(), "NotifyList", nRow);
        ASSERT_TRUE(StepUntil([] { return g_UiInformation3.IsVisible(); }));
        UI::TapOn(&g_UiInformation3, "FirstBtn");
        ASSERT_TRUE(StepUntil([&] { return KUiChatCentre::IsMyFriend(bot.name) == 1; }));
        KUiNotify::CloseWindow(false);
    }

    /// The row of the notices that reads `text`, or -1.
    static int NoticeRow(std::string_view text)
    {
        if (!KUiNotify::GetSelf())
            return -1;
        const auto& list = dynamic_cast<const KWndMessageListBox&>(UI::Control(KUiNotify::GetSelf(), "NotifyList"));
        for (int i = 0; list.FindLabelBtn(i); ++i) {
            if (list.GetOneMessage(i, true) == text)
                return i;
        }
        return -1;
    }

    void Shoot(std::string_view stage)
    {
        StepFor(1s);
        SaveScreenshot(fmt::format("chat-{:02}-{}", ++m_nStage, stage));
    }

    static KUiMsgCentrePad& Pad() { return *KUiMsgCentrePad::GetSelf(); }

    std::vector<Bytes> m_received; ///< Guarded by the game server's lock.
    std::deque<Bot> m_bots;
    std::string m_roleName;
    int m_nWorld = -1; ///< The world channel, and its id.
    uint32_t m_uWorld = KUiMsgCentrePad::kNoChannelId;
    int m_nStage = 0;
};

TEST_F(ChatRoad, LinesArriveWithTheirFacesLeaveOneIntervalApartAndALinkedItemOpensItsPopup)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    Bot& an = NewBot(std::string(kBot));
    Join(an);

    // Three lines of the other player arrive with their faces.
    for (const std::string_view typed : {":) chào bạn", "đi săn heo :D", "hẹn gặp lại ;)"})
        Says(an, ChannelLine(m_uWorld, Encoded(Utf8ToTcvn3(typed))));
    ASSERT_TRUE(StepUntil([] { return Pad().m_ChatRoom.GetMsgCount() == 3; }));
    const std::string first = *Pad().m_ChatRoom.GetOneMessage(0);
    EXPECT_NE(first.find("\x06\x00\x00"s), std::string::npos) << "face 0 as a picture";
    EXPECT_EQ(*Pad().m_ChatRoom.GetOneMessage(2, true), Utf8ToTcvn3("An:hẹn gặp lại "));
    Shoot("lines-arrive");

    // Three lines typed here on the world channel leave one interval apart.
    Got(an);
    KUiPlayerBar::SetCurrentChannel(m_nWorld);
    const host::Microseconds typedAt = host::WallTime();
    for (const std::string_view typed : {"một", "hai", "ba"}) {
        UI::TypeInto(KUiPlayerBar::GetIfVisible(), "InputEdit", typed);
        UI::TapOn(KUiPlayerBar::GetIfVisible(), "SendBtn");
    }
    std::vector<std::string> heard;
    std::vector<host::Microseconds> heardAt;
    ASSERT_TRUE(StepUntil([&] {
        std::vector<host::Microseconds> at;
        const std::vector<Bytes> got = Got(an, &at);
        for (size_t i = 0; i < got.size(); ++i) {
            if (got[i][0] == s2c_extendchat && got[i][3] == chat_channelchat) {
                heard.emplace_back(AsText(ByteSpan(got[i]).subspan(4 + sizeof(CHAT_CHANNELCHAT_SYNC))));
                heardAt.push_back(at[i]);
            }
        }
        return heard.size() >= 3;
    }));
    // The world channel's interval is 3 s of the game's clock, the wall clock, and the lines are timed on it too: a
    // machine that steps its wall clock would otherwise seem to let them out early. A line may reach the other
    // player late, so each is timed from the typing, which its leaving cannot precede.
    EXPECT_GE(heardAt[1] - typedAt, std::chrono::milliseconds(2900));
    EXPECT_GE(heardAt[2] - typedAt, std::chrono::milliseconds(5800));
    EXPECT_THAT(heard, testing::ElementsAre(Utf8ToTcvn3("một"), "hai", "ba"));
    Shoot("lines-leave");

    // A linked sword names itself, and a tap on its line opens the popup.
    const int nItemsBefore = ItemSet.GetCount();
    Says(an, ChannelLine(m_uWorld, WithSword("xem ", Utf8ToTcvn3(" nhé"))));
    ASSERT_TRUE(StepUntil([] { return Pad().m_ChatRoom.GetOneMessage(-1, true)->starts_with("An:"); }));
    const std::string linked = *Pad().m_ChatRoom.GetOneMessage(-1, true);
    EXPECT_NE(linked.find('<'), std::string::npos) << linked;
    EXPECT_EQ(ItemSet.GetCount(), nItemsBefore + 1) << "the row's own display item";
    host::ListView* pRows = Pad().m_ChatRoom.GetListView();
    ASSERT_TRUE(pRows && pRows->GetItemCount() > 0);
    Tap(*pRows->GetItem(pRows->GetItemCount() - 1));
    ASSERT_TRUE(StepUntil([] { return KUiPostMsgItem::GetIfVisible() != nullptr; }));
    Shoot("linked-item");
    KUiPostMsgItem::CloseWindow();

    // Four hundred of them: the rooms keep their last forty, and each row gives its item back as it goes.
    for (int i = 0; i < 400; ++i)
        Says(an, ChannelLine(m_uWorld, WithSword("#" + std::to_string(i) + " ", "")));
    ASSERT_TRUE(StepUntil([] { return Pad().m_ChatRoom.GetOneMessage(-1, true)->starts_with("An:#399"); }));
    EXPECT_LE(ItemSet.GetCount(), nItemsBefore + Pad().m_ChatRoom.GetCapability());
    KUiMsgCentrePad::Clear();
    EXPECT_EQ(ItemSet.GetCount(), nItemsBefore);
}

TEST_F(ChatRoad, AFriendRequestIsAcceptedFromTheNoticesAndTheFriendsSearchFindsHimNearby)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    m_nStage = 3;
    Bot& an = NewBot(std::string(kBot));
    Join(an);

    // A friend request: the list shows it, its box accepts it, and the answer is the 40 bytes of a yes.
    ASK_ADDFRIEND_CMD ask;
    SetField(ask.dstrole, m_roleName);
    Says(an, RecordBytes(ask));
    // Below the notice of the letters of welcome, the newest on top.
    ASSERT_TRUE(StepUntil([] { return KUiNotify::GetNotifyCount() == 2; }));
    KUiNotify::OpenWindow(true);
    Shoot("friend-request");
    TakeReceived();
    UI::TapRow(KUiNotify::GetIfVisible(), "NotifyList", 0);
    ASSERT_TRUE(StepUntil([] { return g_UiInformation3.IsVisible(); }));
    Shoot("friend-box");
    UI::TapOn(&g_UiInformation3, "FirstBtn");
    ASSERT_TRUE(StepUntil([] { return KUiChatCentre::IsMyFriend(kBot) == 1; }));
    const std::vector<Bytes> answers = AwaitReceived(c2s_extendfriend);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), sizeof(REP_ADDFRIEND_CMD));
    const auto reply = ByteReader(answers[0]).ReadPadded<REP_ADDFRIEND_CMD>();
    EXPECT_EQ(FieldText(reply.dstrole), kBot);
    EXPECT_EQ(reply.answer, 0) << "yes";
    KUiNotify::CloseWindow(false);

    // The friends window's search opens the players around, where the other player stands.
    KUiChatCentre& friends = *KUiChatCentre::OpenWindow(true);
    m_nStage = 9;
    UI::TapOn(&friends, "FindBtn");
    ASSERT_TRUE(StepUntil([] { return KUiSelPlayerNearby::GetIfVisible() != nullptr; }));
    ASSERT_TRUE(StepUntil([&] {
        KUiSelPlayerNearby::GetIfVisible()->UpdateData();
        return !KUiSelPlayerNearby::GetIfVisible()->Players().empty();
    }));
    Shoot("nearby");
    KUiSelPlayerNearby::CloseWindow(false);
    KUiChatCentre::CloseWindow(false);

    // The other player as the scene's target: his action column.
    const int nAn = NpcSet.SearchID(an.pHero->id);
    ASSERT_GT(nAn, 0);
    SetField(m_SelectPlayer.Name, an.name);
    m_SelectPlayer.nIndex = nAn;
    m_SelectPlayer.uId = an.pHero->id;
    ASSERT_TRUE(UiPlayer_Interract::OpenWindow(false));
    EXPECT_TRUE(UiPlayer_Interract::GetIfVisible()->IsActionShown(kActWhisper));
    EXPECT_FALSE(UiPlayer_Interract::GetIfVisible()->IsActionShown(kActBefriend)) << "already a friend";
    Shoot("interaction");
    UiPlayer_Interract::CloseWindow(true);
}

TEST_F(ChatRoad, WhileAFriendsMenuIsOpenTheRowsChangePlacesAndRemoveStillTakesTheFriendWhoseRowWasTapped)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    m_nStage = 5;
    Bot& an = NewBot(std::string(kBot));
    Join(an);
    ASSERT_NO_FATAL_FAILURE(Befriend(an, {}));

    // A second friend. While the menu of the first row is open, that friend goes offline and the rows change places;
    // Remove still removes the friend whose row was tapped.
    Bot& binh = NewBot(Utf8ToTcvn3(kSecondBot));
    Join(binh);
    ASSERT_NO_FATAL_FAILURE(Befriend(binh, "second-request"));
    KUiChatCentre& friends = *KUiChatCentre::OpenWindow(true);
    const auto firstRow = [&] {
        return friends.Rows().empty() ? std::string() : std::string(FieldText(friends.Rows()[0].Name));
    };
    ASSERT_TRUE(StepUntil([&] { return friends.Rows().size() == 2 && firstRow() == kBot; }));
    Shoot("friends");
    UI::TapRow(&friends, "MemberList", 0);
    ASSERT_TRUE(StepUntil([] { return KPopupMenu::GetMenu() != nullptr; }));
    Shoot("friend-menu");
    Leave(an);
    ASSERT_TRUE(StepUntil([&] { return firstRow() == binh.name; })) << "online first";
    TakeReceived();
    KPopupMenu::SelectItem(2, true);
    ASSERT_TRUE(StepUntil([&] { return KUiChatCentre::IsMyFriend(kBot) == 0; }));
    EXPECT_EQ(KUiChatCentre::IsMyFriend(binh.name), 1);
    const std::vector<Bytes> erased = AwaitReceived(c2s_extendfriend);
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_EQ(FieldText(AsText(ByteSpan(erased[0]).subspan(6, 32))), kBot);
    Shoot("friend-removed");
}

TEST_F(ChatRoad, ATeamIsMadeAndLeftTheFacesOpenAndTheFallenHeroStandsAgain)
{
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    m_nStage = 11;

    // A team is made in the team window, and left.
    KUiTeamManage& team = *KUiTeamManage::OpenWindow();
    UI::TapOn(&team, "CloseTeam");
    ASSERT_TRUE(StepUntil([&] { return team.Info().bTeamLeader && team.Members().size() == 1; }));
    EXPECT_EQ(FieldText(team.Members()[0].Name), m_roleName);
    Shoot("team");
    UI::TapOn(&team, "Dismiss");
    ASSERT_TRUE(StepUntil([&] { return team.Info().cNumMember == 0; }));
    EXPECT_EQ(AwaitReceived(c2s_teamapplyleave).size(), 1u);
    KUiTeamManage::CloseWindow();

    // The face picker over the chat centre.
    ASSERT_TRUE(KUiFaceSelector::OpenWindow(&Pad(), 0));
    Shoot("faces");
    KUiFaceSelector::CloseWindow(false);

    // The hero falls: the revive box asks, its button sends 125, and 146 stands him up and takes the box away.
    m_servers.login.game.Link().Locked([&] { m_servers.world.Wound(m_roleName, 10000); });
    ASSERT_TRUE(StepUntil([] { return g_UiInformation.IsVisible(); }));
    Shoot("fallen");
    TakeReceived();
    UI::TapOn(&g_UiInformation, "FirstBtn");
    EXPECT_EQ(AwaitReceived(c2s_playerrevive).size(), 1u);
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation.IsVisible(); }));
    Shoot("stands-again");

    // Stood up by the server while the box still asks: the box goes without an answer.
    m_servers.login.game.Link().Locked([&] { m_servers.world.Wound(m_roleName, 10000); });
    ASSERT_TRUE(StepUntil([] { return g_UiInformation.IsVisible(); }));
    m_servers.login.game.Link().Locked([&] {
        testbed::Hero* pHero = const_cast<testbed::Hero*>(m_servers.world.FindHero(m_roleName));
        m_servers.world.Receive(*pHero, RecordBytes(NPC_REVIVE_COMMAND{}));
    });
    ASSERT_TRUE(StepUntil([] { return !g_UiInformation.IsVisible(); }));
}

} // namespace
