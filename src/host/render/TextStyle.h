// How a text in the host's outline font looks.
#pragma once

#include "host/scene/Geometry.h"

namespace host {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    float fontSize = 20;
    Color color = kWhite;
    Color outlineColor = kBlack;
    int outlineWidth = 0;
    Size dimensions; ///< 0 along an axis: as large as the text.
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;

    bool operator==(const TextStyle&) const = default;
};

} // namespace host
