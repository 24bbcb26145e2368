/// Composes a region's ground layer into one picture, from the tile sprites that the sprite manager has decoded so
/// far. It never waits for a tile: what is not there yet is counted as missed. Any thread.
#pragma once

#include "scene/place/RegionFile.h"

class SprManager;

/// The side of a region's ground picture, in pixels.
inline constexpr int kGroundPictureSize = 512;

/// Tiles and cover objects together.
struct GroundCounts {
    int nDrawn = 0;
    int nMissed = 0;
};

/// Transparent at first. Colours are not premultiplied; what reaches outside is clipped.
class GroundCanvas {
public:
    /// `runs` are (count, alpha) pairs, each followed by `count` palette indexes unless its alpha is 0.
    void DrawRuns(tagPOINT at, tagSIZE size, ByteSpan runs, ByteSpan palRGBA);
    void DrawPixels(tagPOINT at, tagSIZE size, ByteSpan rgba);
    std::vector<uint16_t> ToRgba4444() const;

    std::array<uint8_t, 4> PixelAt(int x, int y) const { return m_Pixels[y * kGroundPictureSize + x]; }

private:
    using Pixel = std::array<uint8_t, 4>;

    void Blend(int x, int y, const uint8_t* rgb, unsigned alpha);

    std::vector<Pixel> m_Pixels = std::vector<Pixel>(kGroundPictureSize * kGroundPictureSize);
};

enum class GroundBuilder {
    Paint,      ///< asks for what it misses, and passes over what does not exist
    Background, ///< only takes what is there
};

/// `leftTop` is the region's corner on the map.
GroundCounts ComposeGround(GroundCanvas& canvas, const KGroundLayerData& layer, tagPOINT leftTop, SprManager& sprites,
                           GroundBuilder builder);
