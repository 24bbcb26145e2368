/*
 * Turns a picture into runs of count, alpha and palette indexes, and hands the result to a sprite
 * record. One palette is filled while the runs are written row by row, so colours are numbered in
 * the order they are met.
 */
#include "graphics/image/PictureRuns.h"

#include "graphics/sprite/SprRecords.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

constexpr size_t kMaxPictureColors = 255;
constexpr size_t kPicturePaletteBytes = 1024;
constexpr int kMaxRun = 255;

/// Numbers colours as they are met. Those that come too late show as the first.
class PicturePalette {
public:
    // All four bytes form the key, so one red with two alphas takes two entries. Indexes end at
    // 254, and the last palette entry stays zero.
    uint8_t IndexOf(host::Color color)
    {
        const auto key = std::bit_cast<uint32_t>(color);
        if (const auto known = m_Indexes.find(key); known != m_Indexes.end())
            return known->second;
        const size_t index = m_Indexes.size();
        if (index == kMaxPictureColors)
            return 0;
        std::ranges::copy(std::bit_cast<std::array<uint8_t, 4>>(color), &m_Bytes[index * 4]);
        return m_Indexes[key] = static_cast<uint8_t>(index);
    }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::unordered_map<uint32_t, uint8_t> m_Indexes;
    std::vector<uint8_t> m_Bytes = std::vector<uint8_t>(kPicturePaletteBytes);
};

std::vector<uint8_t> EncodeRuns(const host::Image& image, PicturePalette& palette)
{
    std::vector<uint8_t> runs;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const host::Color color = image.At(x, y);
            int count = 1;
            while (count < kMaxRun && x + count < image.width && image.At(x + count, y) == color)
                ++count;
            // A row of 300 equal opaque pixels becomes 255, alpha and 255 indexes, then 45, alpha
            // and 45 indexes.
            runs.push_back(static_cast<uint8_t>(count));
            runs.push_back(color.a);
            // A fully transparent run is just two bytes, yet its colour is still looked up and can
            // take an entry.
            runs.insert(runs.end(), color.a != 0 ? count : 0, palette.IndexOf(color));
            x += count;
        }
    }
    return runs;
}

} // namespace

PictureRuns EncodePictureRuns(const host::Image& image)
{
    PicturePalette palette;
    // The runs come first, as encoding them fills the palette that is read next.
    std::vector<uint8_t> runs = EncodeRuns(image, palette);
    return {std::move(runs), palette.Bytes(), image.width, image.height};
}

// The record must already have a frame.
void SetPictureRuns(InfoSprData& record, PictureRuns picture)
{
    record.palRGBA = std::move(picture.palRGBA);
    FrameData& frame = record.frames.front();
    frame.sprPacked = std::move(picture.runs);
    frame.palRGBA = record.palRGBA;
    frame.W = picture.width;
    frame.H = picture.height;
}
