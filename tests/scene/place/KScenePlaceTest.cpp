/*
 * Drives a map place through opening, loading, walking, painting, weather and backgrounds, on maps
 * that the tests write themselves. A test typically installs a map, opens it, moves the focus and
 * then checks obstacles, recorded paint calls or screen pixels. Maps from MarkedMap carry
 * different obstacle values in adjacent regions, so ExpectRegionsAround can tell the right region
 * from a missing one or a neighbour's. Loading goes on beside the test, so results that depend on
 * it are read after FocusAndLoad or polled with Eventually.
 */
#include "tests/scene/place/PlaceFixture.h"

#include "base/sound/KWavSound.h"
#include "base/text/Literals.h"
#include "scene/place/KWeather.h"

namespace {

using ScenePlace = PlaceFixture;
using testbed::PlaceWriter;

constexpr const char* kGrass = R"(\spr\grass.spr)";
constexpr host::Color kPureGreen{0, 255, 0, 255};
constexpr host::Color kPureRed{255, 0, 0, 255};
constexpr host::Color kPureBlue{0, 0, 255, 255};

// A region is 512 units wide and 1024 high, so region {11, 11} has its middle at 5888, 11776.
tagPOINT Middle(tagPOINT region)
{
    return {region.x * 512 + 256, region.y * 1024 + 512};
}

/// Never "blocked", which is what a region answers that is not there.
int MarkOf(int mapId, tagPOINT region)
{
    // The result lies between 2 and 14. A step in x changes it by one and a step in y by five, so
    // adjacent regions differ, diagonal ones too. Region {17, 14} gives 12 on map 1 and 13 on map
    // 2.
    return 2 + (mapId + region.x + 5 * region.y) % 13;
}

/// Each region has grass, a wall and an obstacle value that tells it from its neighbours and from other maps.
PlaceWriter MarkedMap(int id, tagRECT regions)
{
    PlaceWriter map(id, fmt::format("west\\map{}", id), regions);
    for (int y = regions.top; y <= regions.bottom; ++y) {
        for (int x = regions.left; x <= regions.right; ++x) {
            const tagPOINT at = Middle({x, y});
            // The mark sits at the very point that ExpectRegionsAround reads; move one and the
            // other must follow.
            map.Block({at.x, at.y, at.x + 1, at.y + 1}, MarkOf(id, {x, y}));
            map.RegionAt(at).tiles.push_back({0, 0, kGrass});
            // The cover starts at 496 of the region's 512 units and is 32 wide, so it reaches 16
            // units into the region on its right.
            map.AddCover(testbed::CoverObject(kGrass, {at.x + 240, at.y}, {32, 32}));
            map.AddObject(testbed::WallObject(kGrass, at, {at.x + 32, at.y + 9}, 32, SPBIO_P_SORTMANNER_LINE));
        }
    }
    return map;
}

void ExpectRegionsAround(const KScenePlaceC& place, int mapId, tagPOINT centre)
{
    // The window reaches two regions to each side of the centre. Negative indexes are skipped, so
    // around {0, 0} nine regions are checked instead of 25.
    for (int y = std::max(centre.y - 2, 0); y <= centre.y + 2; ++y) {
        for (int x = std::max(centre.x - 2, 0); x <= centre.x + 2; ++x)
            EXPECT_EQ(place.GetObstacleInfo(Middle({x, y}).x, Middle({x, y}).y), MarkOf(mapId, {x, y}))
                << x << ',' << y;
    }
}

} // namespace

TEST_F(ScenePlace, OpensListedMapsOnly)
{
    Install(MarkedMap(7, {0, 0, 3, 3}));
    // This has to follow Install, which rebuilds the list from its own text and would drop the
    // entry. Map 8 is now listed but has no files, while map 9 is not listed at all.
    g_MapListFile.WriteString("List", "8", "lost");
    ASSERT_TRUE(m_place.OpenPlace(7));
    m_place.SetFocusPosition(-40, 100);

    char name[32], type[32];
    int id, x, y;
    m_place.GetSceneNameAndFocus(name, id, x, y, type);
    EXPECT_STREQ(name, "map7");
    EXPECT_EQ((std::array{id, x, y}), (std::array{7, -1, 1}));

    // A failed open does not leave map 7 in place: the scene id is reset and the ground answers as
    // blocked.
    for (const int missing : {8, 9}) {
        EXPECT_FALSE(m_place.OpenPlace(missing));
        EXPECT_EQ(m_place.GetSceneId(), KScenePlaceC::kNoScene);
        EXPECT_EQ(m_place.GetObstacleInfo(0, 0), Obstacle_Normal);
    }
}

