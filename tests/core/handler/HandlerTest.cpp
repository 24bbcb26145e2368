// Where it matters that a field lies at its offset, a message is spelt out and not made from its record.
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "core/handler/KProtocolProcess.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "host/device/Log.h"
#include "net/protocol/BigPack.h"
#include "net/protocol/ExtendHeader.h"
#include "net/protocol/ProtocolSize.h"
#include "net/protocol/TeamSyncRecords.h"
#include "net/protocol/TongInfoRecords.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/core/CoreFixture.h"

#include <random>
#include <thread>

namespace {

using testbed::Actor;
using testbed::kArrival;

using HandlerTest = CoreFixture;

// The 16-bit length counts itself and the body but not the id: a body of 5 bytes gets a length of
// 7 and makes a message of 8. A body of more than 65533 bytes would wrap it.
Bytes Variable(uint8_t id, ByteSpan body)
{
    return ByteWriter().Write(id).Write(static_cast<uint16_t>(body.size() + 2)).WriteBytes(body).Take();
}

Bytes RawText(std::string_view text)
{
    return Variable(s2c_msgshow, ByteWriter().Write<uint16_t>(36).WriteText(text).View());
}

// The parameter says whether the entering messages are fed whole (false) or cut into big packs
// (true); both ways must leave the same world.
class EnteringTest : public CoreFixture, public testing::WithParamInterface<bool> {};

TEST_P(EnteringTest, PutsThePlayerOnTheMapBesideAnNpc)
{
    const Actor elder{7, testbed::kElder, testbed::kElderSpot, "Elder", testbed::kTalkerKind};
    const SKILL_SEND_ALL_SYNC_DATA skills[] = {{0, 1, 0}, {testbed::kFireBall, 3, 0}};
    for (const Bytes& message : EnterWorldMessages(1, testbed::PlayerActor(kPlayerId, "Mai"), skills, {&elder, 1})) {
        for (const Bytes& piece : GetParam() ? testbed::InBigPacks(message) : std::vector<Bytes>{message})
            Feed(piece);
    }

    EXPECT_EQ(SubWorld.m_SubWorldID, 1);
    EXPECT_EQ(Hero().Name, "Mai");
    EXPECT_EQ(Hero().GetMpsPos(), (tagPOINT{kArrival.x, kArrival.y}));
    EXPECT_EQ(Hero().m_SkillList.GetLevel(testbed::kFireBall), 3);
    EXPECT_EQ(Npc[NpcSet.SearchID(7)].GetMpsPos(), (tagPOINT{elder.at.x, elder.at.y}));
    EXPECT_EQ(CountNotifications(GDCNI_GAME_START), 1);
    // The one-byte message 67 goes out exactly once, however the entering messages were packed.
    EXPECT_EQ(std::ranges::count(TakeSent(), Bytes{67}), 1);

    // The view keeps the player in the middle; the elder stands up and to the left, and is gone once removed.
    WaitForMap();
    // Sprites are decoded on a worker: until they all are, each paint queues more.
    const auto paintWorld = [] {
        // Painting ends once the queued count has stayed the same ten times running; a change sets
        // the run back to 0. As nLast starts at -1, the first paint does not count as steady. With
        // 20 ms after each paint, the cap of 500 ends the wait after some ten seconds.
        constexpr int kMostPaints = 500, kSteadyPaints = 10;
        for (int i = 0, nLast = -1, nSteady = 0; i < kMostPaints && nSteady < kSteadyPaints; ++i) {
            Tick();
            const int nQueued = Paint([] { g_pCoreShell->DrawGameSpace(); });
            nSteady = nQueued == nLast ? nSteady + 1 : 0;
            nLast = nQueued;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Capture();
    };
    const host::Image withElder = paintWorld();
    SaveScreenshot(GetParam() ? "entering-big-packs" : "entering");
    Feed(testbed::RemoveNpc(elder.id));
    const host::Image withoutElder = paintWorld();
    // The player stands at 800, 450 on the screen. Map x counts in full and map y by half, so
    // somebody 100 to the left and 100 up would be at 700, 400.
    const int nElderX = 800 + elder.at.x - kArrival.x;
    const int nElderY = 450 + (elder.at.y - kArrival.y) / 2;
    int nChanged = 0;
    // The box is 30 pixels wide and 70 high and ends at the elder's feet. Of its 2100 pixels about
    // a quarter must change when he goes, which leaves room for the gaps around his outline.
    for (int y = nElderY - 70; y < nElderY; ++y) {
        for (int x = nElderX - 15; x < nElderX + 15; ++x)
            nChanged += !ColorNear(ScreenPixel(withElder, x, y), ScreenPixel(withoutElder, x, y));
    }
    EXPECT_GT(nChanged, 500);
}

INSTANTIATE_TEST_SUITE_P(PlainAndInBigPacks, EnteringTest, testing::Bool());

TEST_F(HandlerTest, BigPacksAreJoinedAndBadOnesDropped)
{
    const auto pieces = testbed::InBigPacks(RawText(std::string(620, 'a')));
    Feed(pieces[0]);
    Feed(pieces[1]);
    // The two pieces make one notice, cut to 254 of the 620 letters.
    EXPECT_EQ(TakeNotices(), std::vector{std::string(254, 'a')});

    // A first piece is already waiting when the bad one comes; the good second piece after it must
    // then complete nothing.
    Feed(pieces[0]);
    FeedRecord(SYNC_BIGPACK{.ProtocolType = s2c_msgshow, .PackSize = 501, .Flag = 0x10});
    Feed(pieces[1]);
    // Eight bytes leave the five before the text and "cut", while the length still announces the
    // whole text.
    Feed(testbed::InBigPacks(ByteSpan(RawText("cut short")).first(8))[0]);
    // The length field can hold this one (50000 + 4), so a wrapped length is not what drops it.
    for (const Bytes& piece : testbed::InBigPacks(RawText(std::string(50000, 'a'))))
        Feed(piece);
    // Joined, these pieces give a message that is itself a big pack, and that is not unpacked in
    // turn.
    for (const Bytes& piece : testbed::InBigPacks(testbed::InBigPacks(RawText("nested"))[0]))
        Feed(piece);
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(host::ShownMessageBoxes().back().title, "[error]PackUp Error");
}

TEST_F(HandlerTest, TheObserverSeesEachArrivingMessageCutToItsSizeButNotAJoinedPackAgain)
{
    std::vector<Bytes> seen;
    g_ProtocolProcess.SetObserver([&](ByteSpan message) { seen.emplace_back(message.begin(), message.end()); });
    const Bytes text = RawText("one");
    Bytes twoInOne = text;
    // A lone id byte behind a whole message: the observer must get the text without it, and it
    // brings no notice of its own.
    twoInOne.push_back(s2c_msgshow);
    Feed(twoInOne);
    const auto pieces = testbed::InBigPacks(RawText(std::string(620, 'a')));
    Feed(pieces[0]);
    Feed(pieces[1]);
    Feed(Bytes{0xFF, 1, 2});
    // The observer refers to the local list, and the global handler outlives the test, so it must
    // be taken off before the list is destroyed.
    g_ProtocolProcess.SetObserver({});

    EXPECT_EQ(seen, (std::vector{text, pieces[0], pieces[1]}));
    EXPECT_EQ(TakeNotices().size(), 2U);
}

TEST_F(HandlerTest, AnUnknownNpcIsAskedForOnceAndSmallErrorsOfPositionAreKept)
{
    EnterWorld();
    Actor boar{.id = 9, .at = {kArrival.x + 64, kArrival.y}};
    Feed(RefreshNpc(boar));
    Feed(RefreshNpc(boar));
    // Two refreshes bring one question: the id 73, then the NPC's id 9 in four bytes, lowest
    // first.
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{{73, 9, 0, 0, 0}}));

