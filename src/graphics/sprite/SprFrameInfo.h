// What a painter is told about one frame of a sprite.
#pragma once

#include <cstdint>

/// With the sprite's centre at (x, y), the frame's corner is at (x - pHCenterX + pFoffsetX, y - pHCenterY + pFoffsetY).
struct SPRFRAMSINFO {
    uint16_t mFrams = 0;  ///< Frames in the file.
    uint16_t pHwidth = 0; ///< pH: the whole sprite's canvas.
    uint16_t pHheight = 0;
    uint16_t pHCenterX = 0;
    uint16_t pHCenterY = 0;
    uint16_t pFwidth = 0; ///< pF: this frame, and its place on the canvas.
    uint16_t pFheight = 0;
    uint16_t pFoffsetX = 0;
    uint16_t pFoffsetY = 0;
    uint16_t nInterval = 0;
    uint32_t nLeft = 0; ///< The frame's top-left pixel in its texture.
    uint32_t nTop = 0;

    bool operator==(const SPRFRAMSINFO&) const = default;
};
