// Reads textures back from the GPU, for debugging. Engine thread only.
#pragma once

#include "host/render/Texture.h"

#include <string_view>

/// The pixels of `rect`, measured from the texture's top-left corner, with their alpha. Empty on failure.
host::Image ReadTexturePixels(host::Texture* texture, const host::Rect& rect);

/// A relative path is taken below the writable folder.
bool saveTextureToPNG(host::Texture* texture, std::string_view path);
