// Two real clients in the game at once, each logged in through the loopback gateway with an account of its own: this
// process's, and a second one in a process of its own, which the test tells what its player does. They chat, become
// friends and team up, trade, write, sell and buy, and one joins the other's guild; each road starts with two new
// accounts. Each stage checks what the game server received and leaves pictures of both screens in the screenshots
// folder.
#include "base/file/KFilePath.h"
#include "base/text/CodePage.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/item/KItemSet.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/npc/NpcDefs.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameEnums.h"
#include "net/protocol/ChatRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/ShellRecords.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TradeRecords.h"
#include "net/protocol/WindowRequests.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/TestData.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/app/PeerClient.h"
#include "tests/support/app/PlayerTouches.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/guild/KUiTongManager.h"
#include "ui/hud/KUiPlayerBar.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/mail/KUiMailBox.h"
#include "ui/shell/UiShell.h"
#include "ui/social/KUiChatCentre.h"
#include "ui/social/KUiMsgCentrePad.h"
#include "ui/social/KUiNotify.h"
#include "ui/social/KUiTeamManage.h"
#include "ui/social/PlayerActions.h"
#include "ui/trade/KUiTrade.h"
#include "widgets/list/KPopupMenu.h"

#include <gmock/gmock.h>

#include <array>
#include <map>

namespace {

using UI = FrontEndFixture;
using testbed::SamplePost;

constexpr std::string_view kRole = "Thanh Vân";
constexpr std::string_view kPeerRole = "Hoa Đào";

class TwoPlayers : public ClientFixture {
protected:
    TwoPlayers() : ClientFixture(1280, 720)
    {
        m_servers.login.game.Link().SetInterceptor([this](testbed::Session& session, ByteSpan message) {
            m_received.push_back({&session, Bytes(message.begin(), message.end())});
            return false;
        });
    }
    ~TwoPlayers() override { m_servers.login.game.Link().SetInterceptor({}); }

    struct Received {
        const testbed::Session* pFrom;
        Bytes bytes;
    };

