#include "testbed/server/SampleTeams.h"

#include "net/protocol/PlayerStateRecords.h"
#include "net/protocol/TeamRecords.h"
#include "net/protocol/TeamSyncRecords.h"
#include "testbed/server/WorldMessages.h"

#include <gmock/gmock.h>

#include <deque>

namespace {

using testbed::Hero;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SampleTeamsTest : public ::testing::Test {
protected:
    Hero& Add(uint32_t id, int mapId = 1)
    {
        Hero& hero = m_heroes.emplace_back();
        static_cast<testbed::Actor&>(hero) = testbed::PlayerActor(id, "Hero" + std::to_string(id));
        hero.mapId = mapId;
        hero.send = [this, id](ByteSpan message) { m_got[id].emplace_back(message.begin(), message.end()); };
        return hero;
    }
    template <PlainRecord Record>
    void Says(Hero& hero, const Record& record)
    {
        ASSERT_TRUE(m_teams.Receive(hero, RecordBytes(record)));
    }
    /// The ids of the messages that the hero got since the last call.
    std::vector<int> Got(uint32_t id) { return Ids(std::exchange(m_got[id], {})); }
    static std::vector<int> Ids(const std::vector<Bytes>& messages)
    {
        std::vector<int> ids;
        for (const Bytes& message : messages)
            ids.push_back(message[0]);
        return ids;
    }

    /// The team role that the hero's vitals carry now.
    int RoleInVitals(Hero& hero)
    {
        m_got[hero.id].clear();
        hero.SendVitals();
        const std::vector<Bytes> got = std::exchange(m_got[hero.id], {});
        if (got.size() != 1 || got[0][0] != s2c_synccurplayernormal)
            return -1;
        return ByteReader(got[0]).ReadPadded<CURPLAYER_NORMAL_SYNC>().m_btTeamData & 3;
    }

    std::deque<Hero> m_heroes;
    std::map<uint32_t, std::vector<Bytes>> m_got;
    testbed::SampleTeams m_teams{[this](uint32_t id) {
        const auto found = std::ranges::find(m_heroes, id, &testbed::Actor::id);
        return found != m_heroes.end() && found->send ? &*found : nullptr;
    }};
};

TEST_F(SampleTeamsTest, AnInviteeWhoAcceptsJoinsAndEveryMemberIsToldOfTheWholeTeam)
{
    Hero& captain = Add(1);
    Hero& friendly = Add(2);
    Hero& far = Add(3, 2);
    Says(captain, PLAYER_APPLY_CREATE_TEAM{});
    EXPECT_THAT(Got(1), ElementsAre(s2c_teamcreatesuccess, s2c_teamselfinfo));

    Says(captain, TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = 2});
    Says(captain, TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = 3});
    const std::vector<Bytes> invites = std::exchange(m_got[2], {});
    ASSERT_THAT(Ids(invites), ElementsAre(s2c_teaminviteadd));
    EXPECT_EQ(int{ByteReader(invites[0]).ReadPadded<TEAM_INVITE_ADD_SYNC>().m_nIdx}, 1);
    EXPECT_EQ(AsText(ByteSpan(invites[0]).subspan(sizeof(TEAM_INVITE_ADD_SYNC))), "Hero1");
    EXPECT_THAT(Got(3), IsEmpty()) << "on another map";

    Says(friendly, TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = 1});
    EXPECT_THAT(m_teams.TeamOf(2), ElementsAre(1u, 2u));
    // The captain hears of the newcomer by name, the newcomer whose team he joined.
    const std::vector<Bytes> told = std::exchange(m_got[1], {});
    ASSERT_THAT(Ids(told), ElementsAre(s2c_teamaddmember, s2c_teamselfinfo));
    EXPECT_EQ(std::string_view(ByteReader(told[0]).ReadPadded<PLAYER_TEAM_ADD_MEMBER>().m_szName), "Hero2");
    EXPECT_EQ(std::string_view(ByteReader(told[1]).ReadPadded<PLAYER_SEND_SELF_TEAM_INFO>().m_szNpcName[1]), "Hero2");
    EXPECT_THAT(Got(2), ElementsAre(s2c_teamselfinfo, s2c_msgshow));

    // A refusal, or an answer to a player who leads no team, changes nothing.
    Says(far, TEAM_REPLY_INVITE_COMMAND{.m_btResult = 0, .m_nIndex = 1});
    Says(far, TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = 2});
    EXPECT_THAT(m_teams.TeamOf(3), IsEmpty());

    // A second team is refused; the client then asks for the one it is in, and is told.
    m_got.clear();
    Says(captain, PLAYER_APPLY_CREATE_TEAM{});
    Says(captain, PLAYER_APPLY_TEAM_INFO{.m_dwNpcID = 1});
    EXPECT_THAT(Got(1), ElementsAre(s2c_teamcreatefalse, s2c_teamselfinfo));
    Says(far, PLAYER_APPLY_TEAM_INFO{.m_dwNpcID = 3});
    EXPECT_THAT(Got(3), IsEmpty());
}

