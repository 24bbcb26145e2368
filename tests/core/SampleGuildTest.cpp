/*
 * Drives the sample's guild directly, without a client or a running game, and checks the bytes it
 * sends to each player and the member list it keeps. A test lets heroes enter, hands their
 * commands to the guild as raw records and then reads their inboxes. The guild reaches players
 * through two callbacks: one looks a hero up by id, the other sends to those who see him, and both
 * end in the hero's own send, which files a copy under his id. Reading an inbox empties it, so the
 * order of requests and reads decides what a check sees. Helpers between the tests decode the
 * longer answers.
 */
#include "testbed/server/SampleGuild.h"

#include "base/file/KFilePath.h"
#include "base/text/FixedField.h"
#include "base/text/Literals.h"
#include "net/protocol/NpcRecords.h"
#include "net/protocol/PlayerRecords.h"
#include "net/protocol/ProtocolIds.h"
#include "net/protocol/TongCommands.h"
#include "net/protocol/TongRecords.h"
#include "testbed/server/WorldMessages.h"
#include "tests/support/TestData.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using testbed::Hero;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A message by its id, and by its guild message id behind s2c_extendtong.
using Kind = std::pair<int, int>;

// Heroes are found by their place in m_heroes as well as by id, and the two differ by one when ids
// are entered from 1 upwards: m_heroes[0] is Hero1, m_heroes[1] is Hero2. A test that enters other
// ids, or in another order, has to count places itself.
class SampleGuildTest : public ::testing::Test {
protected:
    // Builds a player named "Hero" and his id, then has the guild welcome him. The send callback
    // must be set before Welcome, since a returning member is answered from inside that call. A
    // newcomer who is no member gets nothing.
    Hero& Enter(uint32_t id, int mapId = 1)
    {
        // A deque keeps references to its elements valid when more are added at the end, so tests
        // may hold this Hero& while others enter.
        Hero& hero = m_heroes.emplace_back();
        static_cast<testbed::Actor&>(hero) = testbed::PlayerActor(id, "Hero" + std::to_string(id));
        hero.mapId = mapId;
        // The span is copied into a vector of its own, so the inbox does not depend on how long
        // the guild keeps its buffer.
        hero.send = [this, id](ByteSpan message) { m_got[id].emplace_back(message.begin(), message.end()); };
        m_guild.Welcome(hero);
        return hero;
    }
    /// Comes in, and is handed the lead.
    Hero& EnterAsLeader(uint32_t id)
    {
        Hero& hero = Enter(id);
        m_guild.HandLead(hero);
        return hero;
    }
    /// Has left his school, at the board's level.
    static Hero& Graduate(Hero& hero)
    {
        hero.camp = testbed::kFreeCamp;
        hero.level = testbed::SampleGuild::kBoardLevel;
        return hero;
    }
    template <PlainRecord Record>
    void Says(Hero& hero, Record record)
    {
        // The length in the head leaves out the first byte of the message, the protocol id, hence
        // the minus one. The record comes by value, so it can be filled in here while callers pass
        // temporaries. Commands with text behind the record can't go through here, because the
        // length would miss the text.
        record.Head.m_wLength = sizeof record - 1;
        m_guild.Receive(hero, RecordBytes(record));
    }
    /// What he was sent, but the talk box that says a system line again in front of his window.
    std::vector<Bytes> Took(uint32_t id)
    {
        // Empties the inbox as TookAll does: the talk boxes filtered out here are gone too, and a
        // second call shows just what came in between.
        std::vector<Bytes> got = TookAll(id);
        std::erase_if(got, [](const Bytes& message) { return message[0] == s2c_scriptaction; });
        return got;
    }
    // Exchanging with an empty list takes the messages and resets the inbox in one step. An id
    // that was never sent anything yields an empty list.
    std::vector<Bytes> TookAll(uint32_t id) { return std::exchange(m_got[id], {}); }
    std::vector<Kind> Got(uint32_t id)
    {
        // Reduces each message to its kind, so a test can compare order and number without the
        // contents. Byte 0 is the protocol id, bytes 1 and 2 the length, and byte 3 the guild
        // message id, which is read just for s2c_extendtong; other messages get -1.
        std::vector<Kind> kinds;
        for (const Bytes& message : Took(id))
            kinds.emplace_back(message[0], message[0] == s2c_extendtong ? message[3] : -1);
        return kinds;
    }
    /// The row of that name, -1 for none.
    int Row(std::string_view name) const
    {
        // Gives the index in the member list, which is also the member's rank in its order, so
        // tests use it to check position as well as membership. Callers that index Members() with
        // the result need a name that is there, as -1 is no valid index.
        const auto& members = m_guild.Members();
        const auto found =
            std::ranges::find_if(members, [&](const VTMemInfomation& m) { return FieldText(m.szName) == name; });
        return found != members.end() ? static_cast<int>(found - members.begin()) : -1;
    }
    // Commands about members name their target by this id, made from the name, and not by the
    // player's id.
    static uint32_t NameId(const Hero& hero) { return g_FileName2Id(hero.name); }
    /// Hero2 applies through Hero1, the master, who accepts.
    void JoinSecond()
    {
        // Needs Hero1 as master at m_heroes[0] and Hero2 outside the guild at m_heroes[1]. The
        // application must come first, since an acceptance that nobody asked for changes nothing.
        Says(m_heroes[1], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
        Says(m_heroes[0],
             TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = 2, .m_dwNameID = NameId(m_heroes[1]), .m_btFlag = 1});
        // A failed ASSERT leaves just this helper, not the test that called it; that is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE. On success the inboxes of all heroes
        // are emptied, so messages a test still wants must be read before joining.
        ASSERT_EQ(Row("Hero2"), 1);
        m_got.clear();
    }

    // Declared before m_guild, so heroes and inboxes are built before the guild and destroyed
    // after it, and its callbacks find them alive.
    std::deque<Hero> m_heroes;
    std::map<uint32_t, std::vector<Bytes>> m_got;
    testbed::SampleGuild m_guild{[this](uint32_t id) {
                                     // A hero counts as in the game while he is in the deque and
                                     // has a send callback. Clearing send therefore takes him out
                                     // of the game without moving the others' places.
                                     const auto found = std::ranges::find(m_heroes, id, &testbed::Actor::id);
                                     return found != m_heroes.end() && found->send ? &*found : nullptr;
                                 },
                                 // The sample's players all see each other.
                                 [this](const Hero&, ByteSpan message) {
                                     // Neither the map nor the hero concerned is looked at: he
                                     // gets the message himself, and so do heroes outside the
                                     // guild or on another map. It calls send on each hero in the
                                     // deque, so all of them need one when something is shown to
                                     // those near.
                                     for (const Hero& each : m_heroes)
                                         each.send(message);
                                 }};
};

// These match the pairs that Got builds: the second number is the guild message id behind
// s2c_extendtong, and -1 for other messages.
constexpr Kind kSelfInfo{s2c_extendtong, s2c_tong_self_info};
constexpr Kind kTitle{s2c_npctitle, -1};
constexpr Kind kAdded{s2c_extendtong, s2c_tong_add};
constexpr Kind kSystemText{s2c_msgshow, -1};
constexpr Kind kBoards{s2c_extendtong, s2c_tong_recruit_list};