    Feed(ShowNpc(boar));
    const KNpc& npc = Npc[NpcSet.SearchID(9)];
    // Each position is measured from the one kept before: 104 is 40 away from 64 and is passed
    // over, 124 is 60 away from 64 and is taken, and 600 is 476 away from 124 and is taken too.
    for (const auto& [sent, kept] : {std::pair(104, 64), {124, 124}, {600, 600}}) {
        boar.at.x = kArrival.x + sent;
        Feed(RefreshNpc(boar));
        EXPECT_EQ(npc.GetMpsPos().x, kArrival.x + kept);
    }

    Feed(testbed::MoveNpc(kPlayerId, boar.at));
    EXPECT_NE(Hero().m_Command.CmdKind, do_walk);
    Feed(testbed::KillNpc(9));
    EXPECT_TRUE(npc.IsDead());
    Feed(testbed::RemoveNpc(9));
    // The look-up gives 0 for an id that it does not hold.
    EXPECT_EQ(NpcSet.SearchID(9), 0);
}

TEST_F(HandlerTest, TheWindowFollowsAPlayerWhoIsPutOutsideIt)
{
    EnterWorld();
    FeedRecord(NPC_PLAYER_TYPE_NORMAL_SYNC{.m_dwNpcID = kPlayerId, .m_dwMapX = 17 * 512 + 64, .m_dwMapY = 13 * 1024});

    EXPECT_EQ(Hero().GetMpsPos(), (tagPOINT{17 * 512 + 64, 13 * 1024}));
    EXPECT_EQ(Hero().m_RegionIndex, SubWorld.m_ClientRegionIdx[0]);
    EXPECT_EQ(TakeSent().at(0).at(0), c2s_npcrun);
}

