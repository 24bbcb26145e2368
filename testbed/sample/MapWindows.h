/// The map windows' lines of the map list: the world and cave pictures, and where each sample map lies on them.
#pragma once

#include "testbed/sample/SampleWorld.h"

#include <string>

namespace testbed {

/// A sample map as the world map's picture shows it: its mark, named as the map, in the picture's pixels.
struct WorldMapPlace {
    SampleMap map;
    Spot at;
    const char* sign; ///< the window's layout section that styles the marker on it
};

/// The village and the forest have marks of their own, west of "Đại Lý" and clear of the notes that the window writes
/// under the seven cities; the city is "Lâm An" of the picture.
inline constexpr Spot kVillageOnWorldMap{200, 400};
inline constexpr Spot kForestOnWorldMap{150, 300};
inline constexpr WorldMapPlace kWorldMapPlaces[] = {{kVillage, kVillageOnWorldMap, "SignVillage"},
                                                    {kForest, kForestOnWorldMap, "SignForest"},
                                                    {kCity, {380, 470}, "SignCity"}};

std::string MapWindowListLines();

} // namespace testbed
