/*
 * Cuts a piece out of a textured quad by treating its positions and its texture coordinates as two
 * affine maps from the unit square.
 */
#include "host/render/Vertex.h"

namespace host {

Quad CutQuad(const Quad& whole, const Rect& area, const Rect& picture)
{
    // Corners 0, 1 and 2 give the origin and both axes. Corner 3 is not read, so the quad has to
    // be a parallelogram.
    const Vertex& origin = whole[0];
    const Affine toPosition{
        whole[1].x - origin.x, whole[1].y - origin.y, whole[2].x - origin.x, whole[2].y - origin.y, origin.x, origin.y};
    const Affine toTexture{
        whole[1].u - origin.u, whole[1].v - origin.v, whole[2].u - origin.u, whole[2].v - origin.v, origin.u, origin.v};

    Quad part = MakeQuad(area, origin.color);
    const Quad source = MakeQuad(picture, origin.color);
    for (size_t corner = 0; corner < part.size(); ++corner) {
        const Vec2 position = toPosition.Apply(Vec2(part[corner].x, part[corner].y));
        const Vec2 uv = toTexture.Apply(Vec2(source[corner].x, source[corner].y));
        part[corner] = {position.x, position.y, origin.z, origin.color, uv.x, uv.y};
    }
    return part;
}

} // namespace host