TEST_F(HandlerTest, ANewCaptainSwapsPlacesWithTheOldOne)
{
    EnterWorld();
    // The captain comes first and is not counted as a member: 5 leads, 6 is member 0 and the
    // player is member 1, hence a count of 2.
    FeedRecord(PLAYER_SEND_SELF_TEAM_INFO{.m_dwNpcID = {{5, 6, kPlayerId}}, .m_szNpcName = {"An", "Binh", "Hero"}});
    EXPECT_EQ(g_Team.m_nMemNum, 2);
    ClearRecords();

    // Nobody in the team has the id 8, so there is no one to swap, and the client asks for the
    // whole team again.
    FeedRecord(PLAYER_TEAM_CHANGE_CAPTAIN{.m_dwCaptainID = 8, .m_dwMemberID = 5});
    EXPECT_EQ(TakeSent().at(0).at(0), c2s_teamapplyinfo);
    FeedRecord(PLAYER_TEAM_CHANGE_CAPTAIN{.m_dwCaptainID = kPlayerId, .m_dwMemberID = 5});

    EXPECT_TRUE(LocalPlayer().m_cTeam.IsCaptain());
    // The old captain takes the place that the new one left, member 1. The names start with the
    // captain's at 0, so the same place is index 2 there.
    EXPECT_EQ(g_Team.m_nMember[1], 5);
    EXPECT_EQ(g_Team.m_szMemName[2], "An");
    EXPECT_EQ(TakeNotices().at(0), "An đã bổ nhiệm bạn làm đội trưởng"_tcvn);
}