    /// Both in the world, each player logging in and making his role while the other does.
    /// Both players into the village, at once; with `bThisLeads` the server hands this one the lead of the sample's
    /// guild, which play never gives a player, for the roads that need a leader who plays.
    void EnterBoth(bool bThisLeads = false, std::string_view role = kRole, std::string_view peerRole = kPeerRole)
    {
        m_peer.emplace(m_servers.update.BaseUrl());
        ASSERT_TRUE(m_peer->Send({"enter", "mist", "white-sky", std::string(peerRole)}));
        ASSERT_TRUE(LaunchAndUpdate());
        ASSERT_TRUE(EnterAsNewRole("cloud", "blue-sky", role));
        m_roleName = m_servers.login.accounts.Roles("cloud").at(0).Name;
        ASSERT_TRUE(Awaited("enter"));
        m_peerName = m_servers.login.accounts.Roles("mist").at(0).Name;
        m_pMine = OnServer([this] { return m_servers.world.SessionOf(m_roleName); });
        ASSERT_NE(m_pMine, nullptr);
        ASSERT_TRUE(StepUntil([this] { return NpcSet.SearchName(m_peerName) > 0; })) << "the peer is not shown here";
        EXPECT_EQ(LocalPlayer().m_cTong.m_nFlag, 0) << "a new role starts outside the guild";
        if (bThisLeads) {
            OnServer([this] { m_servers.world.Guild().HandLead(*m_servers.world.FindHero(m_roleName)); });
            ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_cTong.m_nFigure == enumTONG_FIGURE_MASTER; }));
        }
        // Takings from the forest, shortened on the server. The village is a place of peace: a mail's things are not
        // taken in a fight, and there is none.
        OnServer([this] {
            for (const std::string& name : {m_roleName, m_peerName}) {
                testbed::Hero& hero = *m_servers.world.FindHero(name);
                hero.money = 5000;
                hero.SendPurse();
            }
        });
        ASSERT_TRUE(StepUntil([] { return LocalPlayer().m_ItemList.GetEquipmentMoney() == 5000; }));
        EXPECT_FALSE(LocalPlayer().Body().m_FightMode);
    }
    testbed::Hero ServerHero(const std::string& name)
    {
        return OnServer([&] { return *m_servers.world.FindHero(name); });
    }

    /// What the game server received since the last call, from this client (`bMine`) or from the peer, of that id.
    std::vector<Bytes> Take(bool bMine, uint8_t id)
    {
        return OnServer([&] {
            std::vector<Bytes> taken;
            std::erase_if(m_received, [&](Received& each) {
                if ((each.pFrom == m_pMine) != bMine || each.bytes.empty() || each.bytes[0] != id)
                    return false;
                taken.push_back(std::move(each.bytes));
                return true;
            });
            return taken;
        });
    }
    std::vector<Bytes> AwaitFrom(bool bMine, uint8_t id)
    {
        std::vector<Bytes> taken;
        EXPECT_TRUE(StepUntil([&] {
            for (Bytes& message : Take(bMine, id))
                taken.push_back(std::move(message));
            return !taken.empty();
        })) << "nothing of id "
            << int{id};
        return taken;
    }

    ::testing::AssertionResult Peer(const std::vector<std::string>& command)
    {
        if (!m_peer->Send(command))
            return ::testing::AssertionFailure() << command[0] << ": the peer is gone";
        return Awaited(command[0]);
    }
    /// The answer to the oldest command sent and not yet awaited, which `name` names in a failure.
    ::testing::AssertionResult Awaited(std::string_view name)
    {
        const PeerClient::Answer answer = m_peer->Await();
        m_peerSaid = answer.text;
        if (answer.bOk)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << ": " << answer.text;
    }

    /// This screen and the peer's, named by the stage: each lets its windows settle at the same time.
    void Shoot(std::string_view stage)
    {
        ++m_nStage;
        const bool bSent = m_peer->Send({"shoot", fmt::format("pair-{:02}-peer-{}", m_nStage, stage)});
        Pause(1200);
        SaveScreenshot(fmt::format("pair-{:02}-{}", m_nStage, stage));
        EXPECT_TRUE(bSent && Awaited("shoot"));
    }

    /// On the server: the peer at the level from which the village's master lets him leave his school, as he is told.
    testbed::Hero& RaisePeerToSchoolLeaving()
    {
        testbed::Hero& peer = *m_servers.world.FindHero(m_peerName);
        peer.level = testbed::kSchoolLeavingLevel;
        peer.send(testbed::Message(PLAYER_LEVEL_UP_SYNC{.m_btLevel = static_cast<uint8_t>(peer.level),
                                                        .m_nAttributePoint = peer.attributePoints,
                                                        .m_nSkillPoint = peer.skillPoints,
                                                        .m_nNextExp = testbed::Hero::kExpPerLevel * peer.level}));
        return peer;
    }
    static uint32_t GuildId() { return g_FileName2Id(testbed::kGuildName); }
    /// The peer is shown here as a plain member of the guild, over his head.
    bool PeerShownAsMember() const
    {
        const int nPeer = NpcSet.SearchName(m_peerName);
        return nPeer > 0 && Npc[nPeer].m_btTFigure == enumTONG_FIGURE_MEMBER && Npc[nPeer].m_nTongFlag == GuildId();
    }

    /// The chat lines that this client shows, without their control codes.
    static std::vector<std::string> ChatLines()
    {
        std::vector<std::string> lines;
        const KUiMsgCentrePad* pPad = KUiMsgCentrePad::GetSelf();
        for (int i = 0; pPad && i < pPad->m_ChatRoom.GetMsgCount(); ++i)
            lines.push_back(pPad->m_ChatRoom.GetOneMessage(i, true).value_or(""));
        return lines;
    }

    std::vector<Received> m_received; ///< Guarded by the game server's lock.
    const testbed::Session* m_pMine = nullptr;
    std::optional<PeerClient> m_peer;
    std::string m_peerSaid;
    std::string m_roleName;
    std::string m_peerName;
    int m_nStage = 0;
};

TEST_F(TwoPlayers, ChatOnTwoChannelsWithAFaceAndAnItemLink)
{
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    Shoot("both-in");

    // The peer greets on the world channel with a face: the server takes it from the peer and gives it here.
    ASSERT_TRUE(Peer({"say", "Thế giới", ":) chào bạn"}));
    const std::vector<Bytes> lines = AwaitFrom(false, c2s_extendchat);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][3], chat_channelchat);
    EXPECT_NE(AsText(lines[0]).find(Utf8ToTcvn3("chào bạn")), std::string_view::npos);
    ASSERT_TRUE(StepUntil([&] {
        return std::ranges::any_of(ChatLines(), [](const std::string& line) {
            return line.find(Utf8ToTcvn3("chào bạn")) != std::string::npos;
        });
    }));
    const KUiMsgCentrePad& pad = *KUiMsgCentrePad::GetSelf();
    EXPECT_NE(pad.m_ChatRoom.GetOneMessage(-1)->find(std::string("\x06\x00\x00", 3)), std::string::npos)
        << "the face as a picture";

    // This player answers on the nearby channel with a link to the first thing in his bag, which the peer sees by
    // its name.
    const Done linked = Touches::LinkItem();
    ASSERT_TRUE(linked.bOk) << linked.text;
    ASSERT_TRUE(linked.text.starts_with("<")) << "[" << linked.text << "]";
    const Done said = Touches::Say("Lân cận", " xem này");
    ASSERT_TRUE(said.bOk) << said.text;
    const std::vector<Bytes> answers = AwaitFrom(true, c2s_extendchat);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(AsText(answers[0]).find("\x0F\x27"), std::string_view::npos) << "the link's mark";
    ASSERT_TRUE(Peer({"heard", "xem này"}));
    EXPECT_NE(m_peerSaid.find(linked.text), std::string::npos) << m_peerSaid;
    Shoot("chat");
}

