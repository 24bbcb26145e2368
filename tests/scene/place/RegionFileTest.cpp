/*
 * Checks how region files are parsed and how loaded regions then answer for obstacles and share
 * covers. SampleRegion supplies a small region with something in each layer under test, and
 * Patched overwrites single fields of the built bytes to probe offsets and damage. The parser
 * tests look at the resulting KRegionData; the Region tests pass it on to KScenePlaceRegionC
 * through Load.
 */
#include "scene/place/RegionFile.h"

#include "base/container/ByteWriter.h"
#include "scene/place/KScenePlaceRegionC.h"
#include "testbed/writer/PlaceWriter.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

namespace {

// The order here is not the order read back: the point object "tree" comes first, then the wall,
// and the above-head "roof" last. Picture paths come back in lower case, and tile cell {1, 2}
// becomes position {32, 64}.
testbed::RegionWriter SampleRegion()
{
    testbed::RegionWriter region;
    region.obstacles[2][5] = 17;
    region.tiles = {{1, 2, R"(\Spr\Grass.spr)", 3}};
    region.covers = {testbed::CoverObject(R"(\Spr\Road.spr)", {10, 20}, {64, 32})};
    region.objects = {testbed::WallObject("wall", {0, 0}, {90, 0}, 50, SPBIO_P_SORTMANNER_LINE),
                      testbed::PointObject("tree", {5, 5}, {8, 8})};
    region.aboveHead = {testbed::PointObject("roof", {5, 5}, {8, 8})};
    region.lights.resize(2);
    return region;
}

// The type of the value decides how many bytes are overwritten: 17u replaces four, uint16_t{1} two
// and 'a' one. A literal of the wrong type would spill into the next field or leave part of the
// old one.
template <typename T>
Bytes Patched(const Bytes& bytes, size_t offset, T value)
{
    ByteWriter writer;
    writer.WriteBytes(bytes).Patch(offset, value);
    return writer.Take();
}

// A region takes data only after ToLoad has named its index and BeginLoad has started the load. A
// failed ASSERT leaves just this helper, not the calling test.
void Load(KScenePlaceRegionC& region, tagPOINT index, const testbed::RegionWriter& content)
{
    region.ToLoad(index);
    region.BeginLoad();
    ASSERT_TRUE(region.Load(ParseRegionFile(content.Build(), "test"), 1));
}

} // namespace

TEST(RegionFile, FieldsLieAtTheirOffsets)
{
    // The grid is 16 runs of 32 four-byte cells, 2048 bytes in all, so obstacles[2][5] lies at
    // byte 276.
    const Bytes grid = Patched(Bytes(2048), (2 * 32 + 5) * 4, 17u);
    // A 16-byte head comes before records of 228 bytes. The head has the total at 0 and the number
    // of point objects at 8; both must be set for the one record.
    Bytes objects = Patched(Patched(Bytes(16 + 228), 0, 1u), 8, uint16_t{1});
    objects = Patched(Patched(Patched(objects, 16 + 56, 'a'), 16 + 196 + 4, 77), 16 + 224, 2.5f);

    const KRegionData data = ParseRegionFile(testbed::CombineRegionSections({grid, {}, {}, {}, {}, objects, {1}}), "t");

    EXPECT_EQ(data.obstacles[2][5], 17u);
    EXPECT_EQ(data.buildin.Numbers.nNumBiosPoint, 1);
    ASSERT_EQ(data.buildin.bios.size(), 1u);
    EXPECT_STREQ(data.buildin.bios[0].szImage, "a");
    EXPECT_EQ(data.buildin.bios[0].oPos1.y, 77);
    EXPECT_EQ(data.buildin.bios[0].fNodicalY, 2.5f);
    // The row names the folder and the column the file, each padded to three digits.
    EXPECT_EQ(RegionFileName(R"(\maps\a)", {34, 12}, kRegionCombinedFile), R"(\maps\a\v_012\034_Region_C.dat)");
}

TEST(RegionFile, AboveHeadObjectsStartWithAnEmptyPictureCache)
{
    testbed::RegionWriter region = SampleRegion();
    region.aboveHead[0].oPos2 = {300, 400, 5};
    const KRegionData data = ParseRegionFile(region.Build(), "t");
    ASSERT_FALSE(data.buildin.bios.empty());
    const KBuildinObj& roof = data.buildin.bios.back();
    // The parser overwrites x and y of oPos2 with 0 and -1, whatever the file holds, and leaves z
    // as it was.
    EXPECT_EQ(std::tuple(roof.oPos2.x, roof.oPos2.y, roof.oPos2.z), std::tuple(0, -1, 5));
    EXPECT_NE(data.buildin.bios.front().oPos2.y, -1) << "only the above-head records hold the cache";
}