TEST_F(SampleTeamsTest, AMemberWhoLeavesLeavesTheTeamAndACaptainWhoLeavesBreaksItUp)
{
    Hero& captain = Add(1);
    Hero& first = Add(2);
    Add(3);
    Says(captain, PLAYER_APPLY_CREATE_TEAM{});
    for (uint32_t id : {2u, 3u}) {
        Says(captain, TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = id});
        Says(m_heroes[id - 1], TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = 1});
    }
    ASSERT_THAT(m_teams.TeamOf(1), ElementsAre(1u, 2u, 3u));
    m_got.clear();

    Says(first, PLAYER_APPLY_LEAVE_TEAM{});
    EXPECT_THAT(m_teams.TeamOf(1), ElementsAre(1u, 3u));
    for (uint32_t id : {1u, 2u, 3u}) {
        // The chat names who left, and then the team loses him.
        const std::vector<Bytes> got = std::exchange(m_got[id], {});
        ASSERT_EQ(got.size(), 2u) << id;
        EXPECT_EQ(got[0][0], s2c_msgshow) << id;
        EXPECT_EQ(uint32_t{ByteReader(got[1]).ReadPadded<PLAYER_LEAVE_TEAM>().m_dwNpcID}, 2u) << id;
    }

    // The captain leaves the game: each who stays is told that he himself is out of the team.
    captain.send = nullptr;
    m_teams.Leave(captain);
    EXPECT_THAT(m_teams.TeamOf(3), IsEmpty());
    const std::vector<Bytes> got = std::exchange(m_got[3], {});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0][0], s2c_msgshow);
    EXPECT_EQ(uint32_t{ByteReader(got[1]).ReadPadded<PLAYER_LEAVE_TEAM>().m_dwNpcID}, 3u);
    EXPECT_THAT(Got(1), IsEmpty());
}

// A client that reads "no team" in its vitals while it holds one drops it and asks again, and a member joining
// meanwhile goes unnoticed: the vitals must say what the teams say.
TEST_F(SampleTeamsTest, EachPlayersVitalsCarryHisRoleInHisTeam)
{
    Hero& captain = Add(1);
    Hero& first = Add(2);
    Hero& second = Add(3);
    const auto roles = [&] { return std::vector{RoleInVitals(captain), RoleInVitals(first), RoleInVitals(second)}; };
    EXPECT_THAT(roles(), ElementsAre(TEAM_ROLE_NONE, TEAM_ROLE_NONE, TEAM_ROLE_NONE));

    Says(captain, PLAYER_APPLY_CREATE_TEAM{});
    EXPECT_THAT(roles(), ElementsAre(TEAM_ROLE_CAPTAIN, TEAM_ROLE_NONE, TEAM_ROLE_NONE));
    for (Hero* pHero : {&first, &second}) {
        Says(captain, TEAM_INVITE_ADD_COMMAND{.m_dwNpcID = pHero->id});
        Says(*pHero, TEAM_REPLY_INVITE_COMMAND{.m_btResult = 1, .m_nIndex = 1});
    }
    EXPECT_THAT(roles(), ElementsAre(TEAM_ROLE_CAPTAIN, TEAM_ROLE_MEMBER, TEAM_ROLE_MEMBER));

    Says(first, PLAYER_APPLY_LEAVE_TEAM{});
    EXPECT_THAT(roles(), ElementsAre(TEAM_ROLE_CAPTAIN, TEAM_ROLE_NONE, TEAM_ROLE_MEMBER));
    // A captain who leaves takes the team with him.
    Says(captain, PLAYER_APPLY_LEAVE_TEAM{});
    EXPECT_THAT(roles(), ElementsAre(TEAM_ROLE_NONE, TEAM_ROLE_NONE, TEAM_ROLE_NONE));
}

} // namespace
