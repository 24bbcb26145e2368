/// The times, reaches and places that the sample game's files share, for them alone. Times are ticks, lengths map
/// pixels.
#pragma once

#include "testbed/server/SampleActors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace testbed::rules {

constexpr uint32_t kSecond = 18;
constexpr uint32_t kRefreshPeriod = 9;
/// How near a player comes to strike a beast with his sword.
constexpr int kStrokeReach = 90;
constexpr int kHeroLife = Hero::kMaxLife;

/// A client holds the region that its player is in, and the eight around it.
inline bool Sees(const Hero& hero, const Dweller& actor)
{
    return hero.send && hero.mapId == actor.mapId && std::abs(hero.at.x / 512 - actor.at.x / 512) <= 1 &&
           std::abs(hero.at.y / 1024 - actor.at.y / 1024) <= 1;
}

inline Spot OnMap(int mapId, int x, int y)
{
    const MapArea area = AreaOf(mapId);
    return {std::clamp(x, area.firstRegionX * 512, (area.firstRegionX + kRegionColumns) * 512 - 1),
            std::clamp(y, area.firstRegionY * 1024, (area.firstRegionY + kRegionRows) * 1024 - 1)};
}

} // namespace testbed::rules
