/// The minimap picture that the scene last handed to the minimap window. Engine thread only.
#pragma once

#include "base/math/Geometry.h"

#include <string>

/// The regions that the picture covers.
extern tagRECT maxMapRc;
/// Non-zero for a picture that does not scroll.
extern int _nbPicMapType;
extern std::string maxMapPicPath;
