/// Effect files (".3e") are not drawn. A request for one keeps the sprite frames that it would show at that moment
/// decoded and on the GPU. Engine thread only.
#pragma once

#include "scene/draw/RepresentUnit.h"

class SpriteLookup;

void RenderSFXEffect(const TESKMeshInfo& request, SpriteLookup& lookup);
