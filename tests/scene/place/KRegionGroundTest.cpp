/*
 * Checks how the ground of a region is composed from tiles and covers into one picture, first on
 * the bare canvas and then through KRegionGround. With a record set, the tests call
 * PrerenderGround until the picture is there; without one, PaintGround leaves the building to the
 * workers. Sprites load late, so most checks poll with Eventually and compare the counts of drawn
 * and missed pieces.
 */
#include "scene/place/KRegionGround.h"

#include "graphics/sprite/SprManager.h"
#include "scene/place/KGroundWorkers.h"
#include "tests/scene/place/PlaceFixture.h"

namespace {

constexpr const char* kGrass = R"(\spr\grass.spr)";
constexpr const char* kWater = R"(\spr\water.spr)";
constexpr host::Color kGrassColor{0, 255, 0, 255};
constexpr host::Color kWaterColor{0, 0, 255, 255};

class RegionGround : public PlaceFixture {
protected:
    RegionGround()
    {
        SprManager::getInstance();
        PutSprite(kGrass, 32, 32, {kGrassColor});
    }

    ~RegionGround() override
    {
        // Drained before the cleanup, so that no worker is still building for the ground being
        // dropped.
        m_workers.Drain();
        m_ground.ForceCleanupGround();
    }

    void PaintGround()
    {
        Paint([&] { m_ground.PaintGround(m_workers); });
    }

    bool Shows(int drawn, int missed) const
    {
        const auto counts = m_ground.GetPictureCounts();
        // The counts are empty while there is no picture, which reads as false even for 0 and 0.
        return counts && counts->nDrawn == drawn && counts->nMissed == missed;
    }

    KRUImage m_record{};
    KRegionGround m_ground;
    KGroundWorkers m_workers;
};

} // namespace

TEST(GroundCanvas, BlendsAndClipsRuns)
{
    const Bytes palette{200, 0, 100, 0, 0, 255, 50, 0};
    GroundCanvas canvas;
    // One opaque pixel, one skipped, and on the next row two of an index beyond the palette.
    canvas.DrawRuns({0, 0}, {2, 2}, Bytes{1, 255, 0, 1, 0, 9, 255, 7, 7, 7}, palette);
    // Column -1 is clipped. At (0, 0) alpha 128 mixes entry 1 over entry 0: red 200 * 127 / 255 =
    // 99, green 255 * 128 / 255 = 128. (1, 0) was skipped before, so it takes the colour with
    // alpha 128.
    canvas.DrawRuns({-1, 0}, {3, 1}, Bytes{3, 128, 1, 1, 1}, palette);
    // One pixel of the four is inside the 512 by 512 canvas. Keeping the high four bits of 0, 255,
    // 50, 255 gives 0x0F3F.
    canvas.DrawRuns({511, 511}, {2, 2}, Bytes{4, 255, 1, 1, 1, 1}, palette);

    using Pixel = std::array<uint8_t, 4>;
    EXPECT_EQ(canvas.PixelAt(0, 0), (Pixel{99, 128, 74, 255}));
    EXPECT_EQ(canvas.PixelAt(1, 0), (Pixel{0, 255, 50, 128}));
    // An index beyond the palette falls back to entry 0, and the run of 9 ends with its row.
    EXPECT_EQ(canvas.PixelAt(1, 1), (Pixel{200, 0, 100, 255}));
    EXPECT_EQ(canvas.PixelAt(0, 2), Pixel{});
    EXPECT_EQ(canvas.ToRgba4444().back(), 0x0F3F);
}

TEST_F(RegionGround, LateTilesCompleteThePicture)
{
    // The water file lacks its second frame at first.
    PutSprite(kWater, 32, 32, {kWaterColor});
    m_ground.SetLayer({{{{0, 0}, 0, kGrass}, {{32, 0}, 0, kGrass}, {{64, 0}, 1, kWater}}, {}}, {0, 0});
    m_ground.SetRecord(&m_record);

    int builds = 0;
    // The comma runs a build step before each check and counts the steps that returned true. The
    // incomplete picture is held back for at least 24 of them.
    ASSERT_TRUE(Eventually([&] { return builds += m_ground.PrerenderGround(false), Shows(2, 1); }));
    EXPECT_GE(builds, 24);
    EXPECT_TRUE(m_ground.WantsPrerender());

    PutSprite(kWater, 32, 32, {kWaterColor, kWaterColor});
    // Without this the old one-frame sprite could still be served from the cache.
    SprManager::getInstance()->ClearCache();
    ASSERT_TRUE(Eventually([&] { return m_ground.PrerenderGround(false), Shows(3, 0); }));
    EXPECT_FALSE(m_ground.WantsPrerender());

    PaintGround();
    const host::Image screen = Capture();
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, 40, 16), kGrassColor));
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, 80, 16), kWaterColor));
}

TEST_F(RegionGround, IsBuiltAgainAfterAResetThoughNoTileIsNew)
{
    m_ground.SetLayer({{{{0, 0}, 0, kGrass}}, {}}, {0, 0});
    m_ground.SetRecord(&m_record);
    ASSERT_TRUE(Eventually([&] { return m_ground.PrerenderGround(true), Shows(1, 0); }));

    m_ground.MarkForRebuild();
    EXPECT_TRUE(m_ground.PrerenderGround(false));
    EXPECT_FALSE(m_ground.WantsPrerender());
}

TEST_F(RegionGround, AbsentTilesAndFarCoversDoNotKeepItWaiting)
{
    // The sprite file does not exist, and the cover spans x -32 to 0, which ends where the region
    // begins.
    m_ground.SetLayer({{{{0, 0}, 0, R"(\spr\lost.spr)"}}, {testbed::CoverObject(kGrass, {-32, 0}, {32, 32})}}, {0, 0});
    m_ground.SetRecord(&m_record);

    EXPECT_TRUE(Eventually([&] { return m_ground.PrerenderGround(false), !m_ground.WantsPrerender(); }));
    EXPECT_FALSE(m_ground.GetPictureCounts());
}

TEST_F(RegionGround, WithoutARecordTheWorkersBuildIt)
{
    PutSprite(kWater, 32, 32, {kWaterColor});
    const KGroundLayerData layer{{{{0, 0}, 0, kGrass}}, {testbed::CoverObject(kWater, {116, 232}, {32, 32})}};
    // Builds for a layer that has been dropped must not show up later.
    for (int i = 0; i < 5; ++i) {
        // Water on the very tile that is grass later, so a stale build would show at (108, 108).
        m_ground.SetLayer({{{{0, 0}, 0, kWater}}, {}}, {100, 200});
        m_ground.PaintGround(m_workers);
        m_ground.ForceCleanupGround();
    }
    m_ground.SetLayer(layer, {100, 200});

    ASSERT_TRUE(Eventually([&] { return PaintGround(), m_ground.GetPictureCounts().has_value(); }));
    EXPECT_TRUE(Shows(2, 0));
    const host::Image screen = Capture();
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, 108, 108), kGrassColor));
    // The cover is 16 right and 32 down of the origin, and with y halved it starts at (116, 116).
    // This pixel belongs to the tile as well, so the cover must lie on top.
    EXPECT_TRUE(ColorNear(ScreenPixel(screen, 124, 124), kWaterColor));
}
