// The colour rules of sprites and the expansion of their pixel runs. Pure functions: any thread.
//
// RGBA4444 has red in bits 15-12, then green, blue and alpha; 0 is transparent.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr uint16_t pack4444(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    return static_cast<uint16_t>((red & 0xF0) << 8 | (green & 0xF0) << 4 | (blue & 0xF0) | alpha >> 4);
}

/// Sprite palettes are stored about a tenth darker than they are shown.
constexpr uint8_t BrightenChannel(uint8_t value)
{
    return static_cast<uint8_t>(std::min(255, value + value * 205 / 2048));
}

/// From a file's red, green, blue triples to brightened red, green, blue, 0.
std::vector<uint8_t> BrightenPalette(std::span<const uint8_t> rgb);

/// Makes the near-black pixels of a screen sprite transparent.
void PunchScreenRgba4444(std::span<uint16_t> pixels);

/// The bytes that the runs of a frame of `pixelCount` pixels take, a closing zero count included; at most all of them.
size_t MeasureRuns(std::span<const uint8_t> runs, size_t pixelCount);

/// Expands runs into a rectangle of an RGBA4444 page.
class RunDecoder4444 {
public:
    /// `palRGBA` has four bytes a colour. With `screen`, near-black colours come out transparent.
    RunDecoder4444(std::span<const uint8_t> palRGBA, bool screen);

    /// `target` is the frame's top-left pixel on a cleared page `stride` pixels wide. Only the first `columns` and
    /// `rows` of the frame, which is `width` wide, are written.
    void Decode(std::span<const uint8_t> runs, int width, uint16_t* target, size_t stride, int columns, int rows);

private:
    using Table = std::array<uint16_t, 256>;
    const Table& TableFor(unsigned alphaNibble);

    Table m_Opaque;
    std::array<Table, 16> m_ByAlpha; ///< Built on first use.
    unsigned m_uBuiltTables = 0;
};

/// Expands runs into `width` x `height` pixels of red, green, blue and the run's alpha. An index beyond the palette
/// (four bytes a colour) shows colour 0.
std::vector<uint8_t> DecodeRunsRgba8888(std::span<const uint8_t> runs, int width, int height,
                                        std::span<const uint8_t> palRGBA);
