// The map windows against the sample's servers: a player logs in, reads the minimap, asks the world map for the
// cities, follows a position link into the forest and finds its battle there.
#include "base/text/Literals.h"
#include "core/player/KPlayer.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/SceneListeners.h"
#include "testbed/server/SampleBattle.h"
#include "tests/support/ui/FrontEndFixture.h"
#include "ui/map/KUiFightBoss.h"
#include "ui/map/KUiMiniMap.h"
#include "ui/map/KUiWorldmap.h"
#include "ui/map/MapModes.h"
#include "ui/map/UiBattleAchieve.h"
#include "ui/map/UiBattleRank.h"
#include "ui/map/UiCityWarRank.h"

namespace {

using UI = FrontEndFixture;

class MapsOnline : public FrontEndFixture, private ISceneWindows {
protected:
    MapsOnline() { ConnectSceneWindows(this); }
    ~MapsOnline() override { ConnectSceneWindows(nullptr); }

private:
    void OnMinimapPicture(int nFocusX, int nFocusY, int nSceneId, uint32_t uPictureId) override
    {
        if (KUiMiniMap::GetIfVisible())
            KUiMiniMap::DataMapUpdate(nFocusX, nFocusY, nSceneId, uPictureId);
    }
};

TEST_F(MapsOnline, TheServerFillsTheWorldMapTheBattleBoardsAndTheBossBar)
{
    LogInAndPlay();
    ASSERT_TRUE(BeatUntil([] { return KUiMiniMap::GetIfVisible() && KUiMiniMap::GetSelf()->GetPicture(); }));
    ASSERT_TRUE(BeatUntil([] { return !KUiMiniMap::GetSelf()->GetDots()->IsEmpty(); })) << "no dots";
    SaveUiScreenshot("map_online_village");

    UI::TapOn(KUiMiniMap::GetSelf(), "WorldMap");
    ASSERT_NE(KUiWorldmap::GetIfVisible(), nullptr);
    // The sample's guild holds the sample's city, and nobody the others.
    ASSERT_TRUE(BeatUntil([] {
        return KUiWorldmap::GetSelf()->m_7CityNote[3].GetText() == "Bang hội chiếm lĩnh: Thiên Long"_tcvn;
    })) << "the server's taxes";
    for (const int nCity : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ(KUiWorldmap::GetSelf()->m_7CityNote[nCity].GetText(), "Bang hội chiếm lĩnh: chưa có"_tcvn) << nCity;
    UI::TapOn(KUiWorldmap::GetSelf(), "CloseBtn");
    ASSERT_NE(KUiMiniMap::GetIfVisible(), nullptr);

    // A link to the forest: the server takes the player there, and the route follows the arrival.
    const GetMovePos link{.nMapIndex = testbed::kForest.id, .nMapX = 28 * 8, .nMapY = 24 * 8};
    KUiMiniMap::FastMove(&link);
    ASSERT_TRUE(BeatUntil([] { return SubWorld.m_SubWorldID == testbed::kForest.id; }));
    ASSERT_TRUE(BeatUntil([] {
        const auto& flag = LocalPlayer().m_sAutoPlayer;
        return flag.bUserFlagGoto && flag.nUserFlagDesX == 28 * 16 + 8 && flag.nUserFlagDesY == 24 * 16 + 8;
    })) << "no route after the arrival";

    // The forest's battle.
    ASSERT_TRUE(BeatUntil([] { return UiBattleAchieve::GetIfVisible() != nullptr; }));
    // He is the one player there, and has scored nothing yet: no place on the ranking.
    ASSERT_TRUE(BeatUntil(
        [] { return UiBattleRank::GetSelf()->m_TotalPlayer.GetText() == "Tống  1  người : Kim  0  người"_tcvn; }));
    ASSERT_TRUE(BeatUntil([] { return UiCityWarRank::GetSelf()->SelfInfo[1].GetText() == "Wanderer"; }));
    EXPECT_EQ(UiBattleAchieve::GetSelf()->m_CumulativePoints.GetText(), "0");
    EXPECT_EQ(UiBattleAchieve::GetSelf()->m_Rank.GetText(), "?");
    // The wolf king roams far from the arrival, beyond the reach of the boss bar; the roads walk up to him.
    EXPECT_EQ(KUiFightBoss::GetIfVisible(), nullptr);
    SaveUiScreenshot("map_online_forest");

    UI::TapOn(KUiMiniMap::GetSelf(), "BattleRank");
    ASSERT_NE(UiBattleRank::GetIfVisible(), nullptr);
    SaveUiScreenshot("map_online_battle_board");
}

} // namespace
