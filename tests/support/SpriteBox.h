/// Where a frame of a sprite file is drawn, read from the file as the client finds it.
#pragma once

#include "base/container/ByteReader.h"
#include "base/file/KSprite.h"
#include "graphics/sprite/SprPixels.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// In screen pixels from the point that the thing stands on, which the file's centre is drawn at.
struct SpriteBox {
    int left;
    int top;
    int right;
    int bottom;
};

/// A frame's record and its runs; empty when the file has no such frame.
inline std::vector<uint8_t> FrameBytes(const SprHeader& sprite, int nFrame)
{
    if (!sprite.bWhole)
        return SprGetFrame(sprite, nFrame);
    const std::optional<SPROFFS> entry = sprite.FrameEntry(nFrame);
    if (!entry || entry->Offset >= sprite.FrameData().size())
        return {};
    const std::span<const uint8_t> bytes = sprite.FrameData().subspan(entry->Offset);
    return {bytes.begin(), bytes.end()};
}

inline std::optional<SpriteBox> FrameBox(const SprHeader& sprite, int nFrame)
{
    const std::vector<uint8_t> bytes = FrameBytes(sprite, nFrame);
    const std::optional<SPRFRAME> frame = ByteReader(bytes).Read<SPRFRAME>();
    if (!frame)
        return std::nullopt;
    const int left = frame->OffsetX - sprite.head.CenterX;
    const int top = frame->OffsetY - sprite.head.CenterY;
    return SpriteBox{left, top, left + frame->Width, top + frame->Height};
}

inline std::optional<SpriteBox> FrameBox(std::string_view file, int nFrame)
{
    const std::optional<SprHeader> sprite = SprGetHeader(file);
    return sprite ? FrameBox(*sprite, nFrame) : std::nullopt;
}

struct SpritePixel {
    int dx;
    int dy;
};

/// The pixels of a frame that are not wholly transparent, as its box measures them.
inline std::vector<SpritePixel> ShownPixels(const SprHeader& sprite, int nFrame)
{
    const std::vector<uint8_t> bytes = FrameBytes(sprite, nFrame);
    const std::optional<SpriteBox> box = FrameBox(sprite, nFrame);
    if (!box)
        return {};
    const int width = box->right - box->left;
    const int height = box->bottom - box->top;
    // Only the alpha is wanted, which each run carries.
    const std::vector<uint8_t> palette(size_t{4} * SPRHEAD::kMaxColors);
    const std::vector<uint8_t> rgba =
        DecodeRunsRgba8888(std::span(bytes).subspan(sizeof(SPRFRAME)), width, height, palette);
    std::vector<SpritePixel> shown;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] != 0)
                shown.push_back({box->left + x, box->top + y});
        }
    }
    return shown;
}
