/*
 * Expands a frame's runs of palette indexes into RGBA4444 or RGBA8888 pixels and prepares the
 * palettes they use. Both decoders go through one walker, which keeps the position, stops at the
 * end of the data and splits runs at row ends, so that they only have to turn indexes into
 * colours. The RGBA4444 decoder keeps one lookup table per alpha level between calls. The
 * measuring function steps over the same run format without painting.
 */
#include "graphics/sprite/SprPixels.h"

#include <cstring>

namespace {

// A run opens with its pixel count and its alpha. One index byte per pixel follows, unless the
// alpha is 0.
constexpr size_t kRunHeaderSize = 2;

// Tests the top three nibbles and ignores alpha: 0x222F passes, 0x300F does not.
constexpr bool IsScreenColor(uint16_t pixel)
{
    return pixel >> 12 <= 2 && (pixel >> 8 & 0xF) <= 2 && (pixel >> 4 & 0xF) <= 2;
}

/// Calls `paint(x, y, indexes, count, alpha)` for each visible stretch. A run may go on in the next row; a stretch
/// never does.
template <typename Paint>
void WalkRuns(std::span<const uint8_t> runs, size_t width, size_t rows, Paint paint)
{
    // With a width of 0 the skip loop below would never end.
    if (width == 0)
        return;
    const uint8_t* at = runs.data();
    const uint8_t* const end = at + runs.size();
    size_t x = 0;
    size_t y = 0;
    // A count of 0 closes the frame early, and so does a header that is cut off.
    while (y < rows && static_cast<size_t>(end - at) >= kRunHeaderSize && at[0] != 0) {
        size_t count = at[0];
        const uint8_t alpha = at[1];
        at += kRunHeaderSize;
        if (alpha == 0) {
            // A transparent run has no index bytes, so only the position moves. With width 10, x =
            // 7 and a count of 15, x goes 22, 12, 2 and y rises by 2.
            for (x += count; x >= width; x -= width)
                ++y;
            continue;
        }
        // Cut to the bytes that are left, so a truncated run still paints what it has without
        // reading past the end.
        for (count = std::min(count, static_cast<size_t>(end - at)); count > 0 && y < rows;) {
            const size_t stretch = std::min(count, width - x);
            paint(x, y, at, stretch, alpha);
            at += stretch;
            count -= stretch;
            x += stretch;
            if (x == width) {
                x = 0;
                ++y;
            }
        }
    }
}

} // namespace

std::vector<uint8_t> BrightenPalette(std::span<const uint8_t> rgb)
{
    // The vector starts zeroed, which leaves the fourth byte of each colour 0. Bytes of an
    // incomplete last triple are dropped.
    std::vector<uint8_t> palette(rgb.size() / 3 * 4);
    for (size_t color = 0; color < rgb.size() / 3; ++color) {
        for (size_t channel = 0; channel < 3; ++channel)
            palette[color * 4 + channel] = BrightenChannel(rgb[color * 3 + channel]);
    }
    return palette;
}

void PunchScreenRgba4444(std::span<uint16_t> pixels)
{
    for (uint16_t& pixel : pixels)
        pixel = (pixel & 0xF) != 0 && IsScreenColor(pixel) ? 0 : pixel;
}

size_t MeasureRuns(std::span<const uint8_t> runs, size_t pixelCount)
{
    size_t at = 0;
    // For 5 pixels, the bytes 3 255 7 7 7 2 0 give an opaque run of five bytes and a transparent
    // one of two, so 7. A zero count is included only when it comes before all pixels are covered.
    for (size_t covered = 0; covered < pixelCount && at < runs.size();) {
        const size_t count = runs[at];
        if (count == 0 || at + 1 == runs.size())
            return at + 1;
        covered += count;
        at += kRunHeaderSize + (runs[at + 1] != 0 ? count : 0);
    }
    // The last run may claim more indexes than are left, which carries the position past the end.
    return std::min(at, runs.size());
}

RunDecoder4444::RunDecoder4444(std::span<const uint8_t> palRGBA, bool screen)
{
    m_Opaque.fill(0);
    const size_t colors = std::min(palRGBA.size() / 4, m_Opaque.size());
    for (size_t i = 0; i < colors; ++i)
        m_Opaque[i] = pack4444(palRGBA[i * 4], palRGBA[i * 4 + 1], palRGBA[i * 4 + 2], 255);
    // Every index byte gets an entry, so decoding needs no bounds check. The value is a copy
    // because the filled range includes entry 0 when the palette is empty.
    std::fill(m_Opaque.begin() + colors, m_Opaque.end(), uint16_t{m_Opaque[0]});
    // Done after the fill, so that the copies of colour 0 are punched as well.
    if (screen)
        PunchScreenRgba4444(m_Opaque);
}

const RunDecoder4444::Table& RunDecoder4444::TableFor(unsigned alphaNibble)
{
    // The nibble must be 0 to 15. A table's content means nothing until its bit in the mask is
    // set.
    Table& table = m_ByAlpha[alphaNibble];
    if (!(m_uBuiltTables & 1u << alphaNibble)) {
        m_uBuiltTables |= 1u << alphaNibble;
        // Opaque entries end in F, so the mask puts the run's alpha there: 0xA35F with nibble 8
        // gives 0xA358. A punched entry is 0 and stays 0 at any alpha.
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = static_cast<uint16_t>(m_Opaque[i] & (0xFFF0 | alphaNibble));
    }
    return table;
}

void RunDecoder4444::Decode(std::span<const uint8_t> runs, int width, uint16_t* target, size_t stride, int columns,
                            int rows)
{
    const auto shown = static_cast<size_t>(columns);
    // The walk uses the frame's full width, even when fewer columns are shown, because the rows
    // would shift otherwise. Clipping to the columns happens per stretch.
    WalkRuns(runs, width, rows, [=, this](size_t x, size_t y, const uint8_t* indexes, size_t count, uint8_t alpha) {
        if (x >= shown)
            return;
        const uint16_t* table = TableFor(alpha >> 4).data();
        uint16_t* pixels = target + y * stride + x;
        count = std::min(count, shown - x);
        size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            pixels[i] = table[indexes[i]];
            pixels[i + 1] = table[indexes[i + 1]];
            pixels[i + 2] = table[indexes[i + 2]];
            pixels[i + 3] = table[indexes[i + 3]];
        }
        for (; i < count; ++i)
            pixels[i] = table[indexes[i]];
    });
}

std::vector<uint8_t> DecodeRunsRgba8888(std::span<const uint8_t> runs, int width, int height,
                                        std::span<const uint8_t> palRGBA)
{
    // Zeroed, so pixels that no run paints stay transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    const size_t colors = palRGBA.size() / 4;
    // Colour 0 stands in for indexes beyond the palette, so there must be at least one colour.
    if (colors == 0)
        return rgba;
    WalkRuns(runs, width, height, [&](size_t x, size_t y, const uint8_t* indexes, size_t count, uint8_t alpha) {
        uint8_t* pixel = &rgba[(y * width + x) * 4];
        for (size_t i = 0; i < count; ++i, pixel += 4) {
            std::memcpy(pixel, &palRGBA[indexes[i] < colors ? indexes[i] * 4 : 0], 3);
            pixel[3] = alpha;
        }
    });
    return rgba;
}