TEST_F(SampleGuildTest, ItsOwnLeaderLeadsAndAnApplicantJoinsWhenThePlayerHeAskedAccepts)
{
    // Nobody who comes leads, nor one who has the leader's name; a road hands the lead to a player on purpose.
    Enter(1);
    // Enter has already welcomed him as Hero9, so the name is changed afterwards and he is
    // welcomed once more for the guild to meet him under the leader's name.
    Enter(9).name = testbed::kGuildLeaderName;
    m_guild.Welcome(m_heroes[1]);
    EXPECT_THAT(Got(1), IsEmpty()) << "outside";
    EXPECT_THAT(Got(9), IsEmpty()) << "outside, whatever his name";
    EXPECT_EQ(Row(testbed::kGuildLeaderName), 0);
    // The name stands in row 0 of the member list, yet no player has that row: PlayerRow tells the
    // guild's own leader from a player who happens to be called the same.
    EXPECT_FALSE(m_guild.PlayerRow(testbed::kGuildLeaderName));
    // Takes the namesake out again before anything is shown to those near, and frees place 1 in
    // the deque for Hero2, whom the rest of the test finds there.
    m_heroes.pop_back();
    m_guild.HandLead(m_heroes[0]);
    EXPECT_THAT(Got(1), ElementsAre(kSelfInfo, kTitle));
    EXPECT_TRUE(m_guild.Leads("Hero1"));
    ASSERT_EQ(Row(testbed::kGuildLeaderName), 1) << "stepped down, behind the players";
    // The figures are 1 for a plain member, 2 for a manager, 3 for a director and 4 for the
    // master. The braces copy the field into a temporary, so the macro binds no reference to the
    // record's field and a byte prints as a number.
    EXPECT_EQ(int{m_guild.Members()[1].MemberClass}, 3);
    Enter(2);
    // Hero3 starts on map 2 while the master is on map 1, which is why his first application
    // reaches nobody.
    Enter(3, 2);
    EXPECT_THAT(Got(2), IsEmpty()) << "outside the guild";
    EXPECT_EQ(Row("Hero1"), 0);
    EXPECT_EQ(Row("Hero2"), -1);

    // Through the master, who is told who asks; not through a plain member, nor across maps.
    Says(m_heroes[1], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
    const std::vector<Bytes> asked = Took(1);
    ASSERT_EQ(asked.size(), 1u);
    // The length byte worked out: one byte of protocol id, two of length, one of guild message id,
    // four of player id and five for "Hero2" make 13, and without the first byte 12.
    EXPECT_EQ(asked[0], Join(Bytes{s2c_extendtong, 12, 0, s2c_tong_apply_add}, Le32(2), AsBytes("Hero2")));
    Says(m_heroes[2], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
    EXPECT_THAT(Got(1), IsEmpty());

    // Answers that nobody asked for, or for another name, change nothing.
    Says(m_heroes[0], TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = 3, .m_dwNameID = NameId(m_heroes[2]), .m_btFlag = 1});
    // Hero2's application is pending here, but the one who answers is an outsider.
    Says(m_heroes[2], TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = 2, .m_dwNameID = NameId(m_heroes[1]), .m_btFlag = 1});
    // An acceptance names the applicant twice, by player id and by name id, and both must fit.
    // Here the id is Hero2's and the name Hero3's, so he is not taken.
    Says(m_heroes[0], TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = 2, .m_dwNameID = NameId(m_heroes[2]), .m_btFlag = 1});
    EXPECT_EQ(Row("Hero2"), -1);
    EXPECT_THAT(Got(2), IsEmpty());

    // That wrong answer used up the application: he asks again, and is taken.
    Says(m_heroes[1], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
    Says(m_heroes[0], TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = 2, .m_dwNameID = NameId(m_heroes[1]), .m_btFlag = 1});
    // An ASSERT, because the lines below read row 1 as his.
    ASSERT_EQ(Row("Hero2"), 1) << "behind the master, before those who never play";
    const VTMemInfomation joined = m_guild.Members()[1];
    EXPECT_EQ(int{joined.MemberClass}, 1);
    EXPECT_EQ(int{joined.m_bOnline}, 1);
    EXPECT_EQ(uint32_t{joined.dwParam}, 0u) << "no rights";
    const std::vector<Bytes> told = Took(2);
    // His guild window stays where it was until it opens again, which he is told.
    ASSERT_EQ(told.size(), 3u);
    // The name travels in a field of fixed width, 20 bytes, filled up with zeros. With the guild
    // message id's head of four bytes and one for the camp that makes 25, so the length reads 24.
    Bytes guildName(20, 0);
    std::ranges::copy(AsBytes(std::string_view("Thiên Long"_tcvn)), guildName.begin());
    EXPECT_EQ(told[0], Join(Bytes{s2c_extendtong, 24, 0, s2c_tong_add, m_guild.Camp()}, guildName));
    EXPECT_EQ(int{told[1][0]}, s2c_msgshow);
    const auto title = ByteReader(told[2]).Read<NPC_TITLE_SYNC>();
    ASSERT_TRUE(title);
    EXPECT_EQ(uint32_t{title->m_dwNpcID}, 2u);
    EXPECT_EQ(int{title->m_btFigure}, 1);
    EXPECT_EQ(uint32_t{title->m_dwTongNameID}, g_FileName2Id("Thiên Long"_tcvn));
    // Hero3 is outside the guild and on map 2; he gets the title because the fixture's callback
    // shows everything to all heroes.
    EXPECT_THAT(Got(3), ElementsAre(kTitle)) << "those near him see it";

    // A refusal takes nobody; once in, the member is welcomed as one when he comes back.
    Says(m_heroes[2], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
    // The application sent just before came from map 2 and reached nobody. Moved to the master's
    // map, he applies again, and it is this second application that the flag 0 below refuses.
    m_heroes[2].mapId = 1;
    Says(m_heroes[2], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
    Says(m_heroes[0], TONG_ACCEPT_MEMBER_COMMAND{.m_nPlayerIdx = 3, .m_dwNameID = NameId(m_heroes[2]), .m_btFlag = 0});
    EXPECT_EQ(Row("Hero3"), -1);
    // Leave means leaving the game, not the guild: his row stays and is marked offline.
    // TONG_APPLY_LEAVE_COMMAND is what takes a member off the list.
    m_guild.Leave(m_heroes[1]);
    EXPECT_EQ(int{m_guild.Members()[1].m_bOnline}, 0);
    m_guild.Welcome(m_heroes[1]);
    const std::vector<Bytes> again = Took(2);
    ASSERT_FALSE(again.empty());
    const auto self = ByteReader(again[0]).Read<TONG_SELF_INFO_SYNC>();
    ASSERT_TRUE(self);
    EXPECT_EQ(int{self->m_btJoinFlag}, 1);
    EXPECT_EQ(int{self->m_btFigure}, 1);
}

TEST_F(SampleGuildTest, EachRequestNeedsItsFigureAndAPlayerWhoIsPutOutIsTold)
{
    EnterAsLeader(1);
    Enter(2);
    Enter(3);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    // The figure sent with the target is 1, as both the recruit and Hero2 are plain members.
    const auto kickOf = [&](const std::string& name) {
        return TONG_APPLY_KICK_COMMAND{.m_dwTargetID = g_FileName2Id(name), .m_btTargetFg = 1};
    };
    const std::string recruit = "Hiệp Khách 10"_tcvn;
    // Counted with Hero2 already in. He leaves, joins again and is expelled, so the list ends one
    // shorter than this.
    const size_t nMembers = m_guild.Members().size();

    // One outside neither reads the member pages nor changes the guild; a plain member expels nobody.
    Says(m_heroes[2], TONG_APPLY_INFO_COMMAND{.m_btInfoID = 1});
    Says(m_heroes[2], kickOf(recruit));
    Says(m_heroes[2], TONG_APPLY_CHANGECAMP_COMMAND{.btCamp = 1});
    Says(m_heroes[1], kickOf(recruit));
    EXPECT_THAT(Got(3), IsEmpty());
    EXPECT_THAT(Got(2), IsEmpty());
    EXPECT_EQ(m_guild.Members().size(), nMembers);
    EXPECT_EQ(int{m_guild.Camp()}, 3);
    Says(m_heroes[1], TONG_APPLY_INFO_COMMAND{.m_btInfoID = 1});
    EXPECT_EQ(Got(2).size(), 5u) << "a member reads the first page";

    // The member leaves, and is told; the master expels him once he is back, and he is told again.
    Says(m_heroes[1], TONG_APPLY_LEAVE_COMMAND{});
    EXPECT_EQ(Row("Hero2"), -1);
    const std::vector<Bytes> left = Took(2);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(int{ByteReader(left[0]).Read<TONG_SELF_INFO_SYNC>()->m_btJoinFlag}, 0);
    EXPECT_EQ(int{ByteReader(left[1]).Read<NPC_TITLE_SYNC>()->m_btFigure}, 0) << "no title over his head";
    // Joining again also empties the inboxes, so the check after the expulsion sees the
    // expulsion's messages alone.
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    Says(m_heroes[0], kickOf("Hero2"));
    EXPECT_EQ(Row("Hero2"), -1);
    EXPECT_THAT(Got(2), ElementsAre(kSelfInfo, kTitle));
    EXPECT_EQ(m_guild.Members().size(), nMembers - 1);
}

TEST_F(SampleGuildTest, OneOutsideFindsItsNoticeOnTheBoardAndJoinsFromItOnceHeHasLeftHisSchool)
{
    Hero& hero = Enter(1);
    const uint32_t guildId = g_FileName2Id(testbed::kGuildName);
    // For the board m_nVersion carries the page asked for. Page 3 does not exist, and the answer
    // is still the first page, numbered 0.
    const auto boards = TONG_APPLY_GETREC_COMMAND{.m_btRecType = 0, .m_nVersion = 3};
    const auto join = TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId};

    // The board holds the sample's notice, on whichever page he asks for: its page is the first.
    Says(hero, boards);
    const std::vector<Bytes> board = Took(1);
    ASSERT_EQ(board.size(), 1u);
    ByteReader reader(board[0]);
    // Skips the head: protocol id, two bytes of length, guild message id. Four bytes about the
    // page follow, one for the part, two for the page number and one for the count, and then the
    // notices.
    reader.Skip(4);
    EXPECT_EQ(reader.Read<uint8_t>(), 0) << "the first part";
    EXPECT_EQ(reader.Read<uint16_t>(), 0) << "the first page";
    EXPECT_EQ(reader.Read<uint8_t>(), 1) << "one notice";
    const auto notice = reader.Read<VTRecruitInfoSync>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(FieldText(notice->szTong), testbed::kGuildName);
    EXPECT_EQ(int{notice->btRefuseLevel}, testbed::SampleGuild::kBoardLevel);
    EXPECT_EQ(size_t{notice->wMemNum}, m_guild.Members().size());
    // The words follow the notice record and their length stands in it, so exactly that many bytes
    // may be left to read.
    EXPECT_EQ(reader.Remaining(), size_t{notice->btMsgLen}) << "its words close the message";

    // Its head data comes as another guild's, the guild's own leader first.
    Says(hero, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0, .m_nParam1 = guildId});
    const std::vector<Bytes> head = Took(1);
    ASSERT_EQ(head.size(), 1u);
    ASSERT_EQ(int{head[0][3]}, s2c_tong_other_head_info);
    ByteReader headReader(head[0]);
    headReader.Skip(4);
    const auto other = headReader.Read<VTHeadInfoWithMem>();
    ASSERT_TRUE(other);
    EXPECT_EQ(FieldText(other->m_szTongName), testbed::kGuildName);
    EXPECT_EQ(FieldText(other->m_sMember[0].m_szName), testbed::kGuildLeaderName);
    EXPECT_EQ(int{other->m_sMember[0].m_Figure}, 4);
    Says(hero, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0, .m_nParam1 = guildId + 1});
    EXPECT_THAT(Got(1), IsEmpty()) << "no such guild";

    // A pupil, or one below the notice's level, is told why; a request for another guild takes nobody.
    Says(hero, join);
    hero.camp = testbed::kFreeCamp;
    // One below the notice's level while his camp is already right, so the level alone is what
    // refuses him.
    hero.level = testbed::SampleGuild::kBoardLevel - 1;
    Says(hero, join);
    Graduate(hero);
    Says(hero, TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId + 1});
    // Two lines for three requests: the pupil and the one of too low a level are told why, while
    // the request that names another guild gets no answer.
    EXPECT_THAT(Got(1), ElementsAre(kSystemText, kSystemText));
    EXPECT_EQ(Row("Hero1"), -1);

    // He joins at once, as a plain member; then the board is no longer his, and his guild's head data is his own.
    Says(hero, join);
    EXPECT_THAT(Got(1), ElementsAre(kAdded, kSystemText, kTitle));
    ASSERT_EQ(Row("Hero1"), 1) << "behind the guild's own leader, before those who never play";
    EXPECT_EQ(int{m_guild.Members()[1].MemberClass}, 1);
    Says(hero, join);
    Says(hero, boards);
    // A member's request to join and his request for the board are both dropped without a word.
    EXPECT_THAT(Got(1), IsEmpty());
    Says(hero, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0, .m_nParam1 = guildId});
    // The request is the one he sent from outside, but a member is answered with
    // s2c_tong_head_info instead of s2c_tong_other_head_info.
    EXPECT_THAT(Got(1), ElementsAre(Kind{s2c_extendtong, s2c_tong_head_info}));
}

} // namespace

