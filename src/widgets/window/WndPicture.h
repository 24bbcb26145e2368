// The pictures that windows show, as frames for the engine's sprites. Engine thread only.
#pragma once

#include "host/render/SpriteFrame.h"

#include <string_view>

/// The most bytes of an image's name that a window keeps.
inline constexpr size_t kMaxImageName = 127;

struct KWndFrame : host::SpriteFrame {
    int nNumFrames = 0; ///< In the whole file.

    /// False for a file or frame that is missing.
    explicit operator bool() const { return texture != nullptr; }
};

/// A frame of a sprite file of the game's data. A ".png" or ".jpg" counts as one frame.
KWndFrame Wnd_LoadFrame(std::string_view name, int nFrame = 0);
/// A picture that comes with the program: a frame of a loaded sheet, or else a file. Without a texture when missing.
host::SpriteFrame Wnd_LoadAsset(std::string_view name);