TEST_F(TwoPlayers, FriendsFromTheMenuOfTheOthersPlateThenATeamThatHeJoins)
{
    m_nStage = 2;
    ASSERT_NO_FATAL_FAILURE(EnterBoth());

    // This player asks the peer to be friends from the menu of the peer's plate; the peer takes it from his notices.
    ASSERT_TRUE(ActOnPlayer(m_peerName, kActBefriend));
    const std::vector<Bytes> asks = AwaitFrom(true, c2s_extendfriend);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(FieldText(ByteReader(asks[0]).ReadPadded<ASK_ADDFRIEND_CMD>().dstrole), m_peerName);
    ASSERT_TRUE(Peer({"accept"}));
    const std::vector<Bytes> replies = AwaitFrom(false, c2s_extendfriend);
    ASSERT_EQ(replies.size(), 1u);
    const auto reply = ByteReader(replies[0]).ReadPadded<REP_ADDFRIEND_CMD>();
    EXPECT_EQ(FieldText(reply.dstrole), m_roleName);
    EXPECT_EQ(int{reply.answer}, 0) << "yes";
    ASSERT_TRUE(StepUntil([this] { return KUiChatCentre::IsMyFriend(m_peerName) == 1; }));
    EXPECT_TRUE(OnServer([this] { return m_servers.world.Chat().AreFriends(m_roleName, m_peerName); }));
    // Both read it.
    const std::string befriended = "Đã kết bạn với ";
    EXPECT_TRUE(Touches::Heard(befriended + Tcvn3ToUtf8(m_peerName) + ".").bOk);
    EXPECT_TRUE(Peer({"heard", befriended + Tcvn3ToUtf8(m_roleName) + "."})) << m_peerSaid;
    Tap(*HudButton("Tool_Player_Friend"));
    ASSERT_TRUE(StepUntil([] { return KUiChatCentre::GetIfVisible() != nullptr; }));
    Shoot("friends");
    Tap(*HudButton("Tool_Player_Friend"));

    // This player makes a team in the team window and invites the peer from his plate; the peer accepts.
    Tap(*HudButton("Tool_Player_Team"));
    ASSERT_TRUE(StepUntil([] { return KUiTeamManage::GetIfVisible() != nullptr; }));
    KUiTeamManage& team = *KUiTeamManage::GetSelf();
    UI::TapOn(&team, "CloseTeam");
    ASSERT_TRUE(StepUntil([&] { return team.Info().bTeamLeader && team.Members().size() == 1; }));
    EXPECT_EQ(AwaitFrom(true, c2s_teamapplycreate).size(), 1u);
    // It lies over the world: put away, so that the peer can be tapped.
    Tap(*HudButton("Tool_Player_Team"));
    ASSERT_EQ(KUiTeamManage::GetIfVisible(), nullptr);
    ASSERT_TRUE(ActOnPlayer(m_peerName, kActInviteTeam));
    const uint32_t myId = ServerHero(m_roleName).id;
    const uint32_t peerId = ServerHero(m_peerName).id;
    EXPECT_THAT(AwaitFrom(true, c2s_teaminviteadd), testing::ElementsAre(Join(Bytes{c2s_teaminviteadd}, Le32(peerId))));
    ASSERT_TRUE(Peer({"accept"}));
    EXPECT_THAT(AwaitFrom(false, c2s_teamreplyinvite),
                testing::ElementsAre(Join(Bytes{c2s_teamreplyinvite, 1}, Le32(myId))));
    EXPECT_THAT(OnServer([&] { return m_servers.world.Teams().TeamOf(peerId); }), testing::ElementsAre(myId, peerId));
    Tap(*HudButton("Tool_Player_Team"));
    const auto shown = [] { return KUiTeamManage::GetIfVisible() ? KUiTeamManage::GetSelf()->Members().size() : 0u; };
    ASSERT_TRUE(StepUntil([&] { return shown() == 2; }));
    EXPECT_EQ(FieldText(KUiTeamManage::GetSelf()->Members()[1].Name), m_peerName);
    Shoot("team");

    // Both go to the forest, where this player fells a boar: his mate there has a share of it, and is told.
    Tap(*HudButton("Tool_Player_Team"));
    ASSERT_TRUE(StepUntil([] { return KUiTeamManage::GetIfVisible() == nullptr; }));
    ASSERT_TRUE(Peer({"talk", "Trưởng Làng", "Đến Rừng Trúc"}));
    ASSERT_TRUE(StepUntil([&] { return ServerHero(m_peerName).mapId == testbed::kForest.id; }));
    ASSERT_NO_FATAL_FAILURE(
        TalkAndAnswer(OnServer([&] { return m_servers.world.ElderOf(testbed::kVillage.id); }), "Đến Rừng Trúc"));
    ASSERT_TRUE(StepUntil([&] { return ServerHero(m_roleName).mapId == testbed::kForest.id; }));
    // The fight is another road's; here the boar falls at a blow, shortened on the server.
    const uint32_t boar = OnServer([&] {
        m_servers.world.Weaken(testbed::kForest.id, testbed::kBoar, 1);
        const auto& all = m_servers.world.Creatures();
        return std::ranges::find(all, testbed::kBoar, &testbed::Creature::setting)->id;
    });
    ASSERT_TRUE(StepUntil([&] { return ClientSpot(boar).has_value(); }));
    Tap(TouchOn(*ClientSpot(boar)));
    ASSERT_TRUE(StepUntil([&] {
        return OnServer([&] {
            const auto& all = m_servers.world.Creatures();
            return std::ranges::find(all, boar, &testbed::Creature::id)->life == 0;
        });
    }));
    ASSERT_TRUE(StepUntil([&] { return ServerHero(m_peerName).exp == 15; }));
    EXPECT_EQ(ServerHero(m_roleName).exp, 30);
    Shoot("team-kill");

    // The peer goes home to the village, which another game server serves: to this player his friend and mate
    // neither left nor came, and he is still in the team.
    ASSERT_TRUE(Peer({"talk", "Trưởng Làng", "Về Làng Tre"}));
    ASSERT_TRUE(StepUntil([&] { return ServerHero(m_peerName).mapId == testbed::kVillage.id; }));
    ASSERT_TRUE(StepUntil([&] { return OnServer([&] { return m_servers.world.SessionOf(m_peerName) != nullptr; }); }));
    Pause(3000);
    const KWndMessageListBox& sys = KUiMsgCentrePad::GetSelf()->m_Sys;
    for (int i = 0; i < sys.GetMsgCount(); ++i) {
        const std::string line = sys.GetOneMessage(i, true).value_or("");
        EXPECT_EQ(line.find(Utf8ToTcvn3("rời mạng rồi")), std::string::npos) << Tcvn3ToUtf8(line);
        EXPECT_EQ(line.find(Utf8ToTcvn3("lên mạng rồi")), std::string::npos) << Tcvn3ToUtf8(line);
    }
    EXPECT_THAT(OnServer([&] { return m_servers.world.Teams().TeamOf(peerId); }), testing::ElementsAre(myId, peerId));
    EXPECT_TRUE(KUiChatCentre::IsMyFriend(m_peerName));
    Shoot("friend-home");
}

