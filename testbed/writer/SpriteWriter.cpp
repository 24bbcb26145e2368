/*
 * Encodes RGBA pictures as sprite files and as JPEG. For a sprite, the visible colours of all
 * frames are counted and reduced to one shared palette, then each frame becomes runs of equal
 * alpha that refer to it. The second WriteSprite lays the result out as header, palette, frame
 * table and frames. The palette has to come from the same frames that are encoded, since each
 * visible pixel is looked up in it. Pixels with alpha 0 take no part in the palette and store no
 * index.
 */
#include "testbed/writer/SpriteWriter.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace testbed {
namespace {

// A pixel stores its palette index in one byte, and a run stores its length in one byte, which
// sets both limits.
constexpr size_t kMaxColors = 256;
constexpr int kMaxRun = 255;
// Four 16-bit words before the runs: width, height and the two offsets.
constexpr size_t kFrameHeaderSize = 8;

uint32_t ColorKey(const uint8_t* pixel)
{
    return static_cast<uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

int Channel(uint32_t key, int channel)
{
    // Channel 0 is the red in the highest byte: the shifts are 16, 8 and 0.
    return static_cast<int>(key >> (16 - 8 * channel) & 0xFF);
}

struct ColorUse {
    uint32_t key;
    uint32_t count;
};

/// A set of colours that will share one palette entry.
struct ColorBox {
    std::span<ColorUse> colors;
    int widestChannel = 0;
    int range = 0;

    // Finds the channel in which the members differ most; on a tie the earlier channel stays. A
    // single colour leaves the range at 0, which marks the box as one that cannot be split.
    explicit ColorBox(std::span<ColorUse> members) : colors(members)
    {
        for (int channel = 0; channel < 3; ++channel) {
            int low = 255;
            int high = 0;
            for (const ColorUse& color : colors) {
                low = std::min(low, Channel(color.key, channel));
                high = std::max(high, Channel(color.key, channel));
            }
            if (high - low > range) {
                range = high - low;
                widestChannel = channel;
            }
        }
    }

    // Weighted by pixels and rounded: three pixels of 10 and one of 20 give (50 + 2) / 4 = 13. The
    // box must have a member, or the division is by zero.
    Rgb Mean() const
    {
        std::array<uint64_t, 3> sums{};
        uint64_t count = 0;
        for (const ColorUse& color : colors) {
            count += color.count;
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += static_cast<uint64_t>(Channel(color.key, channel)) * color.count;
        }
        const auto mean = [&](int channel) { return static_cast<uint8_t>((sums[channel] + count / 2) / count); };
        return {mean(0), mean(1), mean(2)};
    }
};

struct Palette {
    std::vector<Rgb> colors;
    std::unordered_map<uint32_t, uint8_t> indexOf;
};

std::vector<ColorUse> CountVisibleColors(const std::vector<SpriteImage>& frames)
{
    std::unordered_map<uint32_t, uint32_t> counts;
    for (const SpriteImage& frame : frames) {
        const uint8_t* pixel = frame.rgba.data();
        for (size_t left = frame.rgba.size() / 4; left > 0; --left, pixel += 4) {
            if (pixel[3] != 0)
                ++counts[ColorKey(pixel)];
        }
    }
    std::vector<ColorUse> colors;
    for (const auto& [key, count] : counts)
        colors.push_back({key, count});
    // The hash map has no defined order. Sorting makes equal pictures give an equal palette.
    std::ranges::sort(colors, {}, &ColorUse::key);
    return colors;
}

Palette MakePalette(const std::vector<SpriteImage>& frames)
{
    std::vector<ColorUse> colors = CountVisibleColors(frames);
    // Wholly transparent frames get a single black entry. The index can stay empty, as no pixel
    // will be looked up.
    if (colors.empty())
        return {{Rgb{}}, {}};

    std::vector<ColorBox> boxes{ColorBox(colors)};
    while (boxes.size() < kMaxColors) {
        ColorBox& widest = *std::ranges::max_element(boxes, {}, &ColorBox::range);
        // The keys are distinct, so range 0 in the widest box means that each box holds one
        // colour. This is how up to 256 colours survive unchanged.
        if (widest.range == 0)
            break;
        // Copied because `widest` is overwritten below, and emplace_back may move the boxes and
        // leave the reference dangling. The boxes are stretches of the one vector `colors`, so
        // sorting one does not disturb the others.
        const std::span<ColorUse> members = widest.colors;
        std::ranges::stable_sort(members, {},
                                 [&](const ColorUse& color) { return Channel(color.key, widest.widestChannel); });
        // Halves the number of colours, not of pixels: five become two and three. A range above 0
        // needs at least two colours, so neither half is empty.
        widest = ColorBox(members.first(members.size() / 2));
        boxes.emplace_back(members.subspan(members.size() / 2));
    }

    Palette palette;
    for (const ColorBox& box : boxes) {
        // The size before the push below is the index that the mean will get, 255 at most.
        for (const ColorUse& color : box.colors)
            palette.indexOf[color.key] = static_cast<uint8_t>(palette.colors.size());
        palette.colors.push_back(box.Mean());
    }
    return palette;
}

// Each run is a length, an alpha and, unless the alpha is 0, one index for each pixel. Runs end
// with the row: 300 transparent pixels in a row become 255, 0, 45, 0.
SpriteRuns EncodeRuns(const SpriteImage& image, const Palette& palette)
{
    SpriteRuns frame{image.width, image.height, {}, image.offsetX, image.offsetY};
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width;) {
            const uint8_t alpha = row[x * 4 + 3];
            int count = 1;
            while (count < kMaxRun && x + count < image.width && row[(x + count) * 4 + 3] == alpha)
                ++count;
            frame.runs.push_back(static_cast<uint8_t>(count));
            frame.runs.push_back(alpha);
            // `at` throws for a colour that the palette was not made from.
            for (int i = 0; alpha != 0 && i < count; ++i)
                frame.runs.push_back(palette.indexOf.at(ColorKey(row + (x + i) * 4)));
            x += count;
        }
    }
    return frame;
}