TEST_F(HandlerTest, WideAndPackedNumbersArriveWhole)
{
    EnterWorld();
    // Five billion is past what 32 bits hold (4294967295), so the sum must be read as eight bytes.
    Feed(Variable(s2c_msgshow, ByteWriter().Write<uint16_t>(10).Write<int64_t>(5'000'000'000).View()));
    EXPECT_EQ(TakeNotices().at(0), "Bạn bị mất 5000000000 lượng bạc"_tcvn);

    // Each number packs four levels of two decimal digits, above a last digit that shows in none:
    // 102030405 / 10 = 10203040 gives 10, 20, 30, 40, and 10 / 10 = 1 gives 0, 0, 0, 1. The
    // negative number gives four zeros.
    FeedRecord(MERIDIAN_SYNC{.nMer = {{102'030'405, -1, 10}}});
    EXPECT_TRUE(std::ranges::equal(LocalPlayer().m_MerLevel, Bytes{10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(HandlerTest, AResourceTextHasEachMarkFilledAndIsCutOnlyAtTheNoticesEnd)
{
    // The second line keeps its mark only if the text is cut at 255 bytes before the mark is filled.
    const std::string longLine = std::string(253, 'x') + "#s" + std::string(45, 'y');
    m_store.Put(R"(\settings\StringResource.txt)", "First\n#s and #s\n" + longLine + "\n");
    StartCore();
    const auto reference = [](uint16_t nStringID, std::string_view parameter = "A") {
        constexpr uint16_t kStringResource = 37;
        // The parameter's length goes before it, which tells nothing sent (0) from an empty text
        // sent as a single zero byte (1).
        return Variable(s2c_msgshow, ByteWriter()
                                         .Write(kStringResource)
                                         .Write(nStringID)
                                         .Write(static_cast<uint16_t>(parameter.size()))
                                         .WriteBytes(AsBytes(parameter))
                                         .View());
    };
    Feed(reference(2));
    Feed(reference(3));
    // Only a parameter that is not sent at all leaves the marks; a sent one fills them even when it is empty.
    Feed(reference(2, ""));
    Feed(reference(2, std::string_view("\0", 1)));
    // Filled, the long line has 253 + 1 + 45 = 299 letters, and the notice keeps the first 254:
    // each x and the A.
    EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"A and A", std::string(253, 'x') + "A", "#s and #s", " and "}));
}

TEST_F(HandlerTest, ASystemBulletinFromTheStringResourceFillsItsMarksWithoutAParameterToo)
{
    m_store.Put(R"(\settings\StringResource.txt)", "Xin #s chao\n");
    StartCore();
    ByteWriter body;
    body.Write<uint8_t>(33).WriteZeros(2).Write(0u).WriteField("Sys", 32).Write(~0u).Write<uint8_t>(1);
    // The 4 is the size of what follows: text number 1 and a parameter length of 0, two bytes
    // each. In a notice that length leaves the mark standing; here the mark gives way to nothing,
    // so two blanks remain.
    Feed(Variable(s2c_extendchat, body.Write<uint8_t>(4).Write<uint16_t>(1).Write<uint16_t>(0).View()));
    EXPECT_EQ(m_chatLines, std::vector<std::string>{"Xin  chao"});
}

TEST_F(HandlerTest, AGuildPayoutTellsItsWholeTotal)
{
    std::string information;
    m_onNotify = [&](const Notification& notification) {
        // The colour codes hold zeros.
        if (notification.uDataId == GDCNI_INFORMATION) {
            const auto& param = ParamRef<const KUiInformationParam>(notification.uParam);
            information.assign(param.sInformation, param.nInforLen);
        }
        return 0;
    };
    constexpr uint8_t kDistribute = 16;
    // 2000000000 for each of 200 makes 400000000000, which only a 64-bit product holds.
    const TONG_DISTRIBUTE_SYNC payout{.nDirectCost = 2'000'000'000, .nDirCount = 200, .nMemCount = 3, .bSuccess = 1};
    Feed(Variable(s2c_extendtong, ByteWriter().Write(kDistribute).Write(payout).View()));

    EXPECT_TRUE(information.ends_with("400000000000 lượng"_tcvn));
    EXPECT_NE(information.find("2000000000(200"), std::string::npos);
}

TEST_F(HandlerTest, ABulletinIsShownOrRecordedByItsPackage)
{
    // The second value is a number of chat lines: the expected vector holds that many copies of
    // "hi", so none for package 2.
    for (const auto& [package, shown, recorded] : {std::tuple(0u, 1u, 0), {1u, 1u, 1}, {2u, 0u, 1}}) {
        ClearRecords();
        ByteWriter body;
        body.Write<uint8_t>(33).WriteZeros(2).Write(package).WriteField("Sys", 32).Write(~0u).WriteZeros(1);
        // The 2 is the length of "hi", so the "12:00 " behind it stays out of the chat line.
        Feed(Variable(s2c_extendchat, body.Write<uint8_t>(2).WriteText("hi12:00 ").View()));
        EXPECT_EQ(m_chatLines, std::vector<std::string>(shown, "hi"));
        EXPECT_EQ(CountNotifications(GDCNI_MISSION_RECORD), recorded);
    }
}

TEST_F(HandlerTest, AGuildListHoldsOnlyWhatTheMessageBrought)
{
    KTongInfo info;
    m_onNotify = [&](const Notification& notification) {
        // Whatever notification arrives is read as a KTongInfo, so nothing but the guild list may
        // notify while this is set.
        info = ParamRef<const KTongInfo>(notification.uParam);
        return 0;
    };
    ByteWriter body;
    // Two whole records of 34 bytes and nine bytes of a third follow, 77 in all. The count must
    // come out as 2, whatever the 200 before them says, and the broken third must leave no name.
    body.Write<uint8_t>(1).WriteZeros(59).Write<uint16_t>(40).Write<uint8_t>(200).WriteText(
        std::string(2 * 34 + 9, 'x'));
    Feed(Variable(s2c_extendtong, body.View()));

    EXPECT_EQ(int{info.MemNum}, 40);
    EXPECT_EQ(info.m_nCount, 2);
    EXPECT_EQ(FieldText(info.m_sMember[1].m_szName), std::string(31, 'x'));
    EXPECT_EQ(FieldText(info.m_sMember[2].m_szName), "");
}

TEST_F(HandlerTest, EveryMessageSurvivesWildContentAndBeingCutShort)
{
    EnterWorld();
    // The fixed seed gives the same messages on each run, so a failure can be repeated.
    std::mt19937 random(1);
    // Values that get past the look-ups of ids and positions, and those at the ends of their ranges.
    const int32_t telling[] = {kPlayerId, 9, kArrival.x, kArrival.y, -1, 0, INT_MAX, INT_MIN};
    const uint8_t kFamilies[] = {pf_playercommunity, pf_friend, pf_extend};
    for (int id = s2c_syncend; id <= s2c_extendtong; ++id) {
        const int fixedSize = g_GetProtocolSize(id);
        // A size of 0 means that the id has no message, and a negative one that its length varies.
        // The service messages get 1024 rounds, enough for each value of a sub-message byte, even
        // when the rounds are shared among three families (1024 / 3 = 341).
        for (int round = 0; fixedSize != 0 && id != s2c_syncworld && round < (id < s2c_extend ? 60 : 1024); ++round) {
            Bytes message(fixedSize > 0 ? static_cast<size_t>(fixedSize) : 3 + random() % (round % 2 ? 400 : 50));
            // Low ranges make small counts and kinds frequent; the last one gives whole random
            // bytes.
            const unsigned range = std::array{3, 10, 50, 256}[round % 4];
            std::ranges::generate(message, [&] { return static_cast<uint8_t>(random() % range); });
            // The start shifts between 1 and 4, so that the values also fall on fields that are
            // not aligned; the bound keeps the last copy inside the message.
            for (size_t at = 1 + random() % 4; at + 4 <= message.size(); at += 4) {
                if (random() % 2)
                    std::ranges::copy(RecordBytes(telling[random() % std::size(telling)]), &message[at]);
            }
            // The filling above has overwritten the first byte too, so the id is set after it.
            message[0] = static_cast<uint8_t>(id);
            // Each service's sub-message in turn, behind its family where it has one.
            if (id >= s2c_extend && message.size() > 4) {
                const bool bFamilies = id == s2c_extend || id == s2c_extendfriend;
                message[3] = static_cast<uint8_t>(bFamilies ? kFamilies[round % std::size(kFamilies)] : round);
                message[4] = static_cast<uint8_t>(bFamilies ? round / std::size(kFamilies) : message[4]);
            }
            // The random length gives way to the true one, so that the message is not turned away
            // before its content is read.
            if (fixedSize < 0)
                message = Variable(message[0], ByteSpan(message).subspan(3));

            // An earlier message may have removed NPC 9, whose id is among the telling values, so
            // he is shown again each round.
            Feed(ShowNpc(Actor{.id = 9}));
            Feed(Bytes(message.begin(), message.end() - 1));
            Feed(message);
            if (round % 8 == 0)
                Tick();
        }
        // Wild content may have moved the player or taken him out of the world; entering anew
        // gives the next id the same start.
        SubWorld.LoadMap(1, RegionIdAt(kArrival.x, kArrival.y));
        for (const Bytes& message : EnterWorldMessages(1, testbed::PlayerActor(kPlayerId, "Hero")))
            Feed(message);
    }
    EXPECT_TRUE(Hero().IsInWorld());
}

} // namespace
