// Breaks coloured TCVN3 text into lines and places its glyphs. Tags and control codes have been resolved by then,
// except the line feed. A glyph that cannot be locked takes no room. Engine thread only.
#pragma once

#include "graphics/font/AsfGlyphAtlas.h"

#include <functional>
#include <string_view>

struct AsfChar {
    uint8_t ch = 0;
    host::Color color; ///< its alpha is ignored
};

/// Hears of each glyph that has pixels: its lower-left corner, y up, and its brightened, opaque colour.
using AsfGlyphSink = std::function<void(const AsfGlyphInfo& glyph, host::Vec2 origin, host::Color color)>;

/// Places the text with its lower-left corner at the origin, and answers its size. Lines wrap only when `wrap` is set
/// and `wrapWidth` is above 7: after the last space, or else inside the word. An empty text is one empty line.
host::Size AsfLayoutText(std::span<const AsfChar> text, int fontSize, int wrapWidth, bool wrap,
                         const AsfGlyphSink& sink);

/// Places one unwrapped run that starts at `origin`.
void AsfLayoutRun(std::string_view text, int fontSize, host::Color color, host::Vec2 origin, const AsfGlyphSink& sink);
