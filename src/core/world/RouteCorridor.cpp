#include "core/world/RouteCorridor.h"

#include <algorithm>

namespace {

struct Corridor {
    int nMapId;
    tagRECT inside; ///< with its edges
};

constexpr Corridor kCorridors[] = {
    {319, {56692, 104014, 64274, 114570}}, {320, {36358, 72562, 49964, 100882}}, {321, {31232, 73924, 49391, 101324}},
    {322, {51667, 100912, 65053, 131312}}, {340, {40945, 89528, 60676, 107410}},
};

/// On this map only the part to the right of and above the corner has a corridor.
constexpr int kCorneredMap = 319;
constexpr tagPOINT kCorner{56492, 114770};

/// This map's corridor is parted from top to bottom between two banks.
constexpr int kPartedMap = 320;
constexpr int kLeftBank = 37485;
constexpr int kLastOfLeftHalf = 39106;
constexpr int kRightBank = 40688;

constexpr int kDown[] = {0};
constexpr int kLeft[] = {16};
constexpr int kUp[] = {32};
constexpr int kRight[] = {48};
constexpr int kAllWays[] = {0, 16, 32, 48};

} // namespace

std::optional<RouteProbe> FindRouteProbe(int nMapId, tagPOINT middle)
{
    const auto [x, y] = middle;
    const auto* pCorridor = std::ranges::find(kCorridors, nMapId, &Corridor::nMapId);
    if (pCorridor == std::end(kCorridors) || (nMapId == kCorneredMap && (x <= kCorner.x || y >= kCorner.y)))
        return std::nullopt;

    const auto [left, top, right, bottom] = pCorridor->inside;
    if (y < top)
        return RouteProbe{{x, top}, kDown};
    if (y > bottom)
        return RouteProbe{{x, bottom}, kUp};
    if (x < left)
        return RouteProbe{{left, y}, kRight};
    if (x > right)
        return RouteProbe{{right, y}, kLeft};
    if (nMapId == kPartedMap && x > kLeftBank && x < kRightBank)
        return x <= kLastOfLeftHalf ? RouteProbe{{kLeftBank, y}, kLeft} : RouteProbe{{kRightBank, y}, kRight};
    return RouteProbe{middle, kAllWays};
}
