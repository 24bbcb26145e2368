/// The pictures that the sample maps are made of. Scenery.cpp draws them, Maps.cpp places them.
#pragma once

#include "base/math/Geometry.h"

namespace testbed {

/// A picture that stands on the middle of its lower edge.
struct Prop {
    const char* sprite;
    tagSIZE size;
    tagSIZE footprint; ///< the ground that it blocks, in map pixels; behind and beside its foot
};

inline constexpr Prop kTree{R"(\spr\scene\tree.spr)", {220, 250}, {32, 32}};
inline constexpr Prop kBlossom{R"(\spr\scene\blossom.spr)", {220, 250}, {32, 32}};
inline constexpr Prop kBamboo{R"(\spr\scene\bamboo.spr)", {170, 280}, {48, 32}};
inline constexpr Prop kBush{R"(\spr\scene\bush.spr)", {90, 60}, {0, 0}};
inline constexpr Prop kRock{R"(\spr\scene\rock.spr)", {100, 66}, {64, 48}};
inline constexpr Prop kWell{R"(\spr\scene\well.spr)", {110, 140}, {80, 64}};
inline constexpr Prop kHouse{R"(\spr\scene\house.spr)", {360, 270}, {300, 200}};
inline constexpr Prop kHut{R"(\spr\scene\hut.spr)", {360, 270}, {300, 200}};

/// One length of wall: it runs this far to the right and down, in map pixels.
inline constexpr const char* kWallSprite = R"(\spr\scene\wall.spr)";
inline constexpr tagPOINT kWallRun{192, 96};
inline constexpr int kWallHeight = 76;

/// A ground sheet blends grass into another surface. A tile's frame follows from which of its corners lie on that
/// surface (bits: top left, top right, bottom left, bottom right) and from its place in a repeating square of tiles.
inline constexpr const char* kRoadSheet = R"(\spr\scene\road.spr)";
inline constexpr const char* kPondSheet = R"(\spr\scene\pond.spr)";
inline constexpr int kTileRepeat = 4;

constexpr int GroundFrame(int corners, int column, int row)
{
    return (corners * kTileRepeat + row % kTileRepeat) * kTileRepeat + column % kTileRepeat;
}

inline constexpr uint32_t kGrassColour = 0x4F7F3B;
inline constexpr uint32_t kRoadColour = 0xA88C5E;
inline constexpr uint32_t kPondColour = 0x35708C;

} // namespace testbed
