#include "scene/order/SceneMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Holds a product of three coordinate differences. Map points come from files and the wire, so the differences and
/// products are taken wider than 32 bits, where they cannot overflow; for real map sizes the results are the same.
__extension__ using Product = __int128;

constexpr int kEndTolerance = 3;
constexpr int kCrossTolerance = 10;

struct Vector {
    int64_t x;
    int64_t y;
};

Vector Between(tagPOINT from, tagPOINT to)
{
    return {int64_t{to.x} - from.x, int64_t{to.y} - from.y};
}

Product Cross(Vector a, Vector b)
{
    return Product{a.x} * b.y - Product{a.y} * b.x;
}

bool IsShort(Vector v)
{
    return std::abs(v.x) <= kEndTolerance && std::abs(v.y) <= kEndTolerance;
}

} // namespace

int SM_Distance_PointLine(tagPOINT Point, tagPOINT lp1, tagPOINT lp2)
{
    if (lp1 == lp2)
        return 0;
    const Vector line = Between(lp1, lp2);
    const auto area = static_cast<double>(Cross(Between(Point, lp1), Between(Point, lp2)));
    const auto squaredLength = static_cast<double>(Product{line.x} * line.x + Product{line.y} * line.y);
    const double distance = std::abs(area) / std::sqrt(squaredLength);
    return static_cast<int>(std::min<double>(distance, std::numeric_limits<int>::max()));
}

RELATION_ENUM SM_Relation_PointLine(tagPOINT Point, tagPOINT lp1, tagPOINT lp2)
{
    const Vector toFirst = Between(Point, lp1);
    const Vector toSecond = Between(Point, lp2);
    if (IsShort(toFirst) || IsShort(toSecond))
        return RELATION_ON;

    const Product side = lp1.x <= lp2.x ? Cross(toFirst, toSecond) : Cross(toSecond, toFirst);
    if (side > kCrossTolerance)
        return RELATION_DOWN;
    return side < -kCrossTolerance ? RELATION_UP : RELATION_ON;
}

RELATION_ENUM SM_Relation_LineLine_CheckCut(tagPOINT lp11, tagPOINT lp12, tagPOINT lp21, tagPOINT lp22, tagPOINT& poi)
{
    const RELATION_ENUM first = SM_Relation_PointLine(lp11, lp21, lp22);
    const RELATION_ENUM second = SM_Relation_PointLine(lp12, lp21, lp22);
    if (first == second || second == RELATION_ON)
        return first;
    if (first == RELATION_ON)
        return second;

    // The ends lie on opposite sides, so the lines are not parallel and the crossing is within the segment. For an
    // upright or level line the division is exact on that axis, so those need no case of their own.
    const Vector segment = Between(lp11, lp12);
    const Product part = Cross(Between(lp11, lp22), Between(lp11, lp21));
    const Product whole = Cross(Between(lp21, lp22), segment);
    poi = {static_cast<int32_t>(lp11.x + part * segment.x / whole),
           static_cast<int32_t>(lp11.y + part * segment.y / whole)};
    return RELATION_CROSS;
}
