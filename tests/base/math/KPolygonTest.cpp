/*
 * Exercises KPolygon with small integer shapes; in the second test each edit starts from the
 * polygon the previous step left, so their order matters.
 */
#include "base/math/KPolygon.h"

#include <gtest/gtest.h>

TEST(Polygon, ContainsItsEdges)
{
    const KPolygon triangle({3, {{0, 0}, {10, 0}, {0, 10}}});
    EXPECT_TRUE(triangle.IsPointInPolygon(2, 2));
    EXPECT_TRUE(triangle.IsPointInPolygon(5, 0));
    EXPECT_FALSE(triangle.IsPointInPolygon(10, 10));
    EXPECT_FALSE(triangle.IsPointInPolygon(INT32_MIN, INT32_MAX));
    // The corners average 10/3 on both axes, and the expected centre keeps 3.
    EXPECT_EQ(triangle.GetCenterPos(), (tagPOINT{3, 3}));
    EXPECT_TRUE(KPolygon().IsPointInPolygon(1, 1));
    EXPECT_EQ(KPolygon({1000, {}}).GetNumVertex(), 8);
}

TEST(Polygon, EditsKeepItConvex)
{
    KPolygon polygon({3, {{0, 0}, {10, 0}, {10, 10}}});
    EXPECT_FALSE(polygon.RemoveIndexVertex(0));
    EXPECT_TRUE(polygon.AddPointToVertex(0, 10));
    EXPECT_FALSE(polygon.AddPointToVertex(5, 5));
    EXPECT_EQ(polygon.GetRightVertex(), 1);
    EXPECT_EQ(polygon.GetNearVertex({1, 8}), 3);

    // Turning by -1 brings (0, 10) to the front, so index 1 is (0, 0); once that is removed, both
    // corners read below lie moved by (-2, 2).
    polygon.LoopVertex(-1);
    EXPECT_TRUE(polygon.RemoveIndexVertex(1));
    EXPECT_TRUE(polygon.ShiftVertex(1, 2));
    EXPECT_EQ(polygon.GetIndexVertex(0), (tagPOINT{-2, 12}));
    EXPECT_EQ(polygon.GetIndexVertex(1), (tagPOINT{8, 2}));
    EXPECT_FALSE(polygon.GetIndexVertex(3));
}
