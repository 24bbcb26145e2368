/// How the sample maps are laid round their arrivals: the roads, the pond and the scenery put by hand. The content
/// draws and blocks the maps from it, and the game server puts players only on ground that it leaves open. Places are
/// given from the arrival, in map pixels.
#pragma once

#include "testbed/sample/SampleWorld.h"
#include "testbed/sample/Scenery.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace testbed {

/// The rim of a map is closed, so that the view never shows its edge.
inline constexpr tagPOINT kRim{832, 960};

/// A picture put by hand, at its foot.
struct PlacedProp {
    const Prop* prop;
    Spot at;
};

/// A wall of so many lengths from its start, each a kWallRun to the right and down.
struct PlacedWall {
    Spot start;
    int lengths;
};

struct MapGround {
    Spot pond;
    /// How far the east-west road winds either way of the arrival's row; the north-south one half as far.
    int bends;
    /// The corners of a square paved all over; none when the two are the same.
    Spot plazaFrom;
    Spot plazaTo;
    std::span<const PlacedProp> props;
    std::span<const PlacedWall> walls;
};

inline constexpr PlacedProp kVillageProps[] = {
    {&kHouse, {-400, -400}},  {&kHut, {480, -440}},   {&kHut, {-900, -260}},    {&kHouse, {980, -280}},
    {&kHouse, {-380, -1000}}, {&kWell, {-400, -130}}, {&kBlossom, {190, -520}}, {&kBlossom, {-290, 760}},
    {&kTree, {-660, 260}},    {&kBush, {-170, -380}}, {&kBush, {-250, 300}}};
inline constexpr PlacedWall kVillageWalls[] = {{{130, 700}, 3}};
inline constexpr PlacedProp kForestProps[] = {{&kRock, {-380, 330}}, {&kBamboo, {-250, -600}}, {&kBamboo, {340, -420}}};
inline constexpr PlacedWall kForestWalls[] = {{{-760, -620}, 2}};
inline constexpr PlacedProp kCityProps[] = {{&kHouse, {1410, -1000}},
                                            {&kHouse, {1410, 200}},
                                            {&kHut, {-590, -1800}},
                                            {&kHut, {310, -1800}},
                                            {&kWell, {-390, -300}}};

inline constexpr MapGround kVillageGround{{-560, 560}, 50, {}, {}, kVillageProps, kVillageWalls};
inline constexpr MapGround kForestGround{{620, -560}, 150, {}, {}, kForestProps, kForestWalls};
inline constexpr MapGround kCityGround{{1410, 900}, 40, {-1140, -1450}, {1010, 800}, kCityProps, {}};

constexpr const MapGround& GroundOf(int mapId)
{
    return mapId == kCity.id ? kCityGround : mapId == kForest.id ? kForestGround : kVillageGround;
}

/// Whether the place lies on the paved square or within `margin` of the square round the arrival or of a road.
inline bool IsRoad(const MapGround& ground, double x, double y, double margin = 0)
{
    const bool bOnPlaza = x > ground.plazaFrom.x - margin && x < ground.plazaTo.x + margin &&
                          y > ground.plazaFrom.y - margin && y < ground.plazaTo.y + margin;
    return bOnPlaza || std::hypot(x, y) < 230 + margin ||
           std::abs(y - ground.bends * std::sin(x / 330)) < 84 + margin ||
           std::abs(x + ground.bends * std::sin(y / 420) / 2) < 58 + margin;
}

/// Whether the place lies where no scenery is scattered: round the ground a little below the arrival, where whoever
/// comes stands, and round the forest's meadow, where its wolves roam. `margin` narrows it.
inline bool IsInTheOpen(double x, double y, double margin = 0)
{
    constexpr double kReach = 560;
    constexpr double kBelow = 150;
    return std::hypot(x, y - kBelow) < kReach - margin ||
           std::hypot(x - (kMeadow.x - kArrival.x), y - (kMeadow.y - kArrival.y) - kBelow) < kReach - margin;
}

/// The ground that a prop at its foot blocks: behind and beside the foot, in map pixels from the arrival.
struct Blocked {
    int left;
    int top;
    int right;
    int bottom;
};
constexpr Blocked FootprintOf(const PlacedProp& placed)
{
    const auto [width, depth] = placed.prop->footprint;
    return {placed.at.x - width / 2, placed.at.y - 16 - depth, placed.at.x + width / 2, placed.at.y - 16};
}

/// Whether a player put at the place, a spot of the map, stands on open ground: on a road, where the scattered
/// scenery never stands, and clear of what was put by hand, by a cell of the map's grid.
inline bool IsOpenGround(int mapId, Spot at)
{
    constexpr int kCell = 32;
    const MapGround& ground = GroundOf(mapId);
    const MapArea area = AreaOf(mapId);
    const int left = area.firstRegionX * 512 + kRim.x;
    const int top = area.firstRegionY * 1024 + kRim.y;
    if (at.x < left + kCell || at.y < top + kCell || at.x > left + kRegionColumns * 512 - 2 * kRim.x - kCell ||
        at.y > top + kRegionRows * 1024 - 2 * kRim.y - kCell)
        return false;
    const Spot arrival = area.arrival;
    const int x = at.x - arrival.x;
    const int y = at.y - arrival.y;
    // Scattered scenery stands clear of both by less than its footprint's reach; the pond's shore is blocked where
    // it meets a cell.
    constexpr double kScatteredReach = 80;
    constexpr double kPondReach = 190 + kCell;
    if ((!IsRoad(ground, x, y) && !IsInTheOpen(x, y, kScatteredReach)) ||
        std::hypot(x - ground.pond.x, y - ground.pond.y) < kPondReach)
        return false;
    const auto near = [&](const Blocked& blocked) {
        return x > blocked.left - kCell && x < blocked.right + kCell && y > blocked.top - kCell &&
               y < blocked.bottom + kCell;
    };
    const bool bOnProp = std::ranges::any_of(ground.props, [&](const PlacedProp& placed) {
        return placed.prop->footprint.cx > 0 && near(FootprintOf(placed));
    });
    const bool bOnWall = std::ranges::any_of(ground.walls, [&](const PlacedWall& wall) {
        const int right = wall.start.x + kWallRun.x * wall.lengths;
        const int bottom = wall.start.y + kWallRun.y * wall.lengths;
        if (x < wall.start.x - 2 * kCell || x > right + 2 * kCell)
            return false;
        const int line = wall.start.y + (x - wall.start.x) * kWallRun.y / kWallRun.x;
        return y > std::min(line, bottom) - 16 - 2 * kCell && y < line + 16 + 2 * kCell;
    });
    return !bOnProp && !bOnWall;
}

} // namespace testbed
