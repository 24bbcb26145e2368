// Between SDL's surfaces and images. Internal to the host.
#pragma once

#include "host/render/Image.h"

#include <SDL2/SDL_surface.h>

#include <memory>

namespace host {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Nothing for a null surface.
std::optional<Image> ToImage(const SurfacePtr& surface);

} // namespace host
