/*
 * Carries out the longer arithmetic behind the value types: clipping and boxing rectangles,
 * converting colours, inverting 2D transforms and building or multiplying 4x4 matrices.
 */
#include "host/scene/Geometry.h"

#include <algorithm>

namespace host {

Rect Rect::Intersection(const Rect& other) const
{
    // The inner edges win. For spans 0 to 10 and 20 to 30, left is 20 and the width is max(0, 10 -
    // 20) = 0, never negative.
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    return {left, bottom, std::max(0.0f, std::min(MaxX(), other.MaxX()) - left),
            std::max(0.0f, std::min(MaxY(), other.MaxY()) - bottom)};
}

Color Color::FromFloats(float red, float green, float blue, float alpha)
{
    const auto toByte = [](float value) {
        // Clamping comes first because a value outside 0 to 255 would wrap in the cast. 0.5 gives
        // 127.5, which rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {toByte(red), toByte(green), toByte(blue), toByte(alpha)};
}

Rect Affine::Apply(const Rect& rect) const
{
    const Vec2 origin = Apply(rect.GetOrigin());
    const Vec2 across(a * rect.width, b * rect.width);
    const Vec2 up(c * rect.height, d * rect.height);
    // Each negative edge component moves the lower-left corner. With a = 0, b = 1, c = -1, d = 0,
    // a 4 x 2 rectangle has across (0, 4) and up (-2, 0), so the box starts 2 left of the origin
    // and measures 2 x 4.
    return {origin.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            origin.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Affine Affine::Inverse() const
{
    constexpr float kFarAway = -1e9f;
    const float det = a * d - b * c;
    // With the linear part zeroed, every point lands on the same far spot, and no division by zero
    // takes place.
    if (det == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    Mat4 result;
    result.m[0] = 2 / (right - left);
    result.m[5] = 2 / (top - bottom);
    result.m[10] = 2 / (nearZ - farZ);
    result.m[12] = (left + right) / (left - right);
    result.m[13] = (bottom + top) / (bottom - top);
    result.m[14] = (nearZ + farZ) / (nearZ - farZ);
    return result;
}

Mat4 Mat4::From(const Affine& transform)
{
    Mat4 result;
    result.m[0] = transform.a;
    result.m[1] = transform.b;
    result.m[4] = transform.c;
    result.m[5] = transform.d;
    result.m[12] = transform.tx;
    result.m[13] = transform.ty;
    return result;
}

Mat4 Mat4::operator*(const Mat4& inner) const
{
    Mat4 result;
    for (size_t column = 0; column < 4; ++column) {
        for (size_t row = 0; row < 4; ++row) {
            float sum = 0;
            // Element (row, column) lies at m[4 * column + row], so this is a row of the left
            // matrix times a column of `inner`.
            for (size_t k = 0; k < 4; ++k)
                sum += m[4 * k + row] * inner.m[4 * column + k];
            result.m[4 * column + row] = sum;
        }
    }
    return result;
}

} // namespace host