TEST(RegionFile, CombinedAndLooseFilesReadAlike)
{
    ScratchStore store;
    for (const bool loose : {false, true}) {
        const std::string folder = loose ? "loose" : "combined";
        testbed::PlaceWriter place(1, folder, {0, 0, 0, 0});
        place.RegionAt({}) = SampleRegion();
        place.looseFiles = loose;
        for (const auto& [name, content] : place.Files())
            store.Put(name, content);

        const KRegionData data = ReadRegion("\\maps\\" + folder, {0, 0});
        EXPECT_EQ(data.obstacles[2][5], 17u);
        // The reader that fetches obstacles alone must agree with the full one for both kinds of
        // file.
        EXPECT_EQ(ReadRegionObstacles("\\maps\\" + folder, {0, 0}), data.obstacles);
        ASSERT_EQ(data.ground.tiles.size(), 1u);
        EXPECT_EQ(data.ground.tiles[0].image, R"(\spr\grass.spr)");
        EXPECT_EQ(data.ground.tiles[0].position, (tagPOINT{32, 64}));
        ASSERT_EQ(data.ground.covers.size(), 1u);
        EXPECT_STREQ(data.ground.covers[0].szImage, R"(\spr\road.spr)");
        ASSERT_EQ(data.buildin.bios.size(), 3u);
        EXPECT_STREQ(data.buildin.bios[0].szImage, "tree");
        EXPECT_EQ(data.buildin.lights.size(), 2u);
    }
}

TEST(RegionFile, DamageCostsOnlyItsSection)
{
    // The file starts with the section count, then an offset and a length for each section. Six
    // sections make a head of 4 + 6 * 8 = 52 bytes. The 2048 bytes of obstacles follow, so the
    // ground section with its tile count starts at 2100.
    const Bytes whole = SampleRegion().Build();
    // The flags tell which parts must survive. The objects come last in the file, so losing the
    // final byte costs them alone. The offset 0xFFFFFFFF plus the length 2048 wraps to 2047 in 32
    // bits, which a careless bounds check would accept.
    const struct {
        const char* what;
        Bytes file;
        bool obstacles, ground, objects;
    } cases[] = {
        {"two bytes", {6, 0}, false, false, false},
        {"65 sections", Patched(whole, 0, 65u), false, false, false},
        {"three sections", testbed::CombineRegionSections({SampleRegion().ObstacleSection(), {}, {}}), true, false,
         false},
        {"last byte lost", Bytes(whole.begin(), whole.end() - 1), true, true, false},
        {"short grid", Patched(whole, 8, 2047u), false, true, true},
        {"offset that wraps", Patched(whole, 4, 0xFFFFFFFFu), false, true, true},
        {"too many tiles", Patched(whole, 52 + 2048, 1000u), true, false, true},
    };
    for (const auto& c : cases) {
        const KRegionData data = ParseRegionFile(c.file, c.what);
        EXPECT_EQ(data.obstacles[2][5] != 0, c.obstacles) << c.what;
        EXPECT_EQ(!data.ground.tiles.empty(), c.ground) << c.what;
        EXPECT_EQ(!data.buildin.bios.empty(), c.objects) << c.what;
    }
}

TEST(RegionFile, HostileCountsAndNamesAreHarmless)
{
    const Bytes objects = SampleRegion().BuildinSection();
    // Bytes 6 to 9 become zero, among them the point count at 8, and the count at 10 becomes four,
    // one more than the records in the section.
    const Bytes onlyAbove = Patched(Patched(objects, 6, 0u), 10, uint16_t{4});
    EXPECT_FALSE(LoadAboveGroundObjects(onlyAbove));
    // 228 times this count wraps to a small number in 32 bits.
    EXPECT_FALSE(LoadAboveGroundObjects(Patched(objects, 0, 18837576u)));

    testbed::RegionWriter region = SampleRegion();
    // The name now has no terminator. It must come back cut to 127 characters, with room for one.
    std::ranges::fill(region.covers[0].szImage, 'x');
    const auto ground = LoadGroundLayer(Patched(region.GroundSection(), 4, 0xFFFFFFFFu));
    ASSERT_EQ(ground.value().covers.size(), 1u);
    EXPECT_EQ(ground->covers[0].szImage, std::string(127, 'x'));
}

