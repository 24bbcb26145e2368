// Lays out and rasterises UTF-8 text in the host's outline font. Needs no window. Engine thread only.
#pragma once

#include "host/render/Image.h"
#include "host/render/TextStyle.h"

#include <string_view>

namespace host {

struct TextMetrics {
    Size size;
    /// The top of the place where a further character would stand, from the text's top-left corner, y down.
    Vec2 end;
    float lineHeight = 0;
};

TextMetrics MeasureText(std::string_view text, const TextStyle& style);
/// Of the measured size, cut to what a texture can hold.
Image RasterizeText(std::string_view text, const TextStyle& style);

} // namespace host