TEST_F(ScenePlace, AFirstFocusAtTheOriginLoadsEveryRegion)
{
    Install(MarkedMap(1, {0, 0, 3, 3}));
    m_place.OpenPlace(1);
    EXPECT_TRUE(m_place.IsLoading());
    FocusAndLoad({10, 10});

    EXPECT_FALSE(m_place.IsLoading());
    ExpectRegionsAround(m_place, 1, {0, 0});
    // Region {3, 0} exists in the map but lies one beyond the window around {0, 0}, so it must not
    // be loaded.
    EXPECT_EQ(m_place.GetObstacleInfo(Middle({3, 0}).x, Middle({3, 0}).y), Obstacle_Normal);
}

TEST_F(ScenePlace, WalkingJumpingAndSwitchingInMidLoadLeaveNoHole)
{
    PutSprite(kGrass, 32, 32, {kPureGreen});
    // The focus stays within x 12 to 20 and y 12 to 16, so the map covers the whole window at each
    // stop.
    Install(MarkedMap(1, {10, 10, 26, 18}));
    Install(MarkedMap(2, {10, 10, 26, 18}));
    SceneObjectHandle figure = 0;
    const auto goTo = [&](tagPOINT region) {
        m_place.SetFocusPosition(Middle(region).x, Middle(region).y);
        m_place.MoveObject(6, 1, Middle(region).x + 5, Middle(region).y + 20, 0, figure, IPOT_RL_OBJECT);
    };

    for (int round = 0; round < 6; ++round) {
        // The maps alternate, and the sixth round ends on map 2, which is the one checked after
        // the loop.
        const int mapId = 1 + round % 2;
        ASSERT_TRUE(m_place.OpenPlace(mapId));
        for (int x = 12; x <= 20; ++x) {
            goTo({x, 12 + x % 3});
            if (round % 3 == 0)
                Frame();
            // The pause grows from nothing to 1.5 ms a step, so that the loader is interrupted at
            // different points of its work.
            std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        }
        // Both jumps replace the whole window: around x 12 it spans columns 10 to 14, around x 17
        // columns 15 to 19.
        goTo({12, 16});
        goTo({17, 14});
    }

    FocusAndLoad(Middle({17, 14}));
    ExpectRegionsAround(m_place, 2, {17, 14});
    Frame();
    // The figure was moved through six openings with one handle and must still be drawn exactly
    // once.
    EXPECT_EQ(m_calls, "ground 1@2 top");

    // An obstacle set by the game lasts as long as its region stays in the window.
    m_place.SetObstacle(17 * 512, 14 * 1024, 17);
    // Two regions on, the window spans columns 17 to 21, so region {17, 14} is just inside it and
    // keeps its obstacle.
    FocusAndLoad(Middle({19, 14}));
    ExpectRegionsAround(m_place, 2, {19, 14});
    EXPECT_EQ(m_place.GetObstacleInfo(17 * 512, 14 * 1024), Obstacle_Normal);
}

TEST_F(ScenePlace, FiguresOutlastARegionStepOnABareMapAndLeaveWhenFarAway)
{
    Install(PlaceWriter(1, "bare", {10, 10, 12, 12}));
    m_place.OpenPlace(1);
    FocusAndLoad(Middle({11, 11}));
    const tagPOINT at = Middle({11, 11});
    // The two flags put the figure in two passes, which is why it shows up below as both 1@2 and
    // 1@4.
    SceneObjectHandle npc = m_place.AddObject(6, 1, at.x, at.y, 0, IPOT_RL_OBJECT | IPOT_RL_INFRONTOF_ALL);
    m_place.AddObject(3, 2, at.x, at.y + 50, 0, IPOT_RL_COVER_GROUND);

    FocusAndLoad(Middle({12, 11}));
    Frame();
    EXPECT_EQ(m_calls, "2@1 ground 1@2 1@4 top");

    // Column 9 is outside the window around {12, 11}. The move removes the figure and clears the
    // caller's handle, while the other object stays.
    m_place.MoveObject(6, 1, Middle({9, 11}).x, at.y, 0, npc, IPOT_RL_OBJECT);
    EXPECT_EQ(npc, 0u);
    Frame();
    EXPECT_EQ(m_calls, "2@1 ground top");
}