TEST(Region, ObstacleShapesFreeHalfACell)
{
    // The points are measured from the cell's corner, and each pair straddles a diagonal. LT
    // blocks while x + y is at most 32, so {16, 16} is blocked and {16, 17} free. RB blocks from
    // 32 upwards, so the diagonal itself belongs to both shapes.
    const struct {
        Obstacle_Type shape;
        tagPOINT blocked, free;
    } cases[] = {
        {Obstacle_LT, {16, 16}, {16, 17}},
        {Obstacle_RB, {16, 16}, {15, 16}},
        {Obstacle_RT, {9, 9}, {8, 9}},
        {Obstacle_LB, {9, 9}, {9, 8}},
    };
    KScenePlaceRegionC region;
    Load(region, {1, 1}, {});
    for (const auto& c : cases) {
        ASSERT_TRUE(region.SetObstacle(512, 1024, ObstacleCell(Obstacle_Fly, c.shape), 1));
        EXPECT_EQ(region.GetObstacleInfoMin(512 + c.blocked.x, 1024 + c.blocked.y, 0, 0), Obstacle_Fly) << c.shape;
        EXPECT_EQ(region.GetObstacleInfoMin(512 + c.free.x, 1024 + c.free.y, 0, 0), Obstacle_NULL) << c.shape;
    }
    // The cell still has the last shape, LB. The offset of 1 turns {9, 9} into {10, 9}, which is
    // on the free side.
    EXPECT_EQ(region.GetObstacleInfoMin(512 + 9, 1024 + 9, 1, 0), Obstacle_NULL);
    // Region {1, 1} starts at 512, 1024, so this point is outside and counts as blocked.
    EXPECT_EQ(region.GetObstacleInfoMin(0, 0, 0, 0), Obstacle_Normal);
    EXPECT_FALSE(region.SetObstacle(512, 1024, 0, 2));
    // The right edge is exclusive: x 1024 already belongs to region {2, 1}.
    EXPECT_FALSE(region.SetObstacle(1024, 1024, 0, 1));
}

TEST(Region, ACoverAcrossTheBorderIsLentOnceAndInOrder)
{
    testbed::RegionWriter left;
    // The border is at x 1024. "across" ends at 1064 and reaches over it, while "inside" ends
    // exactly on it and must not be lent.
    left.covers = {testbed::CoverObject("across", {1000, 1100}, {64, 32}),
                   testbed::CoverObject("inside", {960, 1100}, {64, 32})};
    testbed::RegionWriter right;
    right.covers = {testbed::CoverObject("above", {1100, 1050}, {8, 8}),
                    testbed::CoverObject("below", {1100, 1200}, {8, 8})};
    KScenePlaceRegionC lender, taker;
    Load(lender, {1, 1}, left);
    Load(taker, {2, 1}, right);

    taker.SetNestRegion(lender);
    // The repeated call must not add a second copy. The call the other way round must not hand the
    // lent cover back either, so the lender keeps its two.
    taker.SetNestRegion(lender);
    lender.SetNestRegion(taker);

    const auto covers = taker.Ground().GetCovers();
    ASSERT_EQ(covers.size(), 3u);
    // At y 1100 the borrowed cover belongs between the taker's own at 1050 and 1200. bReserved
    // marks it as borrowed.
    EXPECT_STREQ(covers[1].szImage, "across");
    EXPECT_EQ(covers[1].bReserved, 1);
    EXPECT_EQ(lender.Ground().GetCovers().size(), 2u);
}

TEST(Region, ANewIndexCancelsTheLoadUnderWay)
{
    KScenePlaceRegionC region;
    region.ToLoad({1, 1});
    region.BeginLoad();
    region.ToLoad({9, 9});

    // The load was begun for {1, 1}, so its late result is refused and cannot fill the region now
    // meant for {9, 9}.
    EXPECT_FALSE(region.Load({}, 1));
    EXPECT_FALSE(region.IsLoaded());
    EXPECT_EQ(region.GetRegionIndex(), (tagPOINT{9, 9}));
}
