// What the image store tells about an image.
#pragma once

#include <cstdint>

enum KIS_IMAGE_TYPE {
    ISI_T_BITMAP16, ///< A picture made by CreateImage; none is ever loaded from a file.
    ISI_T_SPR,
    ISI_T_SPR_MTL, ///< Never loaded by the store.
};

struct KImageParam {
    int16_t nNumFrames = 0; ///< Of all directions together.
    int16_t nInterval = 0;
    int16_t nWidth = 0;
    int16_t nHeight = 0;
    int16_t nReferenceSpotX = 0;
    int16_t nReferenceSpotY = 0;
    int16_t nNumFramesGroup = 0; ///< Directions.
};
