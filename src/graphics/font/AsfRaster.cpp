/*
 * Turns the run-length cells of the bitmap font into RGBA glyphs. A font size picks a cell and a
 * whole scale; the cell is decoded, cut to the letter's width and magnified, and its outline and
 * body are thickened before colours are written. The grid holds kinds of ink until that last step,
 * so the passes can tell body from outline. The advance is measured on the finished ink, with the
 * font's own width as a fallback.
 */
#include "graphics/font/AsfRaster.h"

#include "graphics/font/AsfTune.h"
#include "graphics/font/KFontData.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxScale = 4;
constexpr int kMeasuredColumns = 128;
constexpr int kPixelBytes = 4;

/// In rising precedence: where two meet, the higher one shows.
enum Ink : uint8_t { kEmpty, kStroke, kFill };

// Cells lie row by row from the top. at() checks no bounds; holds() does, and answers false for a
// place outside, so neighbours of an edge pixel can be asked for freely.
struct InkGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> cells;

    InkGrid(int gridWidth, int gridHeight)
        : width(gridWidth), height(gridHeight), cells(static_cast<size_t>(gridWidth) * gridHeight, kEmpty)
    {
    }

    uint8_t& at(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
    uint8_t at(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
    bool holds(int x, int y, Ink ink) const { return x >= 0 && x < width && y >= 0 && y < height && at(x, y) == ink; }
};

InkGrid decodeAsfGlyph(std::span<const uint8_t> runs, int width, int height)
{
    InkGrid grid(width, height);
    auto next = runs.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width && next != runs.end();) {
            // One byte is one run: the high bits give the level, the low bits the length. A run is
            // cut at the right edge and does not carry over into the next row.
            const int level = *next >> kAsfRunLevelShift;
            const int length = std::min(*next & kAsfRunLengthMask, width - x);
            ++next;
            // A zero length ends the row and leaves its rest empty; when the data runs out, the
            // remaining rows stay empty too.
            if (length == 0)
                break;
            if (level != 0)
                std::fill_n(&grid.at(x, y), length, level == kAsfBodyLevel ? kFill : kStroke);
            x += length;
        }
    }
    return grid;
}

bool isColumnUsed(const InkGrid& grid, int x)
{
    for (int y = 0; y < grid.height; ++y) {
        if (grid.at(x, y) != kEmpty)
            return true;
    }
    return false;
}

/// The columns up to the letter's right edge, 0 for an empty grid. What lies beyond two empty columns is stray.
int asfOpaqueWidth(const InkGrid& grid)
{
    int width = 0;
    // With ink in columns 0 to 5 the width is 6. Column 6 may be empty, but if 7 is empty too the
    // search stops. Empty columns before the first ink count in the width.
    for (int x = 0; x < std::min(grid.width, kMeasuredColumns); ++x) {
        if (isColumnUsed(grid, x))
            width = x + 1;
        else if (width > 0 && x > width)
            break;
    }
    return width;
}

int asfVisualAdvance(const InkGrid& grid, int fallback)
{
    const int width = asfOpaqueWidth(grid);
    // One empty column is added as the gap to the next letter.
    return width > 0 ? width + 1 : std::max(1, fallback);
}

/// The first `columns` columns, each pixel as a block of `scale` x `scale`.
InkGrid trimAndMagnify(const InkGrid& source, int columns, int scale)
{
    InkGrid grid(columns * scale, source.height * scale);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x)
            grid.at(x, y) = source.at(x / scale, y / scale);
    }
    return grid;
}

bool touches(const InkGrid& grid, int x, int y, Ink ink, bool diagonally)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The pixel itself is among those tested: five without diagonals, nine with them.
            if ((diagonally || dx == 0 || dy == 0) && grid.holds(x + dx, y + dy, ink))
                return true;
        }
    }
    return false;
}

/// The ink grows on a mask of its own, so an outline also spreads beneath a thin body and comes out behind it.
void asfDilateTimes(InkGrid& grid, Ink ink, int passes, bool diagonally)
{
    InkGrid mask = grid;
    for (int pass = 0; pass < std::min(passes, AsfTuneParams::kMaxPasses); ++pass) {
        // Each pass reads a snapshot, so the ink grows by one pixel; reading the mask while
        // writing it would smear ink across the whole row.
        const InkGrid previous = mask;
        // The grid keeps its size, so ink that would grow past an edge is lost.
        for (int y = 0; y < grid.height; ++y) {
            for (int x = 0; x < grid.width; ++x) {
                if (!touches(previous, x, y, ink, diagonally))
                    continue;
                mask.at(x, y) = ink;
                grid.at(x, y) = std::max<uint8_t>(grid.at(x, y), ink);
            }
        }
    }
}

