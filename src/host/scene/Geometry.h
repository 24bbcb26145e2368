// Points, sizes, rectangles, colours and transforms. Plain values, usable on any thread. The y axis points up.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace host {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Takes any numbers, as most of the game measures in whole pixels.
    template <class X, class Y>
    constexpr Vec2(X xValue, Y yValue) : x(static_cast<float>(xValue)), y(static_cast<float>(yValue))
    {
    }

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }

    float Length() const { return std::sqrt(x * x + y * y); }
    float DistanceTo(Vec2 other) const { return (*this - other).Length(); }
    /// The zero vector stays zero.
    Vec2 Normalized() const { return Length() > 0 ? *this / Length() : Vec2{}; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    constexpr Size(W w, H h) : width(static_cast<float>(w)), height(static_cast<float>(h))
    {
    }

    constexpr bool operator==(const Size&) const = default;
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    template <class X, class Y, class W, class H>
    constexpr Rect(X left, Y bottom, W w, H h) : Rect(Vec2(left, bottom), Size(w, h))
    {
    }
    constexpr Rect(Vec2 origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 GetOrigin() const { return {x, y}; }
    constexpr Size GetSize() const { return {width, height}; }
    constexpr Vec2 GetCenter() const { return {x + width / 2, y + height / 2}; }
    constexpr float MaxX() const { return x + width; }
    constexpr float MaxY() const { return y + height; }
    /// All four edges are inside.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= MaxX() && p.y >= y && p.y <= MaxY(); }
    constexpr bool Intersects(const Rect& r) const
    {
        return x <= r.MaxX() && r.x <= MaxX() && y <= r.MaxY() && r.y <= MaxY();
    }
    /// Has no area when the two do not overlap.
    Rect Intersection(const Rect& other) const;
};

/// Straight (not premultiplied) RGBA.
struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    /// Multiplies channel by channel.
    constexpr Color operator*(Color other) const
    {
        const auto times = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p * q / 255); };
        return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
    }

    static constexpr Color FromArgb(uint32_t argb)
    {
        return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                static_cast<uint8_t>(argb >> 24)};
    }
    /// Channels from 0 to 1.
    static Color FromFloats(float red, float green, float blue, float alpha = 1);
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{166, 166, 166};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kOrange{255, 127, 0};
inline constexpr Color kTransparent{0, 0, 0, 0};

/// A 2D transform: x' = a x + c y + tx, y' = b x + d y + ty. The default is the identity.
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static constexpr Affine Translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Affine Scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    constexpr bool operator==(const Affine&) const = default;
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright box around the transformed rectangle.
    Rect Apply(const Rect& rect) const;
    /// `inner` is applied first.
    constexpr Affine operator*(const Affine& inner) const
    {
        const Vec2 origin = Apply(Vec2(inner.tx, inner.ty));
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                origin.x,
                origin.y};
    }
    /// A transform of scale 0 has no inverse; the result then sends every point far outside any node.
    Affine Inverse() const;
};

/// A 3D transform for projections and meshes, column by column as GL and glm keep it. The default is the identity.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 From(const Affine& transform);

    bool operator==(const Mat4&) const = default;
    /// `inner` is applied first.
    Mat4 operator*(const Mat4& inner) const;
};

} // namespace host
