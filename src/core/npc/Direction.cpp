/*
 * Measures distances between points and converts between point pairs and 64-step directions, using
 * the header's tables scaled by 1024. Coordinate differences are widened to 64 bits first, so
 * points far apart saturate instead of overflowing.
 */
#include "core/npc/Direction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kUnitShift = 10;
constexpr int64_t kLargestInt = std::numeric_limits<int>::max();

// The clamp to plus or minus 2147483647 keeps the sum of two squares below 2^63.
int64_t Gap(int from, int to)
{
    return std::clamp(int64_t{to} - from, -kLargestInt, kLargestInt);
}

} // namespace

int64_t g_GetDistanceSquared(tagPOINT from, tagPOINT to)
{
    const int64_t dx = Gap(from.x, to.x);
    const int64_t dy = Gap(from.y, to.y);
    return dx * dx + dy * dy;
}

int g_GetDistance(tagPOINT from, tagPOINT to)
{
    const auto distance = static_cast<int64_t>(std::sqrt(static_cast<double>(g_GetDistanceSquared(from, to))));
    return static_cast<int>(std::min(distance, kLargestInt));
}

int g_GetDirIndex(int nX1, int nY1, int nX2, int nY2)
{
    const int distance = g_GetDistance({nX1, nY1}, {nX2, nY2});
    if (distance == 0)
        return -1;
    // From (0, 0) to (30, 40) the distance is 50 and the sine 40 * 1024 / 50 = 819. The search
    // stops at step 6 (851), as step 7 is 791; the target lies to the right, so the result is
    // mirrored to 63 - 6 = 57.
    const int64_t sine = Gap(nY1, nY2) * (1 << kUnitShift) / distance;
    int step = 0;
    while (step < MAX_NPC_DIR / 2 - 1 && g_nSin[step + 1] >= sine)
        ++step;
    return nX1 >= nX2 ? step : MAX_NPC_DIR - 1 - step;
}

tagPOINT g_StepPoint(tagPOINT from, int nDir, int nLength)
{
    const int dir = g_WrapDir(nDir);
    return {static_cast<int32_t>(from.x + (int64_t{nLength} * g_nCos[dir] >> kUnitShift)),
            static_cast<int32_t>(from.y + (int64_t{nLength} * g_nSin[dir] >> kUnitShift))};
}

tagPOINT g_StepPointDivided(tagPOINT from, int nDir, int nLength)
{
    const int dir = g_WrapDir(nDir);
    constexpr int64_t kUnit = int64_t{1} << kUnitShift;
    // Length 5 in direction 1 moves x by -500 / 1024 = 0, where the shift in g_StepPoint gives -1.
    return {static_cast<int32_t>(from.x + int64_t{nLength} * g_nCos[dir] / kUnit),
            static_cast<int32_t>(from.y + int64_t{nLength} * g_nSin[dir] / kUnit)};
}