std::vector<uint8_t> composeFillStrokeRgba(const InkGrid& grid, int strokeAlpha)
{
    std::vector<uint8_t> rgba(grid.cells.size() * kPixelBytes);
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        // The body is white and the outline black, so that multiplying by a text colour tints the
        // body and leaves the outline black.
        if (grid.cells[i] == kFill)
            std::fill_n(&rgba[i * kPixelBytes], kPixelBytes, 255);
        else if (grid.cells[i] == kStroke)
            rgba[i * kPixelBytes + 3] = static_cast<uint8_t>(strokeAlpha);
    }
    return rgba;
}

} // namespace

AsfSource asfPickSource(int fontSize)
{
    if (fontSize < 12)
        return {12, 1};
    // From 12 to 19 the size selects a cell and the scale is fixed at 2: 12 takes cell 12, 13 and
    // 14 take cell 14, and 15 to 19 take cell 16.
    if (fontSize < 20)
        return {fontSize == 12 ? 12 : fontSize <= 14 ? 14 : 16, 2};

    const int size = std::min(fontSize, 16 * kMaxScale);
    const auto nearest = [size](int cell) {
        // A size of 30 gives 12 x 3 = 36, 14 x 2 = 28 and 16 x 2 = 32. The last two are equally
        // far off, so cell 14 is chosen.
        return AsfSource{cell, std::clamp((size + cell / 2) / cell, 2, kMaxScale)};
    };
    // A tie goes to the smaller cell.
    return std::ranges::min({nearest(12), nearest(14), nearest(16)}, {},
                            [size](AsfSource source) { return std::abs(source.lineHeight() - size); });
}

AsfGlyphBitmap asfRasterGlyph(const KFontData& font, uint8_t ch, int scale, const AsfTuneParams& tune)
{
    AsfGlyphBitmap glyph;
    glyph.height = std::max(1, scale * font.GetHeight());
    glyph.bearingY = glyph.height;
    const std::span<const uint8_t> runs = font.GetCharacterData(ch);
    // Such a glyph leaves with empty `rgba`, which the atlas stores without a texture, and with an
    // advance of half a cell.
    if (asfIsSpaceByte(ch) || runs.empty() || font.GetHeight() == 0) {
        glyph.advance = std::max(1, scale * (font.GetWidth() / 2));
        return glyph;
    }

    const InkGrid cell = decodeAsfGlyph(runs, font.GetWidth(), font.GetHeight());
    const int opaqueWidth = asfOpaqueWidth(cell);
    // A cell without ink keeps its full width, as a grid of no columns would have no pixels to
    // hand on.
    InkGrid grid = trimAndMagnify(cell, opaqueWidth > 0 ? opaqueWidth : cell.width, scale);
    int strokeAlpha = 255;
    if (scale > 1) {
        // The outline grows first, while its decoded pixels are all there; the body then spreads
        // over it and would otherwise have covered some of them.
        asfDilateTimes(grid, kStroke, tune.strokeDilate, tune.nhood8 != 0);
        asfDilateTimes(grid, kFill, tune.fillEat, tune.nhood8 != 0);
        strokeAlpha = std::clamp(tune.strokeAlpha, 0, 255);
        // An invisible outline takes no room in the advance either.
        if (strokeAlpha == 0)
            std::ranges::replace(grid.cells, kStroke, kEmpty);
    }
    glyph.width = grid.width;
    // Measured after magnifying, so the gap is one pixel at the final scale: 7 columns at scale 2
    // make 14 and an advance of 15, not 16. The fallback counts when no ink is left.
    glyph.advance = asfVisualAdvance(grid, scale * asfVisualAdvance(cell, cell.width / 2));
    glyph.rgba = composeFillStrokeRgba(grid, strokeAlpha);
    return glyph;
}

std::vector<uint8_t> asfScaleRgbaNearest(std::span<const uint8_t> rgba, int width, int height, int multiplier)
{
    std::vector<uint8_t> scaled;
    scaled.reserve(rgba.size() * multiplier * multiplier);
    for (int y = 0; y < height * multiplier; ++y) {
        for (int x = 0; x < width * multiplier; ++x) {
            // Integer division repeats each source pixel: at a multiplier of 2, columns 4 and 5
            // both read source column 2. `rgba` has to hold width x height pixels, as subspan does
            // not check.
            const size_t source = static_cast<size_t>(y / multiplier) * width + x / multiplier;
            const auto pixel = rgba.subspan(source * kPixelBytes, kPixelBytes);
            scaled.insert(scaled.end(), pixel.begin(), pixel.end());
        }
    }
    return scaled;
}
