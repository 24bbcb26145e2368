/*
 * Checks the order in which KIpoTree paints fixed objects and moving figures, and how sprite
 * animations advance. The ObjectTree fixture owns the records and leaves, links them into the
 * tree, and passes itself to Paint as the painter. Its draw callbacks append a letter or an id to
 * a string, so an expectation such as "b1W2" is the whole paint order from back to front. Leaves
 * sort by y, except near walls and branches, where the side of the line decides.
 */
#include "scene/order/KIpoTree.h"

#include "base/time/ImageClock.h"
#include "host/app/Clock.h"
#include "scene/draw/RepresentUnit.h"
#include "scene/order/BuildinObjPaint.h"
#include "scene/order/IIpotPainter.h"
#include "testbed/writer/RegionWriter.h"
#include "testbed/writer/SpriteWriter.h"
#include "tests/support/ScratchStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace {

// Wider than any position used here: the crowd starts within 900 and drifts at most 50 * 20 = 1000
// further.
constexpr tagRECT kEverywhere{-5000, -5000, 5000, 5000};

/// Fixed objects are named by one letter, and moving ones by their id.
class ObjectTree : public testing::Test, IIpotPainter {
protected:
    ObjectTree() { m_tree.SetPermanentBranchPos(-1024, 1024, -2048); }

    // The leaf refers to the stored record, so a later change to the record shows in the next
    // paint. Both live in deques because emplace_back on a deque leaves existing elements where
    // they are, and the tree links to them.
    KIpotBuildinObj& Leaf(const KBuildinObj& record) { return m_fixed.emplace_back(m_records.emplace_back(record)); }

    KIpotBuildinObj& Wall(const char* name, tagPOINT left, tagPOINT right, SPBIO_PROPS_LIST manner)
    {
        return Leaf(testbed::WallObject(name, left, right, 100, manner));
    }

    KIpotRuntimeObj& Figure(int id, tagPOINT point, int layers = IPOT_RL_OBJECT)
    {
        KIpotRuntimeObj& leaf = m_figures.emplace_back();
        leaf.nId = id;
        leaf.oPosition = point;
        leaf.eLayerParam = layers;
        m_tree.AddLeafPoint(leaf);
        return leaf;
    }

    /// Whether the leaf was kept in its list.
    bool Move(KIpotRuntimeObj& leaf, tagPOINT point)
    {
        // When the tree keeps the leaf, this method does not write the position. Otherwise the
        // leaf must be plucked before it is added again, and the new position set in between,
        // because AddLeafPoint chooses the place by it.
        if (m_tree.TryKeepRuntimePoint(leaf, point.x, point.y))
            return true;
        m_tree.PluckRto(leaf);
        leaf.oPosition = point;
        m_tree.AddLeafPoint(leaf);
        return false;
    }

    std::string Painted(IPOT_RENDER_LAYER layer = IPOT_RL_OBJECT, const tagRECT& area = kEverywhere)
    {
        // Emptied first, so the results describe this paint alone.
        m_order.clear();
        m_units.clear();
        m_figureYs.clear();
        m_tree.Paint(*this, area, layer);
        return m_order;
    }

    std::deque<KBuildinObj> m_records;
    std::deque<KIpotBuildinObj> m_fixed;
    std::deque<KIpotRuntimeObj> m_figures;
    // Declared after the leaves, so it is destroyed before them.
    KIpoTree m_tree;
    std::vector<KRUImage4> m_units;
    std::vector<int> m_figureYs;

private:
    void DrawImage(const KRUImage& image) override
    {
        // Widened to a KRUImage4 with zero cut corners, so that m_units holds both kinds of image
        // in paint order.
        KRUImage4 unit{};
        static_cast<KRUImage&>(unit) = image;
        DrawImage4(unit);
    }

    void DrawImage4(const KRUImage4& image) override
    {
        m_order += image.szImage;
        m_units.push_back(image);
    }

    void DrawGameObj(const KIpotRuntimeObj& object, IPOT_RENDER_LAYER) override
    {
        m_order += std::to_string(object.nId);
        m_figureYs.push_back(object.oPosition.y);
    }

    int GetMapId() const override { return 1; }

    std::string m_order;
};

} // namespace

