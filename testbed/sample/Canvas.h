/// A picture to draw the sample's art on: smooth shapes and gradients, y down. One thread at a time.
///
/// A shape call starts a new shape; Fill and Stroke then paint it, any number of times:
///
///     canvas.RoundRect({2, 2}, {60, 28}, 6).Fill(Linear({0, 0}, {0, 32}, 0xC89040, 0x704818)).Stroke(0x201008, 2);
#pragma once

#include "base/container/ByteReader.h"
#include "testbed/writer/SpriteWriter.h"

#include <memory>

struct _cairo;

namespace testbed {

struct Point {
    Point(double x = 0, double y = 0) : x(x), y(y) {}
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    Point Scaled(double byX, double byY) const { return {x * byX, y * byY}; }

    double x;
    double y;
};

struct Ink {
    constexpr Ink(uint32_t rgb, double alpha = 1) : rgb(rgb), alpha(alpha) {}
    /// Below 1 towards black, above 1 (up to 2) towards white.
    Ink Shaded(double light) const;
    Ink Faded(double factor) const { return {rgb, alpha * factor}; }

    uint32_t rgb;
    double alpha;
};

struct Brush {
    enum class Kind { Solid, Linear, Radial };

    Brush(Ink ink) : first(ink), second(ink) {}
    Brush(uint32_t rgb) : Brush(Ink(rgb)) {}

    Kind kind = Kind::Solid;
    Ink first;
    Ink second;
    Point from;
    Point to;
};

Brush Linear(Point from, Point to, Ink first, Ink second);
Brush Radial(Point centre, double radius, Ink inner, Ink outer);

class Canvas {
public:
    Canvas(int width, int height);

    Canvas& Rect(Point corner, Point size);
    Canvas& RoundRect(Point corner, Point size, double radius);
    Canvas& Circle(Point centre, double radius) { return Ellipse(centre, {radius, radius}); }
    Canvas& Ellipse(Point centre, Point radii);
    /// Angles in radians, clockwise from the x axis.
    Canvas& Arc(Point centre, double radius, double from, double to);
    Canvas& Polygon(const std::vector<Point>& corners);
    Canvas& Line(const std::vector<Point>& points);
    Canvas& Curve(Point from, Point control, Point to);
    /// A closed shape with rounded corners, through the middles of the polygon's sides.
    Canvas& Blob(const std::vector<Point>& corners);
    /// The outline of UTF-8 text, centred on the point.
    Canvas& Text(std::string_view text, Point centre, double size);
    /// How far UTF-8 text of that size reaches across, as Text lays it out.
    double TextWidth(std::string_view text, double size) const;

    Canvas& Fill(const Brush& brush);
    /// With round ends and joins.
    Canvas& Stroke(const Brush& brush, double width);
    /// Confines later painting to the shape, until Restore.
    Canvas& Clip();
    Canvas& Paint(const Brush& brush);
    Canvas& Draw(const SpriteImage& image, Point corner);

    /// Save and Restore bracket changes of the transform and the clip.
    Canvas& Save();
    Canvas& Restore();
    Canvas& Translate(Point offset);
    Canvas& Rotate(double radians);
    Canvas& Scale(double x, double y);

    SpriteImage ToImage() const;
    Bytes ToPng() const;

private:
    void Use(const Brush& brush);

    std::unique_ptr<_cairo, void (*)(_cairo*)> m_pCairo;
    /// In the canvas's pixels, whatever the transform was as they were written.
    std::vector<PaintedLabel> m_Labels;
};

} // namespace testbed