TEST_F(TwoPlayers, AFriendIsStillAFriendWhenThePlayerComesBack)
{
    m_nStage = 5;
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    ASSERT_TRUE(ActOnPlayer(m_peerName, kActBefriend));
    ASSERT_TRUE(Peer({"accept"}));
    ASSERT_TRUE(StepUntil([this] { return KUiChatCentre::IsMyFriend(m_peerName) == 1; }));

    // The server keeps the friends and tells them at the next entry, which the friends window and the menu of the
    // friend's plate show.
    ASSERT_TRUE(ExitToServerList());
    ASSERT_TRUE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
    ASSERT_TRUE(StepUntil([this] { return NpcSet.SearchName(m_peerName) > 0; }));
    EXPECT_TRUE(StepUntil([this] { return KUiChatCentre::IsMyFriend(m_peerName) == 1; })) << "the friend is forgotten";
    Tap(*HudButton("Tool_Player_Friend"));
    ASSERT_TRUE(StepUntil([] { return KUiChatCentre::GetIfVisible() != nullptr; }));
    Shoot("friend-again");
    Tap(*HudButton("Tool_Player_Friend"));
}

TEST_F(TwoPlayers, TradeThenBuyFromTheOthersStall)
{
    m_nStage = 10;
    ASSERT_NO_FATAL_FAILURE(EnterBoth());

    // The peer opens himself to trades with the header's button; this player offers one from the peer's plate, and
    // the peer accepts it from his notices.
    ASSERT_TRUE(Peer({"hud", "Exchange"}));
    ASSERT_EQ(AwaitFrom(false, c2s_tradeapplystateopen).size(), 1u);
    ASSERT_TRUE(StepUntil([this] {
        const int nPeer = NpcSet.SearchName(m_peerName);
        return nPeer > 0 && Npc[nPeer].GetMenuState() == PLAYER_MENU_STATE_TRADEOPEN;
    })) << "the peer is not shown open to trades";
    ASSERT_TRUE(ActOnPlayer(m_peerName, kActTrade));
    const uint32_t peerId = ServerHero(m_peerName).id;
    EXPECT_THAT(AwaitFrom(true, c2s_tradeapplystart),
                testing::ElementsAre(Join(Bytes{c2s_tradeapplystart}, Le32(peerId))));
    ASSERT_TRUE(Peer({"accept"}));
    EXPECT_EQ(AwaitFrom(false, c2s_tradereplystart).size(), 1u);
    ASSERT_TRUE(StepUntil([] { return KUiTrade::GetIfVisible() != nullptr; }));

    // Each offers money and locks; both confirm, and the money changes hands.
    ASSERT_TRUE(Touches::TradeLock("300").bOk);
    ASSERT_TRUE(Peer({"trade-lock", "100"}));
    ASSERT_TRUE(StepUntil([] { return KUiTrade::GetSelf()->m_nDesMoney == 100; }));
    Shoot("trade");
    ASSERT_TRUE(Touches::TradeConfirm().bOk);
    ASSERT_TRUE(Peer({"trade-confirm"}));
    ASSERT_TRUE(StepUntil([] { return KUiTrade::GetSelf() == nullptr; }));
    EXPECT_THAT(Take(true, c2s_tradedecision),
                testing::ElementsAre(Join(Bytes{c2s_tradedecision, TRADE_LOCK}, Le32(300)),
                                     Join(Bytes{c2s_tradedecision, TRADE_CONFIRM}, Le32(0))));
    EXPECT_THAT(Take(false, c2s_tradedecision),
                testing::ElementsAre(Join(Bytes{c2s_tradedecision, TRADE_LOCK}, Le32(100)),
                                     Join(Bytes{c2s_tradedecision, TRADE_CONFIRM}, Le32(0))));
    EXPECT_EQ(ServerHero(m_roleName).money, 5000 - 300 + 100);
    EXPECT_EQ(ServerHero(m_peerName).money, 5000 - 100 + 300);
    // The peer puts away the notices, which the trade covered.
    ASSERT_TRUE(Peer({"close-notices"}));
    Shoot("traded");

    // This player prices a ring of his bag and opens a stall; the peer taps him and buys it.
    const Done stall = Touches::StartStall("Nhẫn", "150", "Rẻ đây");
    ASSERT_TRUE(stall.bOk) << stall.text;
    ASSERT_EQ(AwaitFrom(true, c2s_starsale).size(), 1u);
    const std::vector<Bytes> priced = Take(true, c2s_setitempriced);
    ASSERT_EQ(priced.size(), 1u);
    EXPECT_EQ(Bytes(priced[0].begin() + 5, priced[0].end()), Le32(150));
    Shoot("stall");
    // The peer sees him seated under his sign.
    ASSERT_TRUE(Peer({"look-at", Tcvn3ToUtf8(m_roleName)}));
    EXPECT_EQ(m_peerSaid, "seated | Rẻ đây");
    const bool bBought = Peer({"buy-stall", Tcvn3ToUtf8(m_roleName)});
    ASSERT_TRUE(bBought) << m_peerSaid;
    EXPECT_EQ(Take(false, c2s_dialognpc).size(), 1u) << "the visit";
    const std::vector<Bytes> bought = AwaitFrom(false, c2s_clickshop);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(ServerHero(m_roleName).money, 4800 + 150);
    EXPECT_EQ(ServerHero(m_peerName).money, 5200 - 150);
    // Each reads it: this player the sale, which his client tells, the peer what he paid, which the server does.
    EXPECT_TRUE(Touches::Heard("đã mua những thứ bạn bày ra").bOk);
    EXPECT_TRUE(Peer({"heard", "Đã mua giá 150 lượng,"})) << m_peerSaid;
    Shoot("bought");
    // Sold out, the stall closes: he stands, and the sign is down.
    ASSERT_TRUE(Peer({"look-at", Tcvn3ToUtf8(m_roleName)}));
    EXPECT_EQ(m_peerSaid, "standing | ");
}