// Low byte first; bits above the sixteenth are dropped. A negative offset comes out in two's
// complement: -2 is FE FF.
void PutWords(std::vector<uint8_t>& file, std::initializer_list<int> words)
{
    for (const int word : words) {
        file.push_back(static_cast<uint8_t>(word));
        file.push_back(static_cast<uint8_t>(word >> 8));
    }
}

void PutLong(std::vector<uint8_t>& file, size_t value)
{
    // Low word first: 70000 is stored as 0x1170, then 0x0001.
    PutWords(file, {static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16)});
}

} // namespace

SpriteImage SpriteImage::Filled(int width, int height, Rgba color)
{
    SpriteImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t at = 0; at < image.rgba.size(); at += 4)
        std::memcpy(&image.rgba[at], color.data(), 4);
    return image;
}

void SpriteImage::Set(int x, int y, Rgba color)
{
    if (x >= 0 && y >= 0 && x < width && y < height)
        std::memcpy(&rgba[(static_cast<size_t>(y) * width + x) * 4], color.data(), 4);
}

SpriteImage SpriteImage::Trimmed() const
{
    // `right` and `bottom` are exclusive. If columns 2 to 4 are visible in a picture at offset 10,
    // left is 2 and right is 5, so the result is 3 wide at offset 12.
    int left = width, top = height, right = 0, bottom = 0;
    const uint8_t* pixel = rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (pixel[3] == 0)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    // A visible pixel makes `right` at least 1, so 0 means there was none.
    if (right == 0)
        return {1, 1, std::vector<uint8_t>(4), offsetX, offsetY, labels};

    // The labels are measured on the canvas, so they stay right although the picture's offset
    // moves.
    SpriteImage trimmed{right - left, bottom - top, {}, offsetX + left, offsetY + top, labels};
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = &rgba[(static_cast<size_t>(y) * width + left) * 4];
        trimmed.rgba.insert(trimmed.rgba.end(), row, row + trimmed.width * 4);
    }
    return trimmed;
}

std::vector<uint8_t> WriteSprite(const SpriteHeader& header, const std::vector<SpriteImage>& frames)
{
    const Palette palette = MakePalette(frames);
    std::vector<SpriteRuns> encoded;
    for (const SpriteImage& frame : frames)
        encoded.push_back(EncodeRuns(frame, palette));
    return WriteSprite(header, palette.colors, encoded);
}

std::vector<uint8_t> WriteSprite(const SpriteHeader& header, std::span<const Rgb> palette,
                                 const std::vector<SpriteRuns>& frames)
{
    // The extent is measured from the canvas origin: a frame 10 wide at offset 5 needs a width of
    // 15.
    int right = 0;
    int bottom = 0;
    for (const SpriteRuns& frame : frames) {
        right = std::max(right, frame.offsetX + frame.width);
        bottom = std::max(bottom, frame.offsetY + frame.height);
    }

    std::vector<uint8_t> file{'S', 'P', 'R', 0};
    PutWords(file, {header.width ? header.width : right, header.height ? header.height : bottom, header.centerX,
                    header.centerY, static_cast<int>(frames.size()), static_cast<int>(palette.size()),
                    header.directions, header.interval});
    PutWords(file, {0, header.screen ? 1 : 0, 0, 0, 0, 0});
    for (const Rgb& color : palette)
        file.insert(file.end(), color.begin(), color.end());

    // Offsets count from the first frame, behind this table, and sizes include the frame header.
    // Runs of 10 and 20 bytes give the entries (0, 18) and (18, 28).
    size_t offset = 0;
    for (const SpriteRuns& frame : frames) {
        PutLong(file, offset);
        PutLong(file, kFrameHeaderSize + frame.runs.size());
        offset += kFrameHeaderSize + frame.runs.size();
    }
    for (const SpriteRuns& frame : frames) {
        PutWords(file, {frame.width, frame.height, frame.offsetX, frame.offsetY});
        file.insert(file.end(), frame.runs.begin(), frame.runs.end());
    }
    return file;
}

std::vector<uint8_t> WriteSolidSprite(int width, int height, const std::vector<Rgba>& frameColors)
{
    std::vector<SpriteImage> frames;
    for (const Rgba& color : frameColors)
        frames.push_back(SpriteImage::Filled(width, height, color));
    return WriteSprite({}, frames);
}

std::vector<uint8_t> WriteJpeg(const SpriteImage& image, int quality)
{
    // Room for the headers too, which outweigh the pixels of a small picture.
    constexpr size_t kHeadroom = 4096;
    std::vector<uint8_t> jpeg(image.rgba.size() + kHeadroom);
    // SDL only reads the pixels.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    // The stream writes into `jpeg` itself and cannot grow it, so the vector must not be resized
    // before the encoder is done.
    SDL_RWops* out = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    // The 0 keeps the stream open after saving, because its position is still needed.
    const bool saved = surface && IMG_SaveJPG_RW(surface, out, 0, quality) == 0;
    // The position is the length of the JPEG, and it can be read only until the stream is closed.
    jpeg.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    // Thrown only after the stream and the surface are released.
    if (!saved)
        throw std::runtime_error(SDL_GetError());
    return jpeg;
}

} // namespace testbed
