/*
 * Keeps the shared tuning values and, on a flush, advances their generation, empties the raw
 * font's glyph cache if that font exists and retires the atlas. The getter returns a reference, so
 * later edits show through it. The colour boost uses none of this state.
 */
#include "graphics/font/AsfTune.h"

#include "graphics/font/AsfGlyphAtlas.h"
#include "graphics/font/TextRawFont.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDarkestBoosted = 25;
constexpr int kLeastBoostedSpread = 12;
constexpr int kSaturationPercent = 185;
constexpr int kBoostSharePercent = 72;

} // namespace

AsfTuneParams g_asfTune;
uint32_t g_asfTuneGen = 1;

const AsfTuneParams& AsfTuneGet()
{
    return g_asfTune;
}

void AsfTuneFlush()
{
    // Where the counter wraps to 0, the maximum makes it 1.
    g_asfTuneGen = std::max(g_asfTuneGen + 1, 1u);
    if (g_pRawFont)
        g_pRawFont->ClearGlyphCacheAll();
    AsfGlyphAtlas::get().retire();
}

void AsfBrightenFillRgb(uint8_t& red, uint8_t& green, uint8_t& blue)
{
    std::array<int, 3> channels{red, green, blue};
    const auto [darkest, brightest] = std::ranges::minmax(channels);
    if (brightest < kDarkestBoosted || brightest - darkest < kLeastBoostedSpread)
        return;

    // For 200, 100, 100 the gray is 130. Saturation gives 255, 75, 75, the blend 239, 82, 82, and
    // scaling the peak of 239 back to 200 gives 200, 69, 69.
    const int gray = (30 * red + 59 * green + 11 * blue + 50) / 100;
    for (int& channel : channels) {
        const int boosted = std::clamp(gray + (channel - gray) * kSaturationPercent / 100, 0, 255);
        channel = (boosted * kBoostSharePercent + channel * (100 - kBoostSharePercent)) / 100;
    }
    if (const int peak = std::ranges::max(channels); peak != 0) {
        for (int& channel : channels)
            channel = std::min(255, (channel * brightest + peak / 2) / peak);
    }
    red = static_cast<uint8_t>(channels[0]);
    green = static_cast<uint8_t>(channels[1]);
    blue = static_cast<uint8_t>(channels[2]);
}

host::Color AsfBrightenFill(host::Color color)
{
    AsfBrightenFillRgb(color.r, color.g, color.b);
    return color;
}
