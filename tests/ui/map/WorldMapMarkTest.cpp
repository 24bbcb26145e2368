// The world map marks where the player is, on each of the sample's maps: the village and the forest on marks of their
// own, the city on its city.
#include "testbed/sample/MapWindows.h"
#include "tests/support/ui/UiFixture.h"
#include "ui/map/KUiWorldmap.h"

#include <fmt/format.h>

namespace {

// Runs once for each entry of kWorldMapPlaces, which pairs a map with the point where its mark is
// expected.
class WorldMapMark : public UiFixture, public testing::WithParamInterface<testbed::WorldMapPlace> {};

TEST_P(WorldMapMark, TheMarkerLiesOnThePlaceOfThePlayersMap)
{
    const testbed::WorldMapPlace& place = GetParam();
    // The player enters at the map's own arrival point, and the world map is opened only then, so
    // that it finds him there.
    EnterGame(place.map.id, testbed::AreaOf(place.map.id).arrival);
    KUiWorldmap* pMap = KUiWorldmap::OpenWindow();
    ASSERT_NE(pMap, nullptr);
    AwaitPictures();
    SaveUiScreenshot(fmt::format("world_map_{}", place.map.path));
    ASSERT_TRUE(pMap->m_Sign.IsVisible()) << "no marker in " << place.map.name;
    const tagPOINT corner = pMap->m_Sign.GetPosition();
    // GetPosition gives the marker's corner, so half its size is added to reach the centre. The
    // tolerance of 1 covers the half lost in whole-number division: a width of 33 adds 16.
    EXPECT_NEAR(corner.x + pMap->m_Sign.m_Width / 2, place.at.x, 1) << place.map.name;
    EXPECT_NEAR(corner.y + pMap->m_Sign.m_Height / 2, place.at.y, 1) << place.map.name;
}

INSTANTIATE_TEST_SUITE_P(Sample, WorldMapMark, testing::ValuesIn(testbed::kWorldMapPlaces),
                         [](const testing::TestParamInfo<testbed::WorldMapPlace>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each to be unique, so a map's path has to keep to
                             // that.
                             return std::string(info.param.map.path);
                         });

TEST(WorldMapPlaces, EachSampleMapHasAPlaceOfItsOwn)
{
    const std::span<const testbed::WorldMapPlace> places = testbed::kWorldMapPlaces;
    for (const testbed::SampleMap& map : {testbed::kVillage, testbed::kForest, testbed::kCity}) {
        // A count of exactly 1 rules out both a map without a place and one with two.
        EXPECT_EQ(std::ranges::count(places, map.id, [](const auto& place) { return place.map.id; }), 1) << map.name;
    }
    for (size_t i = 0; i < places.size(); ++i) {
        // Starting at i + 1 compares each pair once and no place with itself.
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].at.x == places[j].at.x && places[i].at.y == places[j].at.y)
                << places[i].map.name << " and " << places[j].map.name;
    }
}

} // namespace
