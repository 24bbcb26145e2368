// A newcomer rides to the forest, where a battle goes on, and back to the village. The battlefield is played on a game
// server of its own, so leaving it sends the client on to the server of the towns, and the battle's panel goes with
// the battlefield. One who leaves the game there and comes back finds the panel again. Each stage leaves a picture.
#include "core/world/KSubWorld.h"
#include "tests/support/app/ClientFixture.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/hud/KUiESCDlg.h"
#include "ui/login/KUiLoginBackGround.h"
#include "ui/login/KUiLoginEx.h"
#include "ui/login/KUiSelectServer.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/shell/UiShell.h"

#include <gmock/gmock.h>

namespace {

using UI = FrontEndFixture;

class BattlefieldRoad : public ClientFixture {
protected:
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

TEST_F(BattlefieldRoad, WhoComesBackIntoTheGameOnTheBattlefieldSeesItsPanel)
{
    ASSERT_TRUE(LaunchAndUpdate());
    ASSERT_TRUE(EnterAsNewRole("returner", "battle", "Hồi Binh"));
    m_roleName = m_servers.login.accounts.Roles("returner").at(0).Name;
    ASSERT_TRUE(OnMap(testbed::kVillage.id));
    ASSERT_NO_FATAL_FAILURE(TalkAndAnswer(Elder(), "Đến Rừng Trúc"));
    ASSERT_TRUE(OnMap(testbed::kForest.id));
    ASSERT_TRUE(StepUntil([] { return UiBattleAchieve::GetIfVisible() != nullptr; }));
    Shoot("before-leaving");

    // The game menu's exit leads to the server list of this login, and the account logs in again from there.
    ASSERT_TRUE(ExitToServerList());
    EXPECT_EQ(UiBattleAchieve::GetIfVisible(), nullptr);
    ASSERT_TRUE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return UiIsInGame() && !KUiLoginBackGround::GetSelf(); }));
    ASSERT_TRUE(OnMap(testbed::kForest.id));

    ASSERT_TRUE(StepUntil([] { return UiBattleAchieve::GetIfVisible() != nullptr; }))
        << "the news of the battle came before the panel could show";
    Shoot("back-in-the-game");
}

} // namespace
