/// Where a frame of a sprite file is drawn, read from the file as the client finds it.
#pragma once

#include "base/container/ByteReader.h"
#include "base/file/KSprite.h"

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

inline std::optional<SpriteBox> FrameBox(const SprHeader& sprite, int nFrame)
{
    std::vector<uint8_t> fetched;
    std::span<const uint8_t> bytes;
    if (!sprite.bWhole) {
        fetched = SprGetFrame(sprite, nFrame);
        bytes = fetched;
    } else if (const std::optional<SPROFFS> entry = sprite.FrameEntry(nFrame);
               entry && entry->Offset < sprite.FrameData().size()) {
        bytes = sprite.FrameData().subspan(entry->Offset);
    }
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
