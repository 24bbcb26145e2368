/// What the backdrop and the minimap both do with pictures. Engine thread.
#pragma once

#include "base/math/Geometry.h"
#include "scene/draw/RepresentUnit.h"

#include <string_view>

/// The first frame of a sprite, opaque, with its reference spot at a map point.
KRUImage MakeSpotSprite(std::string_view name, tagPOINT position);

/// Takes a picture file's texture out of the texture cache.
void DropPictureTexture(std::string_view name);