TEST_F(ObjectTree, PointsArePaintedByYInTheirLayersAndNearTheArea)
{
    EXPECT_EQ(Painted(), "");
    m_tree.AddLeafPoint(Leaf(testbed::PointObject("t", {0, 50}, {32, 32})));
    Figure(1, {0, 90}, IPOT_RL_OBJECT | IPOT_RL_INFRONTOF_ALL);
    Figure(2, {0, 10});
    Figure(3, {0, 90});
    Figure(4, {0, 20}, IPOT_RL_COVER_GROUND);
    Figure(5, {900, 0});

    // By y: 5 at 0, 2 at 10, t at 50, then 1 and 3, which share 90 and keep the order in which
    // they were added. Figure 1 is in two layers and shows up in both; 5 drops out of the small
    // area because of its x of 900.
    EXPECT_EQ(Painted(), "52t13");
    EXPECT_EQ(Painted(IPOT_RL_COVER_GROUND), "4");
    EXPECT_EQ(Painted(IPOT_RL_INFRONTOF_ALL), "1");
    EXPECT_EQ(Painted(IPOT_RL_OBJECT, {0, 0, 100, 100}), "2t13");
}

TEST_F(ObjectTree, NearAWallTheSideCountsAndNotTheY)
{
    m_tree.AddLeafLine(Wall("W", {0, 0}, {400, 200}, SPBIO_P_SORTMANNER_LINE));
    m_tree.AddLeafLine(Wall("b", {300, 60}, {380, 100}, SPBIO_P_SORTMANNER_LINE));
    KIpotRuntimeObj& behind = Figure(1, {350, 150});
    Figure(2, {50, 60});
    // At x 350 the line of W is at y 175, so figure 1 at 150 is behind it. At x 50 the line is at
    // 25, so figure 2 at 60 is in front, although its y is smaller than that of figure 1.
    EXPECT_EQ(Painted(), "b1W2");

    EXPECT_FALSE(Move(behind, {350, 400}));
    EXPECT_EQ(Painted(), "bW21");
}

TEST_F(ObjectTree, AFixedLeafGivenTwiceIsListedOnce)
{
    KIpotBuildinObj& wall = Wall("W", {0, 0}, {400, 200}, SPBIO_P_SORTMANNER_LINE);
    m_tree.AddLeafLine(wall);
    KIpotBuildinObj& point = Leaf(testbed::PointObject("t", {50, 300}, {32, 32}));
    m_tree.AddLeafPoint(point);
    Figure(1, {50, 400});

    // Linking either again would close its list into a ring, and the paint would never end.
    m_tree.AddLeafPoint(point);
    // The wall was added as a line, yet giving it as a point must be ignored too.
    m_tree.AddLeafPoint(wall);
    EXPECT_EQ(Painted(), "Wt1");
}

TEST_F(ObjectTree, AMoveIsKeptAmongFiguresButNotPastAFixedObject)
{
    m_tree.AddLeafPoint(Leaf(testbed::PointObject("t", {0, 100}, {32, 32})));
    KIpotRuntimeObj& first = Figure(1, {0, 10});
    Figure(2, {0, 20});
    KIpotRuntimeObj& third = Figure(3, {0, 30});

    EXPECT_TRUE(Move(first, {0, 20}));
    EXPECT_TRUE(Move(third, {0, 20}));
    // A figure moved to a y that is already taken goes behind its equals in the list: 1 lands
    // after 2, and 3 stays after 1.
    EXPECT_EQ(Painted(), "213t");
    EXPECT_TRUE(Move(third, {0, 5}));
    // The fixed t stands at y 100, so the tree refuses and Move links the figure anew, after t.
    EXPECT_FALSE(Move(first, {0, 100}));
    EXPECT_EQ(Painted(), "32t1");
    m_tree.PluckRto(third);
    EXPECT_EQ(Painted(), "2t1");
}

TEST_F(ObjectTree, AFigureChangesSidesAtTheLineOfEveryBranchAboveIt)
{
    m_tree.AddBranch(Wall("A", {0, 0}, {400, 0}, SPBIO_P_SORTMANNER_TREE));
    m_tree.AddBranch(Wall("B", {0, -300}, {400, -300}, SPBIO_P_SORTMANNER_TREE));
    // At x 500 the figure is past the ends of both walls, which stop at 400, so the branch lines
    // count as if they went on.
    KIpotRuntimeObj& figure = Figure(1, {500, -100});
    EXPECT_EQ(Painted(), "B1A");
    // Exactly on the line of A counts as in front of it.
    Move(figure, {500, 0});
    EXPECT_EQ(Painted(), "BA1");
}

