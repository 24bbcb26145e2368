/// A few maps are too large to cross with one search. A long route there is split at a point inside the map's
/// corridor. Any thread.
#pragma once

#include "base/math/Geometry.h"

#include <optional>
#include <span>

/// Where to look for the point to split at: outward from `middle` in each of the directions.
struct RouteProbe {
    tagPOINT middle;
    std::span<const int> directions;
};

/// `middle` is half way along the straight line. Nothing where routes are not split.
std::optional<RouteProbe> FindRouteProbe(int nMapId, tagPOINT middle);
