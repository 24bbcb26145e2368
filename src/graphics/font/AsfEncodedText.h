// From a text with control codes (see base/text/Text.h) to what the layout takes. Engine thread only.
#pragma once

#include "graphics/font/AsfGlyphBatchNode.h"

/// Applies the colour codes and drops the other codes. An inline picture leaves a gap of four spaces.
std::vector<AsfChar> AsfResolveCodes(std::string_view encoded, host::Color color);

/// The size at which a text that asks for `fontSize` is laid out.
constexpr int AsfUsableFontSize(int fontSize)
{
    return fontSize < 4 ? 12 : std::min(fontSize, 48);
}

/// The text as an unwrapped node. Null for an empty text and without the raw font.
host::RefPtr<AsfGlyphBatchNode> AsfCreateEncodedTextNode(std::string_view encoded, int fontSize, host::Color color);
