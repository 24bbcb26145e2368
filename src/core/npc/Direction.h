/// Directions, distances and the cycles of the five elements. Any thread.
///
/// A turn has 64 steps: 0 points down (+y), 16 left, 32 up and 48 right.
#pragma once

#include "base/math/Geometry.h"
#include "core/npc/NpcDefs.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int MAX_NPC_DIR = 64;

using DirectionTable = std::array<int, MAX_NPC_DIR>;
using SeriesTable = std::array<int, series_num>;

/// The y component of each direction, times 1024.
inline constexpr DirectionTable g_nSin{
    1024,  1019,  1004,  979,  946,  903,  851,  791,  724,  649,  568,  482,  391,  297,  199,   100,
    0,     -100,  -199,  -297, -391, -482, -568, -649, -724, -791, -851, -903, -946, -979, -1004, -1019,
    -1024, -1019, -1004, -979, -946, -903, -851, -791, -724, -649, -568, -482, -391, -297, -199,  -100,
    0,     100,   199,   297,  391,  482,  568,  649,  724,  791,  851,  903,  946,  979,  1004,  1019};
/// The x component of each direction, times 1024.
inline constexpr DirectionTable g_nCos{
    0,     -100,  -199,  -297, -391, -482, -568, -649, -724, -791, -851, -903, -946, -979, -1004, -1019,
    -1024, -1019, -1004, -979, -946, -903, -851, -791, -724, -649, -568, -482, -391, -297, -199,  -100,
    0,     100,   199,   297,  391,  482,  568,  649,  724,  791,  851,  903,  946,  979,  1004,  1019,
    1024,  1019,  1004,  979,  946,  903,  851,  791,  724,  649,  568,  482,  391,  297,  199,   100};

/// The element that each element generates.
inline constexpr SeriesTable g_nAccrueSeries{series_water, series_fire, series_wood, series_earth, series_metal};
/// The element that each element overcomes.
inline constexpr SeriesTable g_nConquerSeries{series_wood, series_earth, series_fire, series_metal, series_water};

/// The table's entry for direction `nDir` of a turn of `nMaxDir` steps; -1 for a direction outside that turn.
constexpr int g_InternalDirSinCos(const DirectionTable& table, int nDir, int nMaxDir)
{
    return nDir < 0 || nDir >= nMaxDir ? -1 : table[static_cast<size_t>(int64_t{nDir} * MAX_NPC_DIR / nMaxDir)];
}

constexpr bool g_InternalIsAccrueConquer(const SeriesTable& table, int nSrcSeries, int nDesSeries)
{
    return nSrcSeries >= 0 && nSrcSeries < series_num && table[static_cast<size_t>(nSrcSeries)] == nDesSeries;
}

/// Any number of steps as a direction of 0 to 63.
constexpr int g_WrapDir(int nDir)
{
    return nDir & (MAX_NPC_DIR - 1);
}

/// The direction from the first point to the second; -1 when they coincide. The right half of the turn comes out one
/// step short (due right is 47), as the server expects.
int g_GetDirIndex(int nX1, int nY1, int nX2, int nY2);

inline int g_GetDirIndex(tagPOINT from, tagPOINT to)
{
    return g_GetDirIndex(from.x, from.y, to.x, to.y);
}

/// The point `nLength` pixels from `from` in a direction, which is wrapped. The steps are shifted down, so they round
/// toward minus infinity.
tagPOINT g_StepPoint(tagPOINT from, int nDir, int nLength);
/// g_StepPoint with steps divided by the tables' 1024, which cuts toward zero: a point the server is told of.
tagPOINT g_StepPointDivided(tagPOINT from, int nDir, int nLength);

/// Both saturate, so any two points may be given.
int64_t g_GetDistanceSquared(tagPOINT from, tagPOINT to);
/// The integer part of the distance.
int g_GetDistance(tagPOINT from, tagPOINT to);