TEST_F(TwoPlayers, ALetterWithThingsInItIsTakenOutByTheOther)
{
    m_nStage = 20;
    ASSERT_NO_FATAL_FAILURE(EnterBoth());

    // This player writes to the peer from the menu of the peer's plate, with the armour of his bag, two cells by two,
    // and his potions, each seen in the letter; the peer opens it and takes both, whole.
    using Tally = std::map<std::array<int, 4>, int>;
    const auto tally = [](const Tally& start, const std::vector<testbed::Possession>& things, int nSign) {
        Tally counts = start;
        for (const testbed::Possession& thing : things) {
            if (thing.place == pos_equiproom || thing.place == pos_mail) {
                const testbed::SampleItem& type = thing.type;
                counts[{type.genre, type.detail, type.particular, type.level}] += nSign * thing.count;
            }
        }
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    };
    const Tally myBag = tally({}, ServerHero(m_roleName).things, 1);
    const Tally peerBag = tally({}, ServerHero(m_peerName).things, -1);
    const Done sent = Touches::SendMail(m_peerName, "Quà tặng", "Gửi bạn.", {"Áo", "Thuốc"});
    ASSERT_TRUE(sent.bOk) << sent.text;
    const std::vector<Bytes> composed = AwaitFrom(true, c2s_mailcompose);
    ASSERT_EQ(composed.size(), 1u);
    const auto letter = ByteReader(composed[0]).ReadPadded<MAIL_UI_COMPOSE_C2S>();
    EXPECT_EQ(FieldText(letter.szTo), m_peerName);
    EXPECT_EQ(FieldText(letter.szSubject), Utf8ToTcvn3("Quà tặng"));
    const auto box = OnServer([this] { return m_servers.world.Post().BoxOf(m_peerName); });
    ASSERT_FALSE(box.empty());
    const Tally carried = tally({}, box.back().things, 1);
    EXPECT_EQ(carried.size(), 2u);
    Shoot("letter-sent");
    // What left the bag is what the letter carries, and the peer gains just that.
    EXPECT_EQ(tally(myBag, ServerHero(m_roleName).things, -1), carried);
    ASSERT_TRUE(Peer({"take-mail", "Quà tặng"}));
    const std::vector<Bytes> actions = Take(false, c2s_send3dword);
    const auto id = static_cast<uint64_t>(box.back().id);
    EXPECT_THAT(actions, testing::Contains(Join(Bytes{c2s_send3dword, 20}, Le32(mail_ui_act_take),
                                                Le32(static_cast<uint32_t>(id)), Le32(static_cast<uint32_t>(id >> 32)),
                                                Bytes(20, 0))))
        << "the peer's take of that letter";
    EXPECT_EQ(tally(peerBag, ServerHero(m_peerName).things, 1), carried);
    Shoot("letter-taken");
    // Its button puts the mailbox away.
    Tap(*HudButton("Tool_Player_Mail"));
    EXPECT_EQ(KUiMailBox::GetIfVisible(), nullptr);
}

