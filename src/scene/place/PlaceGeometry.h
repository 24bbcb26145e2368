/// How a map is parted into regions and cells. Map units have x to the right and y downward; the screen shows y
/// halved, so a region's ground is a square picture.
#pragma once

#include "base/math/Geometry.h"

inline constexpr int RWPP_AREGION_WIDTH = 512;
inline constexpr int RWPP_AREGION_HEIGHT = 1024;

/// Regions this near to the focus region are loaded,
inline constexpr int SPWP_LOAD_RANGE = 3;
inline constexpr int SPWP_MAX_NUM_REGIONS = 49;
/// and these are painted and answer obstacle queries.
inline constexpr int SPWP_PROCESS_RANGE = 2;
inline constexpr int SPWP_NUM_REGIONS_IN_PROCESS_AREA = 25;

/// Figures and point objects are ordered by a point this far below their own.
inline constexpr int kSortPointShiftY = 6;

constexpr tagPOINT RegionIndexOf(tagPOINT point)
{
    return {point.x / RWPP_AREGION_WIDTH, point.y / RWPP_AREGION_HEIGHT};
}

constexpr tagPOINT RegionLeftTop(tagPOINT index)
{
    return {index.x * RWPP_AREGION_WIDTH, index.y * RWPP_AREGION_HEIGHT};
}

constexpr bool IsWithinRegions(tagPOINT index, tagPOINT centre, int range)
{
    return index.x >= centre.x - range && index.x <= centre.x + range && index.y >= centre.y - range &&
           index.y <= centre.y + range;
}

/// Bits 0 to 3 of an obstacle cell.
enum Obstacle_Kind { Obstacle_NULL, Obstacle_Normal, Obstacle_Fly, Obstacle_Jump, Obstacle_JumpFly };
/// Bits 4 to 7: which part of the cell is blocked. The last four name the corner of a blocked triangle.
enum Obstacle_Type { Obstacle_Empty, Obstacle_Full, Obstacle_LT, Obstacle_RT, Obstacle_LB, Obstacle_RB };

constexpr uint32_t ObstacleCell(Obstacle_Kind kind, Obstacle_Type shape)
{
    return static_cast<uint32_t>(kind) | static_cast<uint32_t>(shape) << 4;
}

constexpr int ObstacleKindOf(uint32_t cell)
{
    return static_cast<int>(cell & 0xF);
}

constexpr int ObstacleShapeOf(uint32_t cell)
{
    return static_cast<int>(cell >> 4 & 0xF);
}