namespace {

/// The texts of the record list messages of that kind, in order; each text after its date as "dd.mm.yy ".
std::vector<std::string> RecordTexts(const std::vector<Bytes>& messages, uint8_t btKind)
{
    // Collects one list that may be spread over several messages. Messages of other kinds are
    // passed over, so the whole inbox can be handed in.
    std::vector<std::string> texts;
    for (const Bytes& message : messages) {
        if (message[0] != s2c_extendtong || message[3] != s2c_tong_records)
            continue;
        ByteReader reader(ByteSpan(message).subspan(4));
        const auto sync = reader.Read<TONG_RECORD_INFO_SYNC>();
        if (!sync || sync->m_btRecType != btKind)
            continue;
        // Step 0 begins a list, so what was gathered before belongs to an older one and is
        // dropped. With two full lists in the inbox the later one is returned.
        if (sync->m_btStep == 0)
            texts.clear();
        // Each entry is a fixed record followed by two texts whose lengths stand in it. The second
        // text is not kept, but it has to be read too, or the next entry would be looked for in
        // the middle of it.
        for (unsigned i = 0; i < sync->wCount; ++i) {
            const auto info = reader.Read<VTRecordInfo>();
            const auto text = info ? reader.ReadText(info->wStringLen1) : std::nullopt;
            // A message that ends too early gives this one odd text instead of a shorter list, so
            // a comparison fails and shows the reason.
            if (!text || !reader.ReadText(info->wStringLen2))
                return {"cut short"};
            texts.push_back(std::string(*text));
        }
    }
    return texts;
}

} // namespace

TEST_F(SampleGuildTest, ItsRecordsPagesTellWhatHappenedAndItsNoticeIsRewrittenByThoseWhoMay)
{
    Hero& leader = EnterAsLeader(1);
    Hero& second = Enter(2);
    Hero& outsider = Enter(3);
    JoinSecond();
    // The kinds asked for in these tests are 0 for the board, 1 for the affairs, 2 for the
    // history, 3 for the notice and 4 for those waiting to be taken in. Taking the inbox right
    // after the request keeps earlier lists out of the answer.
    const auto records = [&](Hero& hero, uint8_t btKind) {
        Says(hero, TONG_APPLY_GETREC_COMMAND{.m_btRecType = btKind, .m_nVersion = -1});
        return RecordTexts(Took(hero.id), btKind);
    };
    const std::string founded = "Trần Vũ lập nên bang Thiên Long."_tcvn;
    const std::string handed = "Trần Vũ trao chức bang chủ cho Hero1."_tcvn;
    // The second entry comes from EnterAsLeader: handing over the lead is itself written into the
    // history.
    EXPECT_THAT(records(second, 2), ElementsAre(founded, handed));
    EXPECT_THAT(records(second, 1), ElementsAre("Hero2 gia nhập bang hội."_tcvn));
    const std::vector<std::string> notice = records(second, 3);
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_THAT(notice[0], ::testing::HasSubstr("Trần Vũ"_tcvn));
    EXPECT_THAT(records(outsider, 1), IsEmpty()) << "the records are the members'";

    const auto write = [&](Hero& hero, std::string_view text) {
        TONG_APPLY_ANNOUNCE_COMMAND request;
        // The text lies behind the record, so its size is added to the length by hand: record and
        // text, less the protocol id.
        request.Head.m_wLength = static_cast<uint16_t>(sizeof request + text.size() - 1);
        m_guild.Receive(hero, ByteWriter().Write(request).WriteText(text).Take());
    };
    write(second, "Hero2 was here");
    EXPECT_THAT(records(second, 3), ElementsAre(notice[0])) << "a plain member may not rewrite it";
    write(leader, "Mai ra trận");
    // Read straight from the inbox, without asking for the records first: the guild sends the new
    // notice to the writer on its own.
    EXPECT_THAT(RecordTexts(Took(1), 3), ElementsAre("Mai ra trận")) << "the writer sees it at once";
    EXPECT_THAT(records(second, 3), ElementsAre("Mai ra trận"));

    Says(second, TONG_APPLY_LEAVE_COMMAND{});
    Says(leader, TONG_APPLY_CHANGECAMP_COMMAND{.btCamp = 1});
    // Four entries in the order things happened. The plain member's refused attempt to rewrite the
    // notice left no entry.
    EXPECT_THAT(records(leader, 1),
                ElementsAre("Hero2 gia nhập bang hội."_tcvn, "Hero1 viết lại thông báo bang hội."_tcvn,
                            "Hero2 rời khỏi bang hội."_tcvn, "Hero1 đổi phe của bang sang Chánh phái."_tcvn));
    EXPECT_THAT(records(leader, 2), ElementsAre(founded, handed)) << "affairs are not history";
}

