// Decodes a world sprite into atlas pages in memory. Touches no shared state: any thread.
#pragma once

#include "graphics/sprite/SprRecords.h"

class SpriteFile;

struct SprAtlas {
    struct Frame {
        SPRFRAMSINFO info;
        int binIndex = -1; ///< -1 for a frame without pixels.
    };

    std::vector<Frame> frames;
    std::vector<AtlasPage> pages;
    std::vector<uint8_t> palRGBA;
};

/// The frames are packed by their sizes first, and their runs then expanded straight into the pages.
SprAtlas BuildSprAtlas(SpriteFile& file);
