// The tuning values of glyph rendering, and the colour boost given to tinted glyph bodies. Engine thread only.
#pragma once

#include "host/scene/Geometry.h"

#include <cstdint>

struct AsfTuneParams {
    static constexpr int kMaxPasses = 3;
    static constexpr int kMaxAtlasMul = 4;

    int fillEat = 0;       ///< passes that grow the body of a magnified glyph into its outline
    int strokeDilate = 0;  ///< passes that grow the outline of a magnified glyph
    int strokeAlpha = 255; ///< alpha of the outline of a magnified glyph
    int atlasMul = 1;      ///< extra magnification with which the atlas stores glyphs
    int nhood8 = 0;        ///< non-zero: growth also goes diagonally
    int linear = 0;        ///< non-zero: glyph textures are sampled linearly
};

/// Call AsfTuneFlush after changing it.
extern AsfTuneParams g_asfTune;
/// Counts the flushes; never 0.
extern uint32_t g_asfTuneGen;

const AsfTuneParams& AsfTuneGet();

/// Makes changed values take effect. Texts that are already laid out keep their old glyphs.
void AsfTuneFlush();

/// Raises the saturation and keeps the brightest channel. Near-black and near-grey colours stay as they are.
void AsfBrightenFillRgb(uint8_t& red, uint8_t& green, uint8_t& blue);
host::Color AsfBrightenFill(host::Color color);