TEST_F(ScenePlace, AFigureCirclingAWallIsHiddenAndThenInFront)
{
    const tagPOINT c = Middle({11, 11});
    PutSprite(kGrass, 32, 32, {kPureGreen});
    PutSprite(R"(\spr\wall.spr)", 300, 100, {kPureRed});
    PutSprite(R"(\spr\figure.spr)", 40, 80, {kPureBlue});
    PlaceWriter map(1, "yard", {10, 10, 12, 12});
    map.FillGround([](tagPOINT) { return PlaceWriter::TileSprite{kGrass}; });
    map.AddObject(
        testbed::WallObject(R"(\spr\wall.spr)", {c.x - 150, c.y}, {c.x + 150, c.y}, 100, SPBIO_P_SORTMANNER_LINE));
    Install(map);
    m_drawFigure = [](tagPOINT foot) {
        // The picture is 40 by 80 pixels and a pixel covers two map units in height, so these
        // offsets centre it on the foot and stand it there.
        g_W9Client->getIniDataForGame(MakeUnit(R"(\spr\figure.spr)", foot.x - 20, foot.y - 160));
    };
    m_place.OpenPlace(1);
    FocusAndLoad(c);

    SceneObjectHandle figure = 0;
    tagPOINT at{c.x, c.y - 80};
    const auto walkTo = [&](tagPOINT goal) {
        // The body runs at least once, so walking to the present position still makes the one move
        // that puts the figure on the map.
        do {
            at = {at.x + std::clamp(goal.x - at.x, -10, 10), at.y + std::clamp(goal.y - at.y, -10, 10)};
            m_place.MoveObject(6, 1, at.x, at.y, 0, figure, IPOT_RL_OBJECT);
        } while (at != goal);
    };
    // The wall covers 200 units above its line. The figure covers c.y - 240 to c.y - 80 when
    // behind and c.y - 130 to c.y + 30 when in front, so this point lies on both pictures each
    // time.
    const tagPOINT overlap{c.x, c.y - 100};

    walkTo(at);
    ASSERT_TRUE(Eventually([&] { return Frame() >= 5; })) << "three grounds, the wall and the figure";
    // Wait until both pictures show at points where they do not overlap. Otherwise red at the
    // overlap could just mean that the figure's picture is not there yet.
    ASSERT_TRUE(Eventually([&] { return Frame() && ColorNear(ColorAt(Capture(), {c.x, c.y - 220}), kPureBlue); }));
    ASSERT_TRUE(Eventually([&] { return Frame() && ColorNear(ColorAt(Capture(), {c.x + 99, c.y - 9}), kPureRed); }));
    EXPECT_TRUE(ColorNear(ColorAt(Capture(), overlap), kPureRed));
    SaveScreenshot("place-behind-wall");

    // The wall ends 150 units from its middle, so the path at 200 goes round the end and never
    // crosses the line.
    for (const tagPOINT corner : {tagPOINT{c.x + 200, c.y - 80}, {c.x + 200, c.y + 30}, {c.x, c.y + 30}})
        walkTo(corner);
    Frame();
    EXPECT_TRUE(ColorNear(ColorAt(Capture(), overlap), kPureBlue));
    SaveScreenshot("place-before-wall");
}