TEST_F(TwoPlayers, LettersToNamesTypedInTheToBoxArriveAndOneToNobodyIsToldInTheChat)
{
    m_nStage = 25;
    // A name with a blank, typed in the create window, which keeps the blank as the game's hard space, and one of
    // plain letters. The To box sends what was typed.
    constexpr std::string_view kMinh = "Minh Thư";
    ASSERT_NO_FATAL_FAILURE(EnterBoth(false, kMinh, "TuanKiet"));
    ASSERT_EQ(m_roleName, Utf8ToTcvn3("Minh") + "\xD9" + Utf8ToTcvn3("Thư"));
    // The letters of welcome wait unread: the mail button blinks.
    EXPECT_TRUE(StepUntil([] { return KUiMailBox::GetNewMailCount() >= 1; }));
    Shoot("letters-wait");
    const auto lastLetter = [this](const std::string& name) {
        const auto box = OnServer([&] { return m_servers.world.Post().BoxOf(name); });
        return box.empty() ? SamplePost::Letter{} : box.back();
    };

    // From the name with the blank to the plain one.
    const Done sent = Touches::WriteMail("TuanKiet", "Gửi Tuấn", "Chào bạn.");
    ASSERT_TRUE(sent.bOk) << sent.text;
    EXPECT_EQ(sent.text, "Thư đã được gửi.");
    EXPECT_EQ(lastLetter("TuanKiet").subject, Utf8ToTcvn3("Gửi Tuấn"));
    EXPECT_EQ(lastLetter("TuanKiet").from, m_roleName);

    // Back, with the blank typed as a blank.
    ASSERT_TRUE(Peer({"write-mail", std::string(kMinh), "Trả lời", "Đã nhận."}));
    const std::vector<Bytes> composed = Take(false, c2s_mailcompose);
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(FieldText(ByteReader(composed[0]).ReadPadded<MAIL_UI_COMPOSE_C2S>().szTo), Utf8ToTcvn3(kMinh))
        << "a plain blank on the wire";
    EXPECT_EQ(lastLetter(m_roleName).subject, Utf8ToTcvn3("Trả lời"));
    Shoot("typed-letters-sent");

    // To a name that nobody bears: the form stays, and the chat says why.
    EXPECT_FALSE(Touches::WriteMail("Không Ai", "Thư lạc", "Có ai không?").bOk);
    EXPECT_TRUE(KUiMailBox::GetSelf()->IsComposing());
    const std::string told = Utf8ToTcvn3("Không có nhân vật nào tên là Không Ai.");
    EXPECT_TRUE(StepUntil([&] {
        const KWndMessageListBox& sys = KUiMsgCentrePad::GetSelf()->m_Sys;
        for (int i = 0; i < sys.GetMsgCount(); ++i)
            if (sys.GetOneMessage(i, true) == told)
                return true;
        return false;
    })) << "the system line";
    Shoot("letter-to-nobody");
    // Above the tabs of the chat, once the mailbox is put away.
    Tap(*HudButton("Tool_Player_Mail"));
    Shoot("nobody-told");
}

