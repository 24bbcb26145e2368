// A newcomer rides to the forest, where a battle goes on, and back to the village. The battlefield is played on a game
// server of its own, so leaving it sends the client on to the server of the towns, and the battle's panel goes with
// the battlefield. Each stage leaves a picture.
#include "core/world/KSubWorld.h"
#include "tests/support/app/ClientFixture.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"

#include <gmock/gmock.h>

namespace {

class BattlefieldRoad : public ClientFixture {
protected:
    template <class Action>
    auto OnServer(Action action)
    {
        return m_servers.login.game.Link().Locked(action);
    }
    testbed::Hero& Me() { return *m_servers.world.FindHero(m_roleName); }

    /// The elder of the hero's map, and not one of the townsfolk who share his looks.
    uint32_t Elder()
    {
        return OnServer([this] { return m_servers.world.ElderOf(Me().mapId); });
    }
    bool OnMap(int nMapId)
    {
        return StepUntil(
            [&] { return OnServer([&] { return Me().mapId; }) == nMapId && SubWorld.m_SubWorldID == nMapId; });
    }
    void Shoot(std::string_view stage)
    {
        StepFor(std::chrono::seconds(2));
        SaveScreenshot(fmt::format("e2e-battlefield-{:02}-{}", ++m_nStage, stage));
    }

    std::string m_roleName;
    int m_nStage = 0;
};

TEST_F(BattlefieldRoad, TheBattlesPanelStaysOnTheBattlefield)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("warrior", "battle", "Chiến Binh"));
    m_roleName = m_servers.login.accounts.Roles("warrior").at(0).Name;
    ASSERT_TRUE(OnMap(testbed::kVillage.id));
    EXPECT_EQ(UiBattleAchieve::GetIfVisible(), nullptr);
    const int nEntries = m_servers.login.game.EntryCount();

    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(Elder(), "Đến Rừng Trúc"));
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    ASSERT_TRUE(StepUntil([] { return UiBattleAchieve::GetIfVisible() != nullptr; }));
    EXPECT_EQ(m_servers.login.game.EntryCount(), nEntries) << "the towns' server also serves the way in";
    Shoot("forest");

    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(Elder(), "Về Làng Tre"));
    ASSERT_TRUE(OnMap(testbed::kVillage.id));
    StepFor(std::chrono::seconds(1));
    EXPECT_EQ(UiBattleAchieve::GetIfVisible(), nullptr);
    EXPECT_EQ(UiBattleRank::GetIfVisible(), nullptr);
    EXPECT_EQ(m_servers.login.game.EntryCount(), nEntries + 1);
    Shoot("village");

    // Back on the battlefield the news of the battle brings the panel again.
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(Elder(), "Đến Rừng Trúc"));
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    ASSERT_TRUE(StepUntil([] { return UiBattleAchieve::GetIfVisible() != nullptr; }));
    Shoot("forest-again");
}

} // namespace