TEST_F(SampleGuildTest, OneAboveGivesAFigureBelowHisOwnAndThePlayerGivenItIsToldAndTitled)
{
    EnterAsLeader(1);
    Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    // Row must find the name, since its -1 would index before the first member. Names that nobody
    // has, such as "Nobody" below, must not be looked up this way.
    const auto figureOf = [&](std::string_view name) { return int{m_guild.Members()[Row(name)].MemberClass}; };
    // btCur is the figure the asker believes the target to have. The guild compares it with the
    // real one, so a request from an outdated window is refused.
    const auto assign = [&](Hero& hero, std::string_view name, uint8_t btCur, uint8_t btNew) {
        Says(hero, TONG_APPLY_INSTATE_COMMAND{
                       .m_dwTargetID = g_FileName2Id(name), .m_btCurFigure = btCur, .m_btNewFigure = btNew});
    };

    // The master makes the player a manager: the master has the answer the window waits for, the player his new
    // figure and the title over his head.
    assign(m_heroes[0], "Hero2", 1, 2);
    EXPECT_EQ(figureOf("Hero2"), 2);
    // Got empties the inbox, so the result is kept for two checks. Contains allows for the other
    // messages the master gets, such as the title shown to those near.
    const std::vector<Kind> master = Got(1);
    EXPECT_THAT(master, ::testing::Contains(Kind{s2c_extendtong, s2c_tong_assign}));
    EXPECT_THAT(master, ::testing::Not(::testing::Contains(kSystemText)));
    const std::vector<Bytes> told = Took(2);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(int{ByteReader(told[0]).Read<TONG_SELF_INFO_SYNC>()->m_btFigure}, 2);
    EXPECT_EQ(int{ByteReader(told[1]).Read<NPC_TITLE_SYNC>()->m_btFigure}, 2);

    // Refused with a line, and nothing changed: a figure at or above his own, a stale current figure, the same figure.
    const std::string manager = "Hiệp Khách 03"_tcvn;
    const std::string director = "Hiệp Khách 01"_tcvn;
    // Row by row: 4 is the master's own figure and can't be given; the manager has figure 2, so 1
    // is outdated; 2 to 2 changes nothing; nobody has the last name. The views point into the two
    // strings above, which outlive the table.
    const struct {
        std::string_view name;
        uint8_t btCur, btNew;
    } refused[] = {{director, 3, 4}, {manager, 1, 3}, {manager, 2, 2}, {"Nobody", 1, 2}};
    for (const auto& each : refused) {
        assign(m_heroes[0], each.name, each.btCur, each.btNew);
        EXPECT_THAT(Got(1), ElementsAre(kSystemText)) << each.name << ' ' << int{each.btCur} << ' ' << int{each.btNew};
    }
    EXPECT_EQ(figureOf(director), 3);
    EXPECT_EQ(figureOf(manager), 2);

    // A manager gives no figure; the master raises the manager to director.
    assign(m_heroes[1], manager, 2, 1);
    // Refused without a line, unlike the master's refused requests above: a manager may not use
    // the command at all.
    EXPECT_THAT(Got(2), IsEmpty());
    EXPECT_EQ(figureOf(manager), 2);
    assign(m_heroes[0], manager, 2, 3);
    EXPECT_EQ(figureOf(manager), 3);
}

TEST_F(SampleGuildTest, ClosedToNewcomersItTakesNobodyUntilOpenedAgain)
{
    EnterAsLeader(1);
    Graduate(Enter(2));
    Graduate(Enter(3));
    m_got.clear();
    const auto join = TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = g_FileName2Id(testbed::kGuildName)};
    // Expects the answer to be the one message in the inbox, then reads head and setting with the
    // same reader, each read going on where the last one stopped.
    const auto setting = [&] {
        const std::vector<Bytes> got = Took(1);
        EXPECT_EQ(got.size(), 1u);
        ByteReader reader(got.at(0));
        EXPECT_EQ(int{reader.Read<S2C_TONG_HEAD>()->m_btMsgId}, s2c_tong_set_recruit);
        return int{reader.Read<TONG_SETRECRUIT_SYNC>()->m_btLockAdd};
    };

    // The command carries no wanted state. Each one switches to the other, so the first closes the
    // guild and the same command later opens it again.
    Says(m_heroes[0], TONG_APPLY_SETRECRUIT_COMMAND{});
    EXPECT_EQ(setting(), 1) << "closed";
    // Neither from the board nor through the master, and each is told why.
    Says(m_heroes[1], join);
    Says(m_heroes[2], TONG_APPLY_ADD_COMMAND{.m_dwNpcID = 1});
    EXPECT_THAT(Got(2), ElementsAre(kSystemText));
    EXPECT_THAT(Got(3), ElementsAre(kSystemText));
    EXPECT_THAT(Got(1), IsEmpty()) << "no application reaches the master";
    EXPECT_EQ(Row("Hero2"), -1);

    Says(m_heroes[0], TONG_APPLY_SETRECRUIT_COMMAND{});
    EXPECT_EQ(setting(), 0) << "open again";
    Says(m_heroes[1], join);
    EXPECT_EQ(Row("Hero2"), 1);
}

namespace {

/// The record behind the head of the first guild message of that id, none without one.
template <PlainRecord Record>
std::optional<Record> TongAnswer(const std::vector<Bytes>& messages, int nMsgId)
{
    // Takes the first match and reads the record that begins right after the head. Records that
    // contain their head, such as VTWeekGoalInfo, have to be read from the start of the message
    // instead.
    for (const Bytes& message : messages)
        if (message[0] == s2c_extendtong && message[3] == nMsgId)
            return ByteReader(ByteSpan(message).subspan(sizeof(S2C_TONG_HEAD))).Peek<Record>();
    return std::nullopt;
}

// The sum in the bag from the first money message, or -1 when none was sent, which matches none of
// the sums the tests expect.
int Purse(const std::vector<Bytes>& messages)
{
    for (const Bytes& message : messages)
        if (message[0] == s2c_syncmoney)
            return ByteReader(message).Read<PLAYER_MONEY_SYNC>()->m_nMoney1;
    return -1;
}

} // namespace