TEST_F(ScenePlace, TheViewCanFollowTheMinimap)
{
    Install(PlaceWriter(1, "bare", {10, 10, 10, 10}));
    m_place.OpenPlace(1);
    m_place.SetFocusPosition(5200, 10300);
    m_place.SetMapFocusPositionOffset(30, 40);

    m_place.FollowMapMove(true);
    m_place.SetFocusPosition(5210, 10310);
    // While the view follows the minimap, the new focus is kept but does not move the view, which
    // stays at 5200 + 30, 10300 + 40. The next offset is added to the new focus: 5210 + 100, 10310
    // + 0.
    EXPECT_EQ(m_place.GetFocusPosition(), (tagPOINT{5230, 10340}));
    m_place.SetMapFocusPositionOffset(100, 0);
    EXPECT_EQ(m_place.GetFocusPosition(), (tagPOINT{5310, 10310}));

    m_place.FollowMapMove(false);
    KSceneMapInfo info{};
    // The answer is false here, yet the focus fields are filled in.
    EXPECT_FALSE(m_place.GetMapInfo(&info));
    EXPECT_EQ((std::array{info.nOrigFocusH, info.nOrigFocusV, info.nFocusOffsetH}), (std::array{5210, 10310, 100}));
}

TEST_F(ScenePlace, TheFirstWeatherLastsUntilThePlaceCloses)
{
    struct Player : ISoundEffectPlayer {
        int PlaySoundEffect(std::string_view name, float volume) override
        {
            played += fmt::format("{} {}", name, volume);
            return -1;
        }
        std::string played;
    } player;
    g_SetSoundEffectPlayer(&player);
    Install(PlaceWriter(1, "bare", {10, 10, 10, 10}));
    m_place.OpenPlace(1);

    m_place.ChangeWeather(1);
    EXPECT_EQ(m_place.GetWeather(), nullptr) << "rain needs its settings";
    m_store.Put(R"(\settings\Weather\Weather.ini)", "[Weather001]\nRainSound=rain.wav\n");
    // The settings exist by now, but neither of these values starts a weather.
    m_place.ChangeWeather(300);
    m_place.ChangeWeather(KWeather::kNone);
    EXPECT_EQ(m_place.GetWeather(), nullptr);

    m_place.ChangeWeather(1);
    // Rain is already on, so 7 does not replace it, and kNone merely begins the shutdown: the
    // object remains until ClosePlace. The sound is played once, at the world's volume of 40 as
    // 0.4.
    m_place.ChangeWeather(7);
    m_place.ChangeWeather(KWeather::kNone);
    EXPECT_EQ(player.played, "rain.wav 0.4");
    ASSERT_TRUE(dynamic_cast<const KWeatherRain*>(m_place.GetWeather()));
    EXPECT_TRUE(m_place.GetWeather()->m_bIsShutingDown);
    m_place.ClosePlace();
    EXPECT_EQ(m_place.GetWeather(), nullptr);
    // The player lives on this test's stack, so it must be unhooked before the test returns.
    g_SetSoundEffectPlayer(nullptr);
}

TEST_F(ScenePlace, CloudsDriftOverSomeMaps)
{
    for (int i = 1; i <= 9; ++i)
        PutSprite(fmt::format("{}{}.spr", R"(\游戏资源\background\cloud)"_gbk, i), 200, 100, {kPureBlue});
    Install(PlaceWriter(2, "peak", {10, 10, 10, 10}));
    m_place.OpenPlace(2);

    // This focus is in row 111, far from the map's single region in row 10, so no ground adds to
    // the sprite count.
    FocusAndLoad({5200, 114000});
    EXPECT_TRUE(Eventually([&] { return Frame() > 9; })) << "both layers";
    FocusAndLoad({5200, 115189});
    EXPECT_EQ(Frame(), 0);
}

TEST(PlaceBackground, DependsOnMapAndFocus)
{
    using Placement = std::optional<KBackgroundPlacement>;
    // An inner {} is an empty optional, meaning no background, while double braces hold a
    // placement. Map 21 shows both: a placement at y 0 and none at y 112640.
    const struct {
        int map;
        tagPOINT focus;
        Placement shown;
    } cases[] = {
        {21, {61284, 0}, {{0, {-680, -1660}}}},     {21, {61284, 112640}, {}},
        {333, {1, 999999}, {{3, {-155, -400}}}},    {340, {39717, 0}, {}},
        {918, {32000, 80000}, {{1, {400, 175}}}},   {587, {49171, 0}, {{4, {-110, 0}}}},
        {591, {48207, 101964}, {{7, {-60, -290}}}}, {1, {0, 0}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindBackground(c.map, c.focus), c.shown) << c.map;
}