TEST_F(ObjectTree, ACrossingWallIsCutIntoHalvesInEveryRebuild)
{
    const KIpotBuildinObj& level = Wall("A", {0, 0}, {1000, 0}, SPBIO_P_SORTMANNER_TREE);
    const KIpotBuildinObj& crossing = Wall("x", {100, -100}, {500, 100}, SPBIO_P_SORTMANNER_TREE);
    Figure(1, {450, 20});

    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        // The figure was added just once, before the loop. Fell takes it out of the lists but does
        // not forget it, and StrewRtoLeafs puts it back after the branches are in place.
        m_tree.Fell();
        m_tree.AddBranch(level);
        m_tree.AddBranch(crossing);
        m_tree.StrewRtoLeafs();

        // The walls cross at (300, 0). The left half lies behind A and the right half in front. At
        // x 450 the right half is at y 75, so the figure at 20 is painted before it.
        ASSERT_EQ(Painted(), "xA1x");
        const auto stretch = [](const KRUImage4& u) {
            return std::array{u.oPosition.nX, u.oImgLTPos.nX, u.oImgRBPos.nX};
        };
        // Position, then left and right image column. The halves meet at position 300 and column
        // 200, and m_units[1] between them is A. Equal numbers in the second round show that the
        // wall itself was not shortened.
        EXPECT_EQ(stretch(m_units[0]), (std::array{100, 0, 200}));
        EXPECT_EQ(stretch(m_units[2]), (std::array{300, 200, 400}));
    }
    m_tree.Clear();
    EXPECT_FALSE(m_figures[0].IsLinked());
    EXPECT_EQ(Painted(), "");
}

TEST_F(ObjectTree, AWanderingCrowdStaysWholeAndInOrder)
{
    std::mt19937 random(7);
    // Gives -range to range - 1. The fixed seed and the plain remainder make each run the same,
    // while the standard distributions may differ between libraries.
    const auto within = [&](int range) { return static_cast<int>(random() % (2 * range)) - range; };
    for (int i = 0; i < 20; ++i)
        m_tree.AddLeafPoint(Leaf(testbed::PointObject("t", {within(900), within(900)}, {32, 32})));
    for (int i = 0; i < 200; ++i)
        Figure(i, {within(900), within(900)});

    for (int tick = 0; tick < 50; ++tick) {
        for (KIpotRuntimeObj& figure : m_figures)
            Move(figure, {figure.oPosition.x + within(20), figure.oPosition.y + within(20)});
        Painted();
        // A figure lost from its list or linked twice would change the count.
        ASSERT_EQ(m_figureYs.size(), m_figures.size());
        ASSERT_TRUE(std::ranges::is_sorted(m_figureYs));
    }
}

TEST_F(ObjectTree, StyleFollowsSizeAndHighlight)
{
    // The large style takes more than 128 on both sides: 128 by 200 stays at plain alpha, 129 by
    // 129 does not. The y values 1 to 3 fix the indices into m_units.
    m_tree.AddLeafPoint(Leaf(testbed::PointObject("s", {0, 1}, {128, 200})));
    m_tree.AddLeafPoint(Leaf(testbed::PointObject("l", {0, 2}, {129, 129})));
    m_tree.AddLeafPoint(Leaf(testbed::PointObject("h", {0, 3}, {32, 32})));
    // The last record is that of h, changed after its leaf was linked.
    m_records.back().Props |= SPBIO_F_HIGHT_LIGHT;

    ASSERT_EQ(Painted(), "slh");
    EXPECT_EQ(m_units[0].bRenderStyle, IMAGE_RENDER_STYLE_ALPHA);
    EXPECT_EQ(m_units[0].Color.Color_b.a, 255);
    EXPECT_EQ(m_units[1].bRenderStyle, IMAGE_RENDER_STYLE_3LEVEL);
    EXPECT_EQ(m_units[2].bRenderStyle, IMAGE_RENDER_STYLE_BORDER);
}

TEST(BuildinAnimation, TakesItsPaceFromTheSprite)
{
    host::UseManualClock();
    ScratchStore store;
    const testbed::Rgba red{255, 0, 0, 255};
    store.Put(R"(\spr\fire.spr)", testbed::WriteSolidSprite(4, 4, {red, red, red}));
    store.Put(R"(\spr\rock.spr)", testbed::WriteSolidSprite(4, 4, {red}));

    KBuildinObj rock = testbed::AnimatedObject(R"(\spr\rock.spr)", {}, {4, 4});
    BuildinObjNextFrame(rock);
    EXPECT_EQ(rock.nAniSpeed, KBuildinObj::kStill);

    // The sprite asks for 1 ms, which is raised to 20.
    KBuildinObj fire = testbed::AnimatedObject(R"(\spr\fire.spr)", {}, {4, 4});
    // The times add up to 0, 19, 40 and 60 ms. At 40 two frames have passed at once, and at 60 the
    // third step wraps to frame 0.
    for (const auto& [milliseconds, frame] : {std::pair{0, 0}, {19, 0}, {21, 2}, {20, 0}}) {
        host::AdvanceClock(std::chrono::milliseconds(milliseconds));
        IR_UpdateTime();
        BuildinObjNextFrame(fire);
        EXPECT_EQ(fire.nFrame, frame);
    }
}