TEST_F(SampleGuildTest, MoneyGivenGoesFromTheBagToTheGuildAndTowardsTheWeeksGoalWhosePrizesItPays)
{
    Hero& leader = EnterAsLeader(1);
    Hero& member = Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    member.money = 600'000;
    // When no answer came, an empty record is returned, so the checks fail on its zeros instead of
    // reading a message that is not there.
    const auto goal = [&](Hero& hero) {
        Says(hero, TONG_APPLY_TASKOFFER_INFO_COMMAND{});
        const std::vector<Bytes> got = Took(hero.id);
        EXPECT_EQ(got.size(), 1u);
        return got.empty() ? VTWeekGoalInfo{} : *ByteReader(got[0]).Peek<VTWeekGoalInfo>();
    };
    // btType chooses the store: 0 the guild's money, 1 contribution, 2 the building fund. btDetail
    // is 1 for giving and 0 for taking out. The whole answer is returned, since the line of text,
    // the purse and the result are separate messages.
    const auto give = [&](Hero& hero, uint8_t btType, uint8_t btDetail, int32_t nMoney) {
        Says(hero,
             TONG_APPLY_ACTIONMONEY_COMMAND{.m_btMType = btType, .m_btMDetailType = btDetail, .m_nMoney = nMoney});
        return Took(hero.id);
    };

    // The week's goal is money given; those who never play have given some, and the week before the guild hunted.
    const VTWeekGoalInfo first = goal(member);
    EXPECT_EQ(int{first.head.m_btMsgId}, s2c_tong_week_goal);
    EXPECT_EQ(size_t{first.head.m_wLength}, sizeof(VTWeekGoalInfo) - 1);
    EXPECT_EQ(int{first.btGoalType}, 2);
    EXPECT_EQ(+first.nTongNeed, 1'000'000);
    EXPECT_EQ(+first.nTongValue, 420'000);
    EXPECT_EQ(int{first.wSelfNeed}, 50'000);
    EXPECT_EQ(int{first.wSelfValue}, 0);
    EXPECT_EQ(int{first.btPrevGoalType}, 1);
    // A week has 7 * 24 * 60 = 10080 minutes, so the clock divided by that must give the week sent
    // with it.
    EXPECT_GE(+first.dwClockMinutes, uint32_t{first.wWeek} * 10080);
    EXPECT_LT(+first.dwClockMinutes, (uint32_t{first.wWeek} + 1) * 10080) << "the clock lies in the week it names";

    // His own share reached, he is paid contribution; the money left his bag for the guild's.
    std::vector<Bytes> got = give(member, 0, 1, 50'000);
    EXPECT_EQ(member.money, 550'000);
    EXPECT_EQ(Purse(got), 550'000);
    auto moved = TongAnswer<TONG_ACTMONEY_SYNC>(got, s2c_tong_money);
    ASSERT_TRUE(moved);
    EXPECT_EQ(int{moved->m_bSuccess}, 1);
    EXPECT_EQ(+moved->m_nStoreVal, 3'550'000);
    // His share of 50'000 is reached exactly by this gift, which earns the 100. The guild began
    // with 3'500'000, hence the 3'550'000 above.
    EXPECT_EQ(+m_guild.Members()[1].nOffer, 100);
    const VTWeekGoalInfo mine = goal(member);
    EXPECT_EQ(int{mine.wSelfValue}, 50'000);
    EXPECT_EQ(+mine.nTongValue, 470'000);
    EXPECT_EQ(int{goal(leader).wSelfValue}, 0) << "each sees his own share";

    // The guild's need reached, its prize goes to its money.
    moved = TongAnswer<TONG_ACTMONEY_SYNC>(give(member, 0, 1, 530'000), s2c_tong_money);
    ASSERT_TRUE(moved);
    // The goal stood at 470'000, so these 530'000 bring it to exactly 1'000'000, and 200'000 are
    // added as the guild's prize: 4'280'000 in all.
    EXPECT_EQ(+moved->m_nStoreVal, 3'550'000 + 530'000 + 200'000);
    EXPECT_EQ(goal(member).nTongValue, 1'000'000);
    EXPECT_EQ(+m_guild.Members()[1].nOffer, 100) << "his prize is paid once";

    // Refused with a line and the failure, and nothing moves: too little, more than the bag holds, a member's
    // withdrawal, more than the guild has, and contribution that the sample's players never hold.
    const struct {
        uint8_t btType, btDetail;
        int32_t nMoney;
    } refused[] = {{0, 1, 9'999}, {0, 1, 30'000}, {2, 1, 30'000}, {0, 0, 10'000}, {1, 1, 40}};
    // The bag holds 20'000 at this point, so both gifts of 30'000 ask for more than he has, one
    // for the guild's money and one for the building fund.
    for (const auto& each : refused) {
        got = give(member, each.btType, each.btDetail, each.nMoney);
        moved = TongAnswer<TONG_ACTMONEY_SYNC>(got, s2c_tong_money);
        ASSERT_TRUE(moved) << int{each.btType} << ' ' << each.nMoney;
        EXPECT_EQ(int{moved->m_bSuccess}, 0) << int{each.btType} << ' ' << each.nMoney;
        EXPECT_EQ(got.front()[0], s2c_msgshow) << "told why first";
    }
    // 600'000 less 50'000 and 530'000; the refused requests took nothing.
    EXPECT_EQ(member.money, 20'000);
    got = give(leader, 0, 0, 5'000'000);
    EXPECT_EQ(int{TongAnswer<TONG_ACTMONEY_SYNC>(got, s2c_tong_money)->m_bSuccess}, 0) << "more than the guild has";

    // The master takes from the guild's money; the building fund is kept apart.
    got = give(leader, 0, 0, 280'000);
    EXPECT_EQ(leader.money, 280'000);
    // 4'280'000 less the 280'000 now in the master's bag.
    EXPECT_EQ(+TongAnswer<TONG_ACTMONEY_SYNC>(got, s2c_tong_money)->m_nStoreVal, 4'000'000);
    got = give(member, 2, 1, 20'000);
    moved = TongAnswer<TONG_ACTMONEY_SYNC>(got, s2c_tong_money);
    // The sum in the answer is that of the store named by its type. Here it is the building fund,
    // which held 250'000 before these 20'000, and the guild's money is not touched.
    EXPECT_EQ(+moved->m_nStoreVal, 270'000);
    EXPECT_EQ(int{moved->m_btMType}, 2);
    EXPECT_EQ(member.money, 0);
}

TEST_F(SampleGuildTest, TheMasterPaysThePlayersInTheGameByFigureAndGivesContributionToOne)
{
    Hero& leader = EnterAsLeader(1);
    Hero& member = Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    // The three sums are what each director, manager and member gets, not totals to be divided
    // among them.
    const auto pay = [&](Hero& hero, uint8_t btType, int32_t nDirector, int32_t nManager, int32_t nMember) {
        Says(hero,
             TONG_APPLY_DISTRIBUTE_COMMAND{
                 .m_btMType = btType, .nDirectCost = nDirector, .nManagerCost = nManager, .nMemberCost = nMember});
    };

    // Money: the member in the game takes a member's share; the master, and those who never play, take none.
    pay(leader, 0, 300, 200, 100'000);
    auto paid = TongAnswer<TONG_DISTRIBUTE_SYNC>(Took(1), s2c_tong_distribute);
    ASSERT_TRUE(paid);
    EXPECT_EQ(int{paid->bSuccess}, 1);
    // The guild's directors and managers at this point are all characters who never play, so
    // nobody draws the 300 or the 200 and the guild is not charged for them. It pays one member's
    // share: 3'500'000 less 100'000 leaves 3'400'000.
    EXPECT_EQ(int{paid->nDirCount} + paid->nMgrCount, 0);
    EXPECT_EQ(int{paid->nMemCount}, 1);
    EXPECT_EQ(+paid->nReCost, 3'400'000);
    EXPECT_EQ(member.money, 100'000);
    EXPECT_EQ(Purse(Took(2)), 100'000);
    EXPECT_EQ(leader.money, 0);

    // More than the guild holds pays nobody; a member pays nothing.
    pay(leader, 0, 0, 0, 4'000'000);
    paid = TongAnswer<TONG_DISTRIBUTE_SYNC>(Took(1), s2c_tong_distribute);
    EXPECT_EQ(int{paid->bSuccess}, 0);
    // One member's share of 4'000'000 is more than the 3'400'000 left, so the sum in the answer
    // stays as it was.
    EXPECT_EQ(+paid->nReCost, 3'400'000);
    pay(member, 0, 0, 0, 1'000);
    EXPECT_THAT(Got(2), IsEmpty());
    EXPECT_EQ(member.money, 100'000);

    // Contribution out of the guild's: shared out, and given to one, who is told.
    pay(leader, 1, 0, 0, 60);
    // The guild's contribution starts at 123'456. The 60 go out here and 500 more below, which
    // makes the 560 in the later checks.
    EXPECT_EQ(+TongAnswer<TONG_DISTRIBUTE_SYNC>(Took(1), s2c_tong_distribute)->nReCost, 123'456 - 60);
    EXPECT_EQ(+m_guild.Members()[1].nOffer, 60);
    // Drops what the payment sent to the member, so that the next message he is checked for comes
    // from the gift.
    m_got.clear();
    Says(leader, TONG_APPLY_DISPENSE_COMMAND{.m_dwTargetID = NameId(member), .m_nOffer = 500});
    const auto given = TongAnswer<TONG_DISPENSE_SYNC>(Took(1), s2c_tong_dispense);
    ASSERT_TRUE(given);
    EXPECT_EQ(+given->m_nTotalOffer, 123'456 - 560);
    // Giver and receiver get the same kind of message, and m_bSelf tells them apart: 0 for the
    // master who gave, 1 for the player who was given it.
    EXPECT_EQ(int{given->m_bSelf}, 0);
    EXPECT_EQ(int{TongAnswer<TONG_DISPENSE_SYNC>(Took(2), s2c_tong_dispense)->m_bSelf}, 1);
    EXPECT_EQ(+m_guild.Members()[1].nOffer, 560);
    Says(leader, TONG_APPLY_DISPENSE_COMMAND{.m_dwTargetID = NameId(member), .m_nOffer = 39});
    EXPECT_THAT(Got(1), ElementsAre(kSystemText)) << "below the least";
    EXPECT_EQ(+m_guild.Members()[1].nOffer, 560);
}

TEST_F(SampleGuildTest, TheMasterHandsTheLeadToAPlayerInTheGameAndStaysAsADirector)
{
    Hero& leader = EnterAsLeader(1);
    Hero& member = Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    const auto handTo = [&](Hero& hero, std::string_view name) {
        Says(hero, TONG_APPLY_CHANGE_MASTER_COMMAND{.m_dwTargetID = g_FileName2Id(name)});
    };

    // Not to one who never plays, nor from a member.
    handTo(leader, "Hiệp Khách 01"_tcvn);
    // The named director is a member of high enough figure, but there is no player behind him.
    EXPECT_THAT(Got(1), ElementsAre(kSystemText));
    handTo(member, "Hero1");
    EXPECT_THAT(Got(2), IsEmpty());
    EXPECT_TRUE(m_guild.Leads("Hero1"));

    handTo(leader, "Hero2");
    EXPECT_TRUE(m_guild.Leads("Hero2"));
    EXPECT_EQ(Row("Hero2"), 0);
    ASSERT_EQ(Row("Hero1"), 1) << "among the players, behind the new master";
    EXPECT_EQ(int{m_guild.Members()[1].MemberClass}, 3);
    // Both are sent their own data again, because both figures changed: Hero1 falls to 3 and Hero2
    // rises to 4.
    for (const uint32_t id : {1u, 2u}) {
        const std::vector<Bytes> told = Took(id);
        const auto self = std::ranges::find_if(told, [](const Bytes& m) { return m[3] == s2c_tong_self_info; });
        ASSERT_NE(self, told.end()) << id;
        EXPECT_EQ(int{ByteReader(*self).Read<TONG_SELF_INFO_SYNC>()->m_btFigure}, id == 1 ? 3 : 4);
    }
    // The new master may hand it back; the old one no longer may.
    handTo(leader, "Hero2");
    EXPECT_TRUE(m_guild.Leads("Hero2"));
    // Away from the game, he cannot take it.
    m_guild.Leave(leader);
    // Leave marks his row offline, and without send the lookup by id no longer finds him. He stays
    // in the deque, so m_heroes[1] is still Hero2, and he keeps his row in the guild.
    leader.send = nullptr;
    handTo(member, "Hero1");
    EXPECT_THAT(Got(2), ElementsAre(kSystemText));
    EXPECT_TRUE(m_guild.Leads("Hero2"));
}

TEST_F(SampleGuildTest, TitlesAreGivenToThoseBelowAndShowOverThePlayersHeads)
{
    Hero& leader = EnterAsLeader(1);
    Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    // Needs a name that is on the list, as Row gives -1 for any other.
    const auto titleOf = [&](std::string_view name) {
        return std::string(FieldText(m_guild.Members()[Row(name)].szTitle));
    };
    const auto entitle = [&](Hero& hero, std::string_view name, uint8_t btFigure, std::string_view title) {
        // m_btFigure is the figure the window shows for the target; one that no longer fits is
        // refused. The title follows the record without a field of its own, so the length is set
        // by hand.
        TONG_APPLY_SETTITLE_COMMAND request{.m_dwTargetID = g_FileName2Id(name), .m_btFigure = btFigure, .m_btPage = 1};
        request.Head.m_wLength = static_cast<uint16_t>(sizeof request + title.size() - 1);
        m_guild.Receive(hero, ByteWriter().Write(request).WriteText(title).Take());
    };

    // The master titles the member: the window has its answer, and those near see the title over his head.
    entitle(leader, "Hero2", 1, "Kiếm Khách"_tcvn);
    const std::vector<Bytes> told = Took(1);
    ASSERT_EQ(told.size(), 2u);
    // Four bytes of head, four of name id, one of page and ten for the title, one byte for each
    // letter in this encoding, make 19, so the length reads 18.
    EXPECT_EQ(told[0], Join(Bytes{s2c_extendtong, 18, 0, s2c_tong_set_title}, Le32(NameId(m_heroes[1])), Bytes{1},
                            AsBytes("Kiếm Khách"_tcvn)));
    EXPECT_EQ(titleOf("Hero2"), "Kiếm Khách"_tcvn);
    const auto head = ByteReader(told[1]).Read<NPC_TITLE_SYNC>();
    ASSERT_TRUE(head);
    EXPECT_EQ(uint32_t{head->m_dwNpcID}, 2u);
    // The title has no field in the record: it is whatever follows NPC_TITLE_SYNC up to the end of
    // the message.
    EXPECT_EQ(AsText(ByteSpan(told[1]).subspan(sizeof(NPC_TITLE_SYNC))), "Kiếm Khách"_tcvn);
    EXPECT_THAT(Got(2), ElementsAre(kTitle));

    // Refused with a line: too short, a stale figure, one not below him; a plain member titles nobody.
    entitle(leader, "Hero2", 1, "ab");
    entitle(leader, "Hero2", 2, "Đao Khách"_tcvn);
    entitle(m_heroes[1], "Hiệp Khách 10"_tcvn, 1, "Đao Khách"_tcvn);
    // The master's two refused titles give a line each. The plain member's attempt gives no line
    // to him and nothing to the master.
    EXPECT_THAT(Got(1), ElementsAre(kSystemText, kSystemText));
    EXPECT_THAT(Got(2), IsEmpty());
    EXPECT_EQ(titleOf("Hero2"), "Kiếm Khách"_tcvn);

    // All plain members of one sex at once; managers and the other sex keep theirs.
    TONG_APPLY_ALL_TITLE_COMMAND all{.m_btSex = 1};
    const std::string women = "Nữ Hiệp"_tcvn;
    all.Head.m_wLength = static_cast<uint16_t>(sizeof all + women.size() - 1);
    m_guild.Receive(leader, ByteWriter().Write(all).WriteText(women).Take());
    const auto set = TongAnswer<TONG_SETALL_TITLE_SYNC>(Took(1), s2c_tong_set_all_title);
    ASSERT_TRUE(set);
    EXPECT_EQ(int{set->m_btSex}, 1);
    for (const VTMemInfomation& each : m_guild.Members()) {
        const bool bTitled = each.MemberClass == 1 && each.btSex == 1;
        // Compares two truths, so the check fails both when a plain woman lacks the title and when
        // somebody else has got it.
        EXPECT_EQ(FieldText(each.szTitle) == women, bTitled) << FieldText(each.szName);
    }
    EXPECT_EQ(titleOf("Hero2"), "Kiếm Khách"_tcvn) << "a man";
}

TEST_F(SampleGuildTest, OneAboveMakesAMemberBelowRetireOnce)
{
    Hero& leader = EnterAsLeader(1);
    Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    const std::string manager = "Hiệp Khách 03"_tcvn;
    const auto retire = [&](Hero& hero, std::string_view name, uint8_t btFigure) {
        Says(hero,
             TONG_APPLY_FRETIRE_COMMAND{.m_dwTargetID = g_FileName2Id(name), .m_btFigure = btFigure, .m_btPage = 0});
    };
    // The figure sent must be the target's present one, 2 for this manager.
    retire(leader, manager, 2);
    const auto retired = TongAnswer<TONG_FRETIRE_SYNC>(Took(1), s2c_tong_force_retire);
    ASSERT_TRUE(retired);
    EXPECT_EQ(+retired->m_dwTargetID, g_FileName2Id(manager));
    // The lowest bit of dwParam marks a retired member. His row and his figure stay.
    EXPECT_EQ(m_guild.Members()[Row(manager)].dwParam & 1, 1u);
    EXPECT_EQ(int{m_guild.Members()[Row(manager)].MemberClass}, 2) << "keeps his figure";
    retire(leader, manager, 2);
    retire(leader, "Hiệp Khách 04"_tcvn, 1);
    EXPECT_THAT(Got(1), ElementsAre(kSystemText, kSystemText)) << "already retired; a stale figure";
    retire(m_heroes[1], "Hiệp Khách 10"_tcvn, 1);
    EXPECT_THAT(Got(2), IsEmpty()) << "a plain member makes nobody retire";
}

TEST_F(SampleGuildTest, ADirectorPostsANoticePaidByTheGuildAndAnswersThoseBelowItsAcceptingLevel)
{
    Hero& leader = EnterAsLeader(1);
    Hero& low = Graduate(Enter(2));
    Hero& high = Graduate(Enter(3));
    // Has to come after Graduate, which sets the level itself. The notice posted below refuses
    // under 8 and accepts at once from 20, so level 10 lies between the two and level 20 is
    // exactly at the upper one.
    low.level = 10;
    high.level = 20;
    const uint32_t guildId = g_FileName2Id(testbed::kGuildName);
    const auto post = [&](int32_t nCost) {
        TONG_APPLY_PUBLIC_RECRUIT_COMMAND request{
            .nCost = nCost, .btAcceptLevel = 20, .btRefuseLevel = 8, .TrendSel = 2, .ActSel = {3, 0, 0, 0}};
        const std::string_view words = "Tuyen hiep khach";
        request.Head.m_wLength = static_cast<uint16_t>(sizeof request + words.size() - 1);
        m_guild.Receive(leader, ByteWriter().Write(request).WriteText(words).Take());
        return Took(1);
    };
    // Asks for the records of kind 4 and gives the names in them. An entry has ten bytes that are
    // skipped, then a byte with the length of the name, then the name.
    const auto applicants = [&] {
        Says(leader, TONG_APPLY_GETREC_COMMAND{.m_btRecType = 4});
        std::vector<std::string> names;
        for (const Bytes& message : Took(1)) {
            if (message[3] != s2c_tong_records)
                continue;
            ByteReader reader(ByteSpan(message).subspan(sizeof(S2C_TONG_HEAD)));
            const auto sync = reader.Read<TONG_RECORD_INFO_SYNC>();
            for (unsigned i = 0; i < sync->wCount; ++i) {
                reader.Skip(10);
                const uint8_t nLength = *reader.Read<uint8_t>();
                names.emplace_back(*reader.ReadText(nLength));
            }
        }
        return names;
    };
    leader.money = 2'000'000;
    // The master's 2'000'000 bring the guild from 3'500'000 to 5'500'000 and also complete the
    // week's goal, whose prize adds 200'000: 5'700'000 to spend.
    Says(leader, TONG_APPLY_ACTIONMONEY_COMMAND{.m_btMType = 0, .m_btMDetailType = 1, .m_nMoney = 2'000'000});
    m_got.clear();

    // More than the guild's money is refused with what it lacks; what it has pays for the notice.
    std::vector<Bytes> got = post(6'000'000);
    ASSERT_EQ(got.size(), 1u);
    // The guild lacks 300'000, but the message names the whole price of 6'000'000, not the
    // difference.
    EXPECT_EQ(got[0], Join(Bytes{s2c_extendtong, 8, 0, s2c_tong_result, 5}, Le32(6'000'000)));
    got = post(3'000'000);
    EXPECT_EQ(got.size(), 1u);
    // The guild could pay 3'000'000, so it is the least price of a notice that refuses this one.
    EXPECT_EQ(got[0][0], s2c_msgshow) << "below the least";
    got = post(5'000'000);
    const auto head = TongAnswer<KTongInfo>(got, s2c_tong_head_info);
    ASSERT_TRUE(head) << "the money that is left";
    // 700'000 are left. The earlier refused posts took nothing.
    EXPECT_EQ(+head->m_TStruct.nMoney, 3'500'000 + 2'000'000 + 200'000 - 5'000'000) << "the week's prize too";

    Says(low, TONG_APPLY_GETREC_COMMAND{.m_btRecType = 0});
    const std::vector<Bytes> board = Took(2);
    ASSERT_EQ(board.size(), 1u);
    // The four bytes after the head are the part, the page number in two bytes and the count of
    // notices.
    ByteReader reader(ByteSpan(board[0]).subspan(sizeof(S2C_TONG_HEAD) + 4));
    const auto notice = reader.Read<VTRecruitInfoSync>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(int{notice->btRefuseLevel}, 8);
    EXPECT_EQ(+notice->nCost, 5'000'000);
    EXPECT_EQ(reader.ReadText(notice->btMsgLen), "Tuyen hiep khach");

    // At the accepting level he joins at once; below it he waits, and the master hears of him.
    Says(high, TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId});
    EXPECT_NE(Row("Hero3"), -1);
    m_got.clear();
    Says(low, TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId});
    EXPECT_EQ(Row("Hero2"), -1);
    EXPECT_THAT(Got(2), ElementsAre(kSystemText));
    EXPECT_THAT(Got(1), ElementsAre(kSystemText));
    EXPECT_THAT(applicants(), ElementsAre("Hero2"));

    // A member answers nobody; the master's yes takes him in and empties the list.
    Says(high, TONG_APPLY_JOINR_ACCEPT_COMMAND{.m_dwDestID = low.id});
    // Hero3 has just become a plain member himself, and that gives him no say over those who wait.
    EXPECT_EQ(Row("Hero2"), -1);
    // The one who waits is named by his player id here, not by the id made from his name.
    Says(leader, TONG_APPLY_JOINR_ACCEPT_COMMAND{.m_dwDestID = low.id});
    EXPECT_NE(Row("Hero2"), -1);
    EXPECT_THAT(applicants(), IsEmpty());
    m_got.clear();

    // Taken down, the board is empty and nobody joins from it.
    Says(leader, TONG_APPLY_DELRECRUIT_COMMAND{});
    EXPECT_THAT(Got(1), ElementsAre(kSystemText));
    Hero& late = Graduate(Enter(4));
    // Well above the accepting level of the old notice, so it can only be the missing notice that
    // keeps him out.
    late.level = 30;
    Says(late, TONG_APPLY_GETREC_COMMAND{.m_btRecType = 0});
    const std::vector<Bytes> empty = Took(4);
    ASSERT_EQ(empty.size(), 1u);
    // The fourth byte behind the head is the number of notices.
    EXPECT_EQ(empty[0][sizeof(S2C_TONG_HEAD) + 3], 0) << "no notice";
    Says(late, TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId});
    EXPECT_THAT(Got(4), ElementsAre(kSystemText));
    EXPECT_EQ(Row("Hero4"), -1);
}

TEST_F(SampleGuildTest, WithNoOtherGuildItListsNoUnionAndItselfAloneAndRefusesUnionsAndChallengesWithALine)
{
    Hero& leader = EnterAsLeader(1);
    Hero& outsider = Enter(3);
    const uint32_t guildId = g_FileName2Id(testbed::kGuildName);
    m_got.clear();

    Says(leader, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 2});
    std::vector<Bytes> got = Took(1);
    ASSERT_EQ(got.size(), 1u);
    // Eight bytes in all, so the length reads 7.
    EXPECT_EQ(got[0], (Bytes{s2c_extendtong, 7, 0, s2c_tong_all_unions, 0, 0, 1, 0})) << "an empty page, complete";
    Says(leader, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 4});
    got = Took(1);
    ASSERT_EQ(got.size(), 1u);
    ByteReader reader(ByteSpan(got[0]).subspan(sizeof(S2C_TONG_HEAD)));
    EXPECT_EQ(int{reader.Read<TONG_TONGLIST_INFO_SYNC>()->m_btTCount}, 1);
    const auto listed = reader.Read<VTongList>();
    ASSERT_TRUE(listed);
    EXPECT_EQ(+listed->dwID, guildId);
    EXPECT_EQ(FieldText(listed->szName), testbed::kGuildName);
    Says(outsider, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 4});
    EXPECT_THAT(Got(3), IsEmpty()) << "the lists are the members'";

    TONG_APPLY_CREATEUNION_COMMAND found;
    // The name goes into a field of fixed width inside the record, so Says can set the length
    // here.
    SetField(found.m_szUnion, "Lien Minh");
    Says(leader, found);
    Says(leader, TONG_APPLY_JOINUNION_COMMAND{.m_dwDstUnion = 5});
    Says(leader, TONG_APPLY_ACCEPTUNION_COMMAND{.m_dwTongID = 5});
    Says(leader, TONG_APPLY_KICKUNION_COMMAND{.m_dwTongID = 5});
    Says(leader, TONG_APPLY_LEAVEUNION_COMMAND{});
    Says(leader, TONG_APPLY_CHALLENGE_COMMAND{.m_dwDesTongID = guildId});
    Says(leader, TONG_APPLY_CHALLENGE_COMMAND{.m_dwDesTongID = guildId + 1});
    // One line for each of the seven requests: founding, joining, accepting, expelling, leaving,
    // and two challenges, one to the guild itself and one to a guild that does not exist.
    EXPECT_THAT(Got(1),
                ElementsAre(kSystemText, kSystemText, kSystemText, kSystemText, kSystemText, kSystemText, kSystemText));
}

TEST_F(SampleGuildTest, ADirectorLearnsOpensRaisesAndDropsWorkshopsPaidFromTheGuildsFunds)
{
    Hero& leader = EnterAsLeader(1);
    Hero& member = Enter(2);
    ASSERT_NO_FATAL_FAILURE(JoinSecond());
    // The state is 0 for a workshop not learnt, 2 for one learnt but not open and 1 for an open
    // one. Learning thus leads from 0 to 2, opening from 2 to 1, and dropping back to 0.
    struct Shown {
        int nState, nLevel, nEffect;
        std::string description;
    };
    const auto workshops = [&](uint32_t id) {
        std::vector<Shown> shown;
        // Keeps just the messages about single workshops, so the summary and lines of text do not
        // count. State, level and effect are bytes 5, 6 and 7, and the description starts at byte
        // 8.
        for (const Bytes& message : Took(id)) {
            if (message[0] != s2c_extendtong || message[3] != s2c_tong_one_workshop)
                continue;
            shown.push_back({message[5], message[6], message[7], std::string(AsText(ByteSpan(message).subspan(8)))});
            EXPECT_EQ(message.back(), 0) << "the description ends with a zero";
        }
        return shown;
    };
    // The second number is the action: 4 learns, 5 opens, 7 raises, 9 drops, 11 moves guild money
    // to the building fund. The first is the workshop, counted from 0, except with 11, where it is
    // the sum.
    const auto work = [&](Hero& hero, uint32_t dwIndex, uint32_t dwCode) {
        m_guild.ReceiveWord(hero, dwIndex, dwCode);
    };

    // Every member reads them: the summary, then the seven.
    Says(member, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 5});
    // A copy, not Took: the inbox must stay full for workshops(2), which reads the same messages
    // below.
    const std::vector<Bytes> got = m_got[2];
    ASSERT_EQ(got.size(), 8u);
    const auto head = ByteReader(got[0]).Peek<VTWorkShopHead>();
    // The two that are learnt, the first open and the second not.
    EXPECT_EQ(int{head->btCount}, 2);
    EXPECT_EQ(int{head->btMaxCount}, 7);
    std::vector<Shown> shown = workshops(2);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(+shown[0].nState, 1);
    EXPECT_EQ(+shown[1].nState, 2);
    EXPECT_EQ(+shown[2].nState, 0);
    EXPECT_THAT(shown[2].description, ::testing::HasSubstr("500000"));

    // A member works on none; the master learns the third for the guild's money, opens it, and it shows opening.
    work(member, 2, 4);
    EXPECT_THAT(Got(2), IsEmpty());
    work(leader, 2, 4);
    shown = workshops(1);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(+shown[2].nState, 2);
    EXPECT_EQ(+shown[2].nLevel, 1);
    Says(leader, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0});
    // 3'500'000 less the 500'000 that the description of this workshop named.
    EXPECT_EQ(+TongAnswer<KTongInfo>(Took(1), s2c_tong_head_info)->m_TStruct.nMoney, 3'000'000);
    work(leader, 2, 5);
    shown = workshops(1);
    // The list of seven is followed by an eighth message for the same workshop, which is why the
    // new state is read from place 7 and not from place 2.
    ASSERT_EQ(shown.size(), 8u) << "then once more with its effect";
    EXPECT_EQ(+shown[7].nState, 1);
    EXPECT_EQ(+shown[7].nEffect, 1);

    // Raised out of the building fund, which the guild's money feeds, as far as the buildings' level allows.
    work(leader, 2, 7);
    EXPECT_THAT(Got(1), ElementsAre(kSystemText)) << "the fund is short";
    work(leader, 1'000'000, 11);
    Says(leader, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0});
    const auto funded = TongAnswer<KTongInfo>(Took(1), s2c_tong_head_info);
    // 250'000 were in the fund and 1'000'000 came from the guild's money, which falls from
    // 3'000'000 to 2'000'000.
    EXPECT_EQ(+funded->m_TStruct.nBuildFund, 1'250'000);
    EXPECT_EQ(+funded->m_TStruct.nMoney, 2'000'000);
    work(leader, 2, 7);
    shown = workshops(1);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.back().nEffect, 3);
    work(leader, 2, 7);
    shown = workshops(1);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.back().nLevel, 3);
    work(leader, 2, 7);
    // The two raises brought it from level 1 to 3, and the third stops there. No message about a
    // workshop comes with the refusal.
    EXPECT_THAT(Got(1), ElementsAre(kSystemText)) << "past the buildings' level";

    // Refused with a line: learnt again, opened while open, a workshop that is not.
    work(leader, 2, 4);
    work(leader, 2, 5);
    work(leader, 3, 5);
    EXPECT_THAT(Got(1), ElementsAre(kSystemText, kSystemText, kSystemText));
    work(leader, 9, 5);
    // There are seven workshops, 0 to 6. A number beyond them is ignored, while a real workshop in
    // the wrong state gets a line.
    EXPECT_THAT(Got(1), IsEmpty());

    // Dropped, it is as if never learnt.
    work(leader, 2, 9);
    // Seven messages without an eighth, as after learning: no effect is reported for a workshop
    // that is gone.
    shown = workshops(1);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(+shown[2].nState, 0);
}

TEST_F(SampleGuildTest, AnExpulsionCostsTheFeeItsWindowToldAndAFeeTheGuildLacksIsRefusedWithWhatItLacks)
{
    Hero& leader = EnterAsLeader(1);
    const std::string recruit = "Hiệp Khách 10"_tcvn;
    // Worked out from the member's own contribution, so the test still holds when the sample's
    // roster gives him another sum.
    const int32_t nFee = m_guild.Members()[Row(recruit)].nOffer * 9;
    ASSERT_GT(nFee, 5'000);
    ASSERT_LT(nFee, 2'500'000);
    const auto fundsTooLow = [](int32_t nValue) {
        return Join(Bytes{s2c_extendtong, 8, 0, s2c_tong_result, 5}, Le32(static_cast<uint32_t>(nValue)));
    };
    // Takes out all the guild has. The same 3'500'000 then lie in the master's bag, from where he
    // gives them back further down.
    Says(leader, TONG_APPLY_ACTIONMONEY_COMMAND{.m_btMType = 0, .m_btMDetailType = 0, .m_nMoney = 3'500'000});
    m_got.clear();

    // With nothing left, neither the camp nor an expulsion is paid for, and nothing changes.
    Says(leader, TONG_APPLY_CHANGECAMP_COMMAND{.btCamp = 1});
    Says(leader, TONG_APPLY_KICK_COMMAND{.m_dwTargetID = g_FileName2Id(recruit), .m_btTargetFg = 1});
    // The two refusals come in the order of the requests: 100'000 for the change of camp, then the
    // fee of the expulsion.
    EXPECT_THAT(Took(1), ElementsAre(fundsTooLow(100'000), fundsTooLow(nFee)));
    EXPECT_EQ(int{m_guild.Camp()}, 3);
    EXPECT_NE(Row(recruit), -1);

    // Given back, the money pays the fee: nine times what he contributed.
    Says(leader, TONG_APPLY_ACTIONMONEY_COMMAND{.m_btMType = 0, .m_btMDetailType = 1, .m_nMoney = 3'500'000});
    m_got.clear();
    Says(leader, TONG_APPLY_KICK_COMMAND{.m_dwTargetID = g_FileName2Id(recruit), .m_btTargetFg = 1});
    const auto kicked = TongAnswer<TONG_KICK_SYNC>(Took(1), s2c_tong_kick);
    ASSERT_TRUE(kicked);
    // Giving the money back counts towards the week's goal and completes it, since 420'000 and
    // 3'500'000 are more than the 1'000'000 needed. That is where the extra 200'000 come from.
    EXPECT_EQ(+kicked->m_nMoney, 3'500'000 + 200'000 - nFee) << "the week's prize came with the money given";
    EXPECT_EQ(Row(recruit), -1);
}

TEST_F(SampleGuildTest, AskingToFoundAnotherGuildIsRefusedWithTheOneThereIs)
{
    Hero& hero = Graduate(Enter(1));
    TONG_APPLY_CREATE_COMMAND found{.m_btCamp = 1};
    // The 5 is the length of "Bang2", which follows the record.
    found.Head.m_wLength = sizeof found + 5 - 1;
    m_guild.Receive(hero, ByteWriter().Write(found).WriteText("Bang2").Take());
    // TookAll, since the talk box that Took and Got leave out is one of the three messages checked
    // here.
    const std::vector<Bytes> got = TookAll(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0][0], s2c_msgshow);
    EXPECT_EQ(got[1][0], s2c_scriptaction) << "said again in front of the window that asked";
    EXPECT_EQ(got[2], (Bytes{s2c_extendtong, 4, 0, s2c_tong_create_fail, 2}));
    EXPECT_EQ(Row("Hero1"), -1);
}

namespace {

/// The names of the member list messages, in the order sent, with their figures.
std::vector<std::pair<std::string, int>> ListedMembers(const std::vector<Bytes>& messages)
{
    std::vector<std::pair<std::string, int>> listed;
    for (const Bytes& message : messages) {
        if (message[0] != s2c_extendtong || message[3] != s2c_tong_member_list)
            continue;
        ByteReader reader(ByteSpan(message).subspan(sizeof(S2C_TONG_HEAD)));
        // Three bytes about the page stand before the count.
        reader.Skip(3);
        const auto nCount = reader.Read<uint8_t>();
        // Without a count nothing is read, and a record cut short adds no entry, so a damaged page
        // shows up as a list that is too short.
        for (int i = 0; nCount && i < *nCount; ++i)
            if (const auto member = reader.Read<VTMemInfomation>())
                listed.emplace_back(std::string(FieldText(member->szName)), member->MemberClass);
    }
    return listed;
}

// A template, so one helper serves the member arrays of both head data records. The caller must
// not ask for more members than the array holds.
template <typename Members>
std::vector<int> Figures(const Members& members, int nCount)
{
    std::vector<int> figures;
    for (int i = 0; i < nCount; ++i)
        figures.push_back(members[i].m_Figure);
    return figures;
}

TEST_F(SampleGuildTest, ItsListsShowTheMasterAndThoseAboveFirstAndThePlayersFirstOfTheirFigureInTheOrderTheyCame)
{
    const uint32_t guildId = g_FileName2Id(testbed::kGuildName);
    Hero& first = Graduate(Enter(1));
    Hero& second = Graduate(Enter(2));
    Hero& outside = Enter(3);
    Says(first, TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId});
    Says(second, TONG_APPLY_JOINRECRUIT_COMMAND{.m_dwTongID = guildId});
    // Both players are counted in the 32, so 30 belong to the guild itself. The page checks below
    // rely on this number.
    ASSERT_EQ(m_guild.Members().size(), 32u);
    m_got.clear();

    // The head data's first members, to a member and to one outside alike: the master, the directors, the managers.
    const std::vector<int> aboveFirst{4, 3, 3, 2, 2, 2, 2, 1};
    Says(first, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0, .m_nParam1 = guildId});
    const auto head = TongAnswer<KTongInfo>(Took(1), s2c_tong_head_info);
    ASSERT_TRUE(head);
    ASSERT_EQ(int{head->m_nCount}, 8);
    // One master, two directors and four managers fill the first seven places, which leaves one
    // for the first plain member.
    EXPECT_EQ(Figures(head->m_sMember, 8), aboveFirst);
    EXPECT_EQ(FieldText(head->m_sMember[0].m_szName), testbed::kGuildLeaderName);
    Says(outside, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 0, .m_nParam1 = guildId});
    const auto other = TongAnswer<VTHeadInfoWithMem>(Took(3), s2c_tong_other_head_info);
    ASSERT_TRUE(other);
    EXPECT_EQ(Figures(other->m_sMember, 8), aboveFirst);

    // The member pages go on the same way, the players first among the plain members, the first of them before the
    // second.
    std::vector<std::pair<std::string, int>> listed;
    // The 32 members fit on two pages, and both are joined into one list to check the order across
    // the page break.
    for (uint8_t btPage = 0; btPage < 2; ++btPage) {
        Says(first, TONG_APPLY_INFO_COMMAND{.m_btInfoID = 1, .m_nParam1 = guildId, .m_nParam2 = btPage});
        std::ranges::copy(ListedMembers(Took(1)), std::back_inserter(listed));
    }
    ASSERT_EQ(listed.size(), 32u);
    // With greater as the order, the figures may stay equal or fall but never rise from one member
    // to the next.
    EXPECT_TRUE(std::ranges::is_sorted(listed, std::greater{}, &std::pair<std::string, int>::second));
    // Seven members stand above the plain ones, so the first plain member has index 7. Hero1
    // joined before Hero2 and comes first.
    EXPECT_EQ(listed[7].first, "Hero1");
    EXPECT_EQ(listed[8].first, "Hero2");
    EXPECT_EQ(listed[9].second, 1) << "and the guild's own plain members after them";
}

} // namespace
