// A picture that lies on a sheet with others. Engine thread only.
#pragma once

#include "host/render/Texture.h"

namespace host {

struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;            ///< Pixels from the sheet's top-left corner; the size is that of the upright picture.
    bool rotated = false; ///< Stored a quarter turn clockwise.
    Vec2 offset;          ///< From the centre of the untrimmed picture to the centre of `rect`.
    Size sourceSize;      ///< Before its transparent border was trimmed; empty when it was not.

    SpriteFrame() = default;
    SpriteFrame(Texture* sheet, const Rect& area) : texture(sheet), rect(area) {}

    Size GetSize() const { return sourceSize.IsEmpty() ? rect.GetSize() : sourceSize; }
};

} // namespace host
