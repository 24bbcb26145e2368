// True-colour pictures in the form of sprite frames: pixel runs and a palette. Any thread.
#pragma once

#include "host/render/Image.h"

struct InfoSprData;

struct PictureRuns {
    std::vector<uint8_t> runs;    ///< None crosses the end of a row.
    std::vector<uint8_t> palRGBA; ///< 256 entries of four bytes.
    int width = 0;
    int height = 0;
};

/// The first 255 colours get a palette entry each; later ones show as the first.
PictureRuns EncodePictureRuns(const host::Image& image);

/// Gives the record its palette, and its first frame the runs and their size.
void SetPictureRuns(InfoSprData& record, PictureRuns picture);