TEST_F(TwoPlayers, AMarketListingThatTheOtherFindsAndBuys)
{
    m_nStage = 22;
    ASSERT_NO_FATAL_FAILURE(EnterBoth());

    // This player puts his potions on the open market, which the statue offers; the peer finds them there and buys.
    const auto marketRequests = [this](bool bMine) {
        std::vector<MKT_UI_C2S> requests;
        for (const Bytes& message : Take(bMine, c2s_marketcmd))
            requests.push_back(ByteReader(message).ReadPadded<MKT_UI_C2S>());
        return requests;
    };
    const Done talked = Touches::TalkTo("Tượng Đá", "Chợ Trời");
    ASSERT_TRUE(talked.bOk) << talked.text;
    const Done listed = Touches::ListOnMarket("Thuốc", "3");
    ASSERT_TRUE(listed.bOk) << listed.text;
    EXPECT_EQ(listed.text, "Đã đăng bán vật phẩm lên Chợ Trời.");
    const auto lists = marketRequests(true);
    const auto listing = std::ranges::find(lists, uint8_t{mkt_ui_act_list}, &MKT_UI_C2S::byAct);
    ASSERT_NE(listing, lists.end());
    EXPECT_EQ(uint32_t{listing->dwPrice}, 3u);
    Shoot("listed");
    ASSERT_TRUE(Peer({"talk", "Tượng Đá", "Chợ Trời"}));
    // Potions are on the market's fourth tab.
    ASSERT_TRUE(Peer({"buy-listing", Tcvn3ToUtf8(m_roleName), "Tab3"}));
    EXPECT_EQ(m_peerSaid, "Mua thành công! Vật phẩm đã được gửi vào thư.");
    const auto buys = marketRequests(false);
    const auto buy = std::ranges::find(buys, uint8_t{mkt_ui_act_buy}, &MKT_UI_C2S::byAct);
    ASSERT_NE(buy, buys.end());
    EXPECT_EQ(uint32_t{buy->dwPrice}, 30000u) << "3 vạn";
    Shoot("bought-listing");
}

TEST_F(TwoPlayers, AGuildApplicationThroughTheMastersPlateIsAcceptedFromHisNotices)
{
    m_nStage = 30;
    ASSERT_NO_FATAL_FAILURE(EnterBoth(true));
    const uint32_t myId = ServerHero(m_roleName).id;
    const uint32_t peerId = ServerHero(m_peerName).id;
    // This player was handed the lead of the sample's guild; the peer is in none. One who joins a guild must
    // have left his school, which the village's master lets him do at level 5: his level is shortened on the server,
    // and he asks the master.
    ASSERT_EQ(LocalPlayer().m_cTong.m_nFigure, enumTONG_FIGURE_MASTER);
    OnServer([this] { RaisePeerToSchoolLeaving(); });
    ASSERT_TRUE(Peer({"talk", "Võ Sư", "Xin được xuất sư"}));
    ASSERT_TRUE(Peer({"shoot", "two_players_school_leaving"}));
    ASSERT_TRUE(Peer({"answer", "Đa tạ sư phụ"}));
    EXPECT_EQ(ServerHero(m_peerName).camp, testbed::kFreeCamp);
    Take(false, c2s_extendtong);
    Take(true, c2s_extendtong);

    // The peer asks to join through the menu of this player's plate, which offers it since he leads the guild.
    ASSERT_TRUE(Peer({"act", Tcvn3ToUtf8(m_roleName), std::to_string(kActJoinGuild)}));
    EXPECT_THAT(AwaitFrom(false, c2s_extendtong),
                testing::ElementsAre(Join(Bytes{c2s_extendtong, 7, 0, 3}, Le32(myId))));
    // This player finds it among his notices, and accepts it.
    ASSERT_TRUE(StepUntil([] { return HudButton("Notify") != nullptr; }));
    Tap(*HudButton("Notify"));
    ASSERT_TRUE(StepUntil([] { return KUiNotify::GetIfVisible() != nullptr; }));
    Shoot("application");
    ASSERT_TRUE(AcceptNotice());
    EXPECT_THAT(AwaitFrom(true, c2s_extendtong),
                testing::ElementsAre(
                    Join(Bytes{c2s_extendtong, 12, 0, 4}, Le32(peerId), Le32(g_FileName2Id(m_peerName)), Bytes{1})));
    const auto members = OnServer([this] { return m_servers.world.Guild().Members(); });
    ASSERT_GT(members.size(), 1u);
    EXPECT_EQ(FieldText(members[1].szName), m_peerName);
    EXPECT_EQ(int{members[1].MemberClass}, enumTONG_FIGURE_MEMBER);
    EXPECT_EQ(uint32_t{members[1].dwParam}, 0u) << "no rights";
    // Both see him as a plain member of the guild over his head.
    ASSERT_TRUE(StepUntil([this] { return PeerShownAsMember(); }));
    // His tap on this player's plate took him there: he steps aside to be seen.
    ASSERT_TRUE(Peer({"walk"}));
    Shoot("joined");
}

