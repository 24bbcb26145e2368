/*
 * These tests check the packer in two ways: by the exact page sizes expected for small inputs, and
 * by rules that must hold for any packing, namely that frames stay inside their page and apart
 * from each other. The packer writes each frame's page and position into the rectangles it is
 * given, and the checks read them from there.
 */
#include "graphics/sprite/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<Rectangle> Repeat(size_t count, int width, int height)
{
    return std::vector<Rectangle>(count, {.width = width, .height = height});
}

// Padding counts to the right of and below each frame, at the page's edge too. Each pair is
// compared once, as b stops short of a.
void ExpectApartAndInside(const std::vector<Rectangle>& rectangles, const std::vector<Bin>& bins, int padding)
{
    for (const Rectangle& a : rectangles) {
        ASSERT_LE(a.x + a.width + padding, bins.at(a.binIndex).width);
        ASSERT_LE(a.y + a.height + padding, bins.at(a.binIndex).height);
        for (const Rectangle* b = rectangles.data(); b != &a; ++b) {
            ASSERT_TRUE(a.binIndex != b->binIndex || a.x + a.width + padding <= b->x ||
                        b->x + b->width + padding <= a.x || a.y + a.height + padding <= b->y ||
                        b->y + b->height + padding <= a.y);
        }
    }
}

TEST(AtlasPacker, ChoosesTheSmallestPages)
{
    struct Case {
        const char* what;
        std::vector<Rectangle> rectangles;
        int padding;
        std::vector<Bin> bins;
    };
    // Sixteen squares of 100 cover the same area as 4 x 4 or 1 x 16, and the narrower page wins.
    // With padding 2, a frame of 10 takes a cell of 12, so two stacked need 12 x 24.
    const Case cases[] = {
        {"nothing", {}, 0, {}},
        {"a page is at least 4 x 4", Repeat(1, 1, 1), 0, {{4, 4}}},
        {"the narrowest of equal grids", Repeat(16, 100, 100), 0, {{100, 1600}}},
        {"too unlike for a grid", {{10, 10}, {25, 25}}, 0, {{25, 35}}},
        {"MaxRects beats a loose grid", {{20, 20}, {10, 10}, {10, 10}}, 0, {{20, 30}}},
        {"several wide frames get the large page", Repeat(2, 3000, 10), 0, {{3000, 20}}},
        {"the skyline fills a page and leaves the rest", Repeat(5, 1000, 1000), 0, {{2000, 2000}, {1000, 1000}}},
        {"padding belongs to the cell", Repeat(2, 10, 10), 2, {{12, 24}}},
    };
    // Each case is copied because packing changes its rectangles.
    for (Case test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<Bin> bins;
        ASSERT_TRUE(packRectangles(test.rectangles, bins, kAtlasPageSide, test.padding));
        EXPECT_EQ(bins, test.bins);
        ExpectApartAndInside(test.rectangles, bins, test.padding);
    }
}

TEST(AtlasPacker, RefusesWhatDoesNotFit)
{
    const auto packs = [](std::vector<Rectangle> rectangles, int padding) {
        std::vector<Bin> bins;
        return packRectangles(rectangles, bins, kAtlasPageSide, padding);
    };
    EXPECT_TRUE(packs(Repeat(1, 2047, 100), 0));
    // 2047 + 2 exceeds 2048, the limit for a single frame, though several frames may share a
    // larger page.
    EXPECT_FALSE(packs(Repeat(1, 2047, 100), 2));
    EXPECT_FALSE(packs(Repeat(2, 4097, 1), 0));
    EXPECT_TRUE(packs(Repeat(16, 2048, 2048), 0));
    EXPECT_FALSE(packs(Repeat(17, 2048, 2048), 0));
}

TEST(AtlasPacker, NeverOverlapsMixedFrames)
{
    // The fixed seed gives the same frames on each run, with sides from 1 to maxSide.
    std::mt19937 random(7);
    for (const auto& [count, maxSide] : {std::pair{40, 90}, {300, 90}, {200, 500}}) {
        std::vector<Rectangle> rectangles;
        for (int i = 0; i < count; ++i)
            rectangles.push_back({static_cast<int>(random() % maxSide + 1), static_cast<int>(random() % maxSide + 1)});
        std::vector<Bin> bins;
        ASSERT_TRUE(packRectangles(rectangles, bins, kAtlasPageSide, 2));
        ExpectApartAndInside(rectangles, bins, 2);
    }
}

TEST(AtlasPacker, ShelvesLeaveAGapAndRoundPagesUp)
{
    // Two widths of 1500 don't fit side by side in 2048, so the second starts a shelf at 10 + 1.
    // Their height of 21 is rounded up to 32. The third is too tall for what is left and opens a
    // page, which it overhangs at the right.
    std::vector<Rectangle> rectangles{{1500, 10}, {1500, 10}, {3000, 2040}};
    EXPECT_EQ(packOnShelves(rectangles), (std::vector<Bin>{{2048, 32}, {2048, 2048}}));
    EXPECT_EQ(std::tuple(rectangles[1].binIndex, rectangles[1].x, rectangles[1].y), std::tuple(0, 0, 11));
    EXPECT_EQ(std::tuple(rectangles[2].binIndex, rectangles[2].x, rectangles[2].y), std::tuple(1, 0, 0));
}

} // namespace
