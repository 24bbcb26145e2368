// Sizes of TCVN3 text in the bitmap font, with the metrics that the layout uses. Engine thread only.
#pragma once

#include <string_view>

namespace host {
class Node;
}

/// The sum of the advances of all bytes, line feeds included; 0 while there is no raw font.
int MeasureAsfTextWidth(std::string_view text, int fontSize);
int MeasureAsfLineHeight(int fontSize);
int AsfRasterLineHeight(int fontSize);

/// The content size times the magnitude of the node's own scale; 0 for no node.
float AsfSpriteLayoutWidth(const host::Node* node);
float AsfSpriteLayoutHeight(const host::Node* node);

constexpr float AsfDefaultLayoutScale()
{
    return 1.0f;
}