TEST_F(TwoPlayers, BothGuildManagersShowTheNewMemberOnTheirPages)
{
    m_nStage = 40;
    ASSERT_NO_FATAL_FAILURE(EnterBoth(true));
    const uint32_t guildId = GuildId();
    // The peer joins as the road above plays it: at the school's leaving level, which the server shortens, he leaves
    // it by the village's master; then his application through this player, who was handed the guild, and its
    // acceptance reach the server as the two clients send them.
    ASSERT_EQ(LocalPlayer().m_cTong.m_nFigure, enumTONG_FIGURE_MASTER);
    OnServer([this] { RaisePeerToSchoolLeaving(); });
    ASSERT_TRUE(Peer({"talk", "Võ Sư", "Xin được xuất sư"}));
    ASSERT_TRUE(Peer({"answer", "Đa tạ sư phụ"}));
    ASSERT_EQ(ServerHero(m_peerName).camp, testbed::kFreeCamp);
    OnServer([this] {
        testbed::Hero& peer = *m_servers.world.FindHero(m_peerName);
        testbed::Hero& master = *m_servers.world.FindHero(m_roleName);
        m_servers.world.Receive(peer, Join(Bytes{c2s_extendtong, 7, 0, 3}, Le32(master.id)));
        m_servers.world.Receive(
            master, Join(Bytes{c2s_extendtong, 12, 0, 4}, Le32(peer.id), Le32(g_FileName2Id(peer.name)), Bytes{1}));
    });
    ASSERT_TRUE(StepUntil([this] { return PeerShownAsMember(); }));
    Take(false, c2s_extendtong);
    Take(true, c2s_extendtong);

    // The peer opens the guild manager from his tools bar: its information page lists those above him, the master
    // first, now a player.
    const auto shows = [this](std::string_view name, std::string_view figure) {
        const std::string row = Tcvn3ToUtf8(std::string(name));
        const size_t at = m_peerSaid.find(row);
        return at != std::string::npos && m_peerSaid.find(figure, at) < m_peerSaid.find(" | ", at);
    };
    ASSERT_TRUE(Peer({"guild-page", "BtnBaseInfo"}));
    EXPECT_TRUE(m_peerSaid.starts_with("1   " + Tcvn3ToUtf8(m_roleName))) << m_peerSaid;
    EXPECT_TRUE(shows(m_roleName, "Bang chủ")) << m_peerSaid;
    // A row of the members page: the peer, the first of the plain members, behind every one above him.
    const auto firstPlain = [this](const std::string& page) {
        const size_t at = page.find(Tcvn3ToUtf8(m_peerName));
        return at != std::string::npos && page.find("Môn đệ") > at && page.find("Môn đệ", at) < page.find(" | ", at);
    };
    const auto requests = [this](bool bMine) {
        std::vector<std::pair<int, uint32_t>> asked;
        for (const Bytes& message : Take(bMine, c2s_extendtong)) {
            const auto info = ByteReader(message).ReadPadded<TONG_APPLY_INFO_COMMAND>();
            if (info.Head.m_btMsgId == 2)
                asked.emplace_back(info.m_btInfoID, uint32_t{info.m_nParam1});
        }
        return asked;
    };
    EXPECT_THAT(requests(false), testing::Contains(std::pair{0, guildId})) << "the head of his guild";
    Shoot("guild-information");
    // Its members page shows him, as the server lists him: by figure, and a player before the guild's own members.
    ASSERT_TRUE(Peer({"guild-page", "BtnFunUse"}));
    EXPECT_TRUE(m_peerSaid.starts_with("1")) << m_peerSaid;
    EXPECT_TRUE(firstPlain(m_peerSaid)) << m_peerSaid;
    EXPECT_THAT(requests(false), testing::Contains(std::pair{1, guildId})) << "the first member page";
    Shoot("guild-members");

    // This player's manager, opened from his tools bar, shows him on its members page and on the rights page.
    const Done members0 = Touches::GuildPage("BtnFunUse");
    ASSERT_TRUE(members0.bOk) << members0.text;
    EXPECT_TRUE(firstPlain(members0.text)) << members0.text;
    EXPECT_THAT(requests(true), testing::Contains(std::pair{1, guildId}));
    Shoot("master-members");
    const Done rights = Touches::GuildPage("BtnRightManage");
    ASSERT_TRUE(rights.bOk) << rights.text;
    EXPECT_NE(rights.text.find(Tcvn3ToUtf8(m_peerName)), std::string::npos) << rights.text;
    Shoot("master-rights");
}

} // namespace
