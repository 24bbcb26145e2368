/// Pictures that animate on the image clock, and bars that show a part of their picture. Engine thread.
#pragma once

#include "base/time/ImageClock.h"
#include "scene/draw/RepresentUnit.h"

struct KUiImageRef : KRUImage {
    int32_t nNumFrames;
    int32_t nInterval;  ///< Milliseconds a frame.
    uint32_t nFlipTime; ///< The image clock at the last change of frame.
};

/// The side from which a bar fills.
enum IMAGE_PART_DIVIDE_FASHION { IPDF_LEFT_TO_RIGHT, IPDF_RIGHT_TO_LEFT, IPDF_TOP_TO_BOTTOM, IPDF_BOTTOM_TO_TOP };

struct KUiImagePartRef : KRUImagePart {
    int32_t Width; ///< Of the whole picture; 0 until it is known.
    int32_t Height;
    int32_t nDivideFashion;
};

/// Both clear the record and make it opaque.
void IR_InitUiImageRef(KUiImageRef& Img);
void IR_InitUiImagePartRef(KUiImagePartRef& Img);

/// Steps at most one frame, by the clock's last reading. Answers whether that ended the cycle.
bool IR_NextFrame(KUiImageRef& Img);

/// Sets the part that shows `nPartValue` of `nFullValue`. A picture that has no size loses its name.
void IR_UpdateImagePart(KUiImagePartRef& Img, int nPartValue, int nFullValue);
