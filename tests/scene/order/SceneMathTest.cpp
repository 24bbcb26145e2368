/*
 * Checks the integer geometry that tells on which side of a line a point lies, where two segments
 * cut and how far a point is from a line. The tables hold ordinary cases beside rounding,
 * degenerate lines and coordinates whose differences or products overflow an int. Y grows
 * downwards, so a larger y is RELATION_DOWN.
 */
#include "scene/order/SceneMath.h"

#include <gtest/gtest.h>

#include <climits>

TEST(SceneMath, PointSideDoesNotDependOnTheOrderOfTheEnds)
{
    const struct {
        tagPOINT point, from, to;
        RELATION_ENUM side;
    } cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, RELATION_DOWN},
        {{5, -5}, {0, 0}, {10, 0}, RELATION_UP},
        {{5, 1}, {0, 0}, {10, 0}, RELATION_ON},
        {{3, 3}, {0, 0}, {100, 0}, RELATION_ON},
        {{4, 3}, {0, 0}, {100, 0}, RELATION_DOWN},
        {{0, 100000}, {-100000, 0}, {100000, 0}, RELATION_DOWN},
        {{0, INT_MIN}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}, RELATION_UP},
    };
    // (3, 3) and (4, 3) are equally far from the same line, but the first is so near its end that
    // it counts as on it. In the last case the differences reach 2^32 - 1, so their product does
    // not fit a signed 64 bit integer either.
    for (const auto& c : cases) {
        EXPECT_EQ(SM_Relation_PointLine(c.point, c.from, c.to), c.side) << c.point.x << ',' << c.point.y;
        EXPECT_EQ(SM_Relation_PointLine(c.point, c.to, c.from), c.side) << c.point.x << ',' << c.point.y;
    }
}

TEST(SceneMath, SegmentsAreCutWhereTheyCross)
{
    const struct {
        tagPOINT a, b, from, to;
        RELATION_ENUM relation;
        tagPOINT cut;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, RELATION_CROSS, {5, 5}},
        {{0, 0}, {2000, 2000}, {0, 2000}, {2000, 0}, RELATION_CROSS, {1000, 1000}},
        {{30, -50}, {30, 90}, {0, 0}, {90, 31}, RELATION_CROSS, {30, 10}},
        {{0, 0}, {90, 31}, {30, -50}, {30, 90}, RELATION_CROSS, {30, 10}},
        {{0, 20}, {100, 20}, {10, 0}, {70, 60}, RELATION_CROSS, {30, 20}},
        {{0, 0}, {10, 10}, {20, 0}, {30, 0}, RELATION_DOWN, {}},
        {{40, 0}, {90, 0}, {0, 0}, {30, 0}, RELATION_ON, {}},
    };
    for (const auto& c : cases) {
        // Stays zero unless the segments cross. The crossing at x 30 has y = 30 * 31 / 90 = 10.33,
        // cut to 10.
        tagPOINT cut{};
        EXPECT_EQ(SM_Relation_LineLine_CheckCut(c.a, c.b, c.from, c.to, cut), c.relation);
        EXPECT_EQ(cut, c.cut);
    }
}

TEST(SceneMath, DistanceIsTruncated)
{
    EXPECT_EQ(SM_Distance_PointLine({0, 10}, {0, 0}, {10, 0}), 10);
    // The true distance is 0.707. The next line has no length and yields 0.
    EXPECT_EQ(SM_Distance_PointLine({3, 4}, {0, 0}, {10, 10}), 0);
    EXPECT_EQ(SM_Distance_PointLine({3, 4}, {9, 9}, {9, 9}), 0);
    EXPECT_EQ(SM_Distance_PointLine({0, 70000}, {0, 0}, {70000, 0}), 70000);
}
