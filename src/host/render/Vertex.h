// What the renderer draws with: vertices, quads and blend functions. Plain values.
#pragma once

#include "host/scene/Geometry.h"

#include <array>

namespace host {

/// Shaders read it as "a_position" (x, y, z), "a_color" and "a_texCoord". v = 0 is a texture's first row.
struct Vertex {
    float x = 0;
    float y = 0;
    float z = 0;
    Color color;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(Vertex) == 24);

/// Bottom-left, bottom-right, top-left, top-right: the triangles are (0, 1, 2) and (1, 3, 2).
using Quad = std::array<Vertex, 4>;

/// `uv` is in texture coordinates; its origin is shown at the top-left corner of `area`.
constexpr Quad MakeQuad(const Rect& area, Color color, const Rect& uv = {0, 0, 1, 1})
{
    return {{{area.x, area.y, 0, color, uv.x, uv.MaxY()},
             {area.MaxX(), area.y, 0, color, uv.MaxX(), uv.MaxY()},
             {area.x, area.MaxY(), 0, color, uv.x, uv.y},
             {area.MaxX(), area.MaxY(), 0, color, uv.MaxX(), uv.y}}};
}

/// Shows the part `picture` of a quad's picture on the part `area` of its place, in its first corner's colour. Both
/// are fractions of the quad, from its bottom-left corner.
Quad CutQuad(const Quad& whole, const Rect& area, const Rect& picture);

enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor
};

struct Blend {
    BlendFactor source = BlendFactor::SrcAlpha;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const Blend&) const = default;
};

inline constexpr Blend kBlendNormal{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr Blend kBlendScreen{BlendFactor::One, BlendFactor::OneMinusSrcColor};
inline constexpr Blend kBlendCopy{BlendFactor::One, BlendFactor::Zero};
/// For pictures whose colours already carry their alpha, as those of a render texture do.
inline constexpr Blend kBlendPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};

} // namespace host
