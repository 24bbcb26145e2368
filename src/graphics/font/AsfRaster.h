// From a font size to a font cell, and from a glyph's runs to its pixels. Pure functions, for any thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class KFontData;
struct AsfTuneParams;

/// Sizes are never scaled freely: each is one of the three files at a whole magnification.
struct AsfSource {
    int cell;  ///< 12, 14 or 16
    int scale; ///< 1 to 4

    int lineHeight() const { return cell * scale; }
    int spaceWidth() const { return cell / 2 * scale; }
};

/// Sizes 12 to 19 are doubled and larger ones are not, so 20 to 26 draw smaller than 19. The layouts rely on it.
AsfSource asfPickSource(int fontSize);

/// The spaces at which a line may wrap.
constexpr bool asfIsWrapByte(uint8_t ch)
{
    return ch == 0x09 || ch == 0x20 || ch == 0x80;
}

constexpr bool asfIsNoBreakSpaceByte(uint8_t ch)
{
    return ch == 0xA0 || ch == 0xD9;
}

constexpr bool asfIsSpaceByte(uint8_t ch)
{
    return asfIsWrapByte(ch) || asfIsNoBreakSpaceByte(ch);
}

/// A glyph's pixels are white (the body, tinted later), black (the outline) or empty.
struct AsfGlyphBitmap {
    int width = 0; ///< 0 for a blank glyph
    int height = 0;
    int bearingX = 0;
    int bearingY = 0; ///< equals the height: glyphs are top-aligned cells
    int advance = 0;
    std::vector<uint8_t> rgba; ///< top row first
};

/// A space, or a byte that the font lacks, gives a blank glyph half a cell wide. Height and advance are at least 1.
AsfGlyphBitmap asfRasterGlyph(const KFontData& font, uint8_t ch, int scale, const AsfTuneParams& tune);

/// Turns each 4-byte pixel into a block of `multiplier` x `multiplier`.
std::vector<uint8_t> asfScaleRgbaNearest(std::span<const uint8_t> rgba, int width, int height, int multiplier);
