/*
 * Turns shapes into triangles in the node's own space and appends them to one list, which Draw
 * hands to the renderer as a whole. Lines and borders pass through AddOutline, filled circles and
 * round caps through AddSector, and arcs are made of four-cornered polygons. Line width and colour
 * are worked in when a shape is added, so a later change of the width leaves it as it is.
 */
#include "host/scene/DrawNode.h"

#include "host/render/Renderer.h"

#include <algorithm>
#include <numbers>

namespace host {

namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr int kCapSegments = 8;
/// How far a sharp corner of an outline may reach, in half widths.
constexpr float kMiterLimit = 4;

Vec2 Direction(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}

Vec2 NormalOf(Vec2 from, Vec2 to)
{
    // The unit normal to the left of the direction: from (0, 0) to (1, 0) it is (0, 1).
    return Vec2(from.y - to.y, to.x - from.x).Normalized();
}

/// From a corner to the outline's left edge, for a half width of 1. An open end has a zero normal.
Vec2 Miter(Vec2 normalBefore, Vec2 normalAfter)
{
    const Vec2 sum = normalBefore + normalAfter;
    // At an open end the sum is just the normal of the one edge there, which cuts the line off
    // square.
    if (normalBefore == Vec2{} || normalAfter == Vec2{})
        return sum;
    // The sum of two unit normals gets shorter as the corner gets sharper, and 2 / length is how
    // far the outline's edges need to reach to meet. At a right angle the length is 1.414 and so
    // is the reach. An edge that doubles back gives a sum of 0, which has no direction, so the
    // next edge's normal stands in.
    const float length = sum.Length();
    return length > 0 ? sum / length * std::min(2 / length, kMiterLimit) : normalAfter;
}

} // namespace

void DrawNode::DrawLine(Vec2 from, Vec2 to, Color color)
{
    AddBand(from, to, m_lineWidth / 2, color);
}

void DrawNode::DrawPolyline(std::span<const Vec2> points, bool closed, Color color)
{
    AddOutline(points, closed, m_lineWidth / 2, color);
}

void DrawNode::DrawRect(Vec2 corner, Vec2 opposite, Color color)
{
    DrawPolyline(std::array{corner, Vec2(opposite.x, corner.y), opposite, Vec2(corner.x, opposite.y)}, true, color);
}

void DrawNode::DrawCircle(Vec2 center, float radius, int segments, Color color)
{
    DrawArc(center, radius, 0, 2 * kHalfTurn, segments, color);
}

void DrawNode::DrawArc(Vec2 center, float radius, float fromAngle, float toAngle, int segments, Color color)
{
    const float inner = radius - m_lineWidth / 2;
    const float outer = radius + m_lineWidth / 2;
    Vec2 last = Direction(fromAngle);
    for (int step = 1; step <= segments; ++step) {
        const Vec2 next = Direction(std::lerp(fromAngle, toAngle, static_cast<float>(step) / segments));
        FillPolygon(
            std::array{center + last * inner, center + last * outer, center + next * outer, center + next * inner},
            color);
        last = next;
    }
}

void DrawNode::DrawSegment(Vec2 from, Vec2 to, float radius, Color color)
{
    // The angle a quarter turn to the left of the line. For a line to the right it is 90 degrees:
    // the cap at `from` sweeps from 90 to 270 and the one at `to` from -90 to 90, so both bulge
    // outwards.
    const float left = std::atan2(to.y - from.y, to.x - from.x) + kHalfTurn / 2;
    AddBand(from, to, radius, color);
    AddSector(from, radius, left, left + kHalfTurn, kCapSegments, color);
    AddSector(to, radius, left - kHalfTurn, left, kCapSegments, color);
}

void DrawNode::FillRect(Vec2 corner, Vec2 opposite, Color color)
{
    FillPolygon(std::array{corner, Vec2(opposite.x, corner.y), opposite, Vec2(corner.x, opposite.y)}, color);
}

void DrawNode::FillCircle(Vec2 center, float radius, int segments, Color color)
{
    AddSector(center, radius, 0, 2 * kHalfTurn, segments, color);
}

void DrawNode::FillTriangle(Vec2 first, Vec2 second, Vec2 third, Color color)
{
    for (const Vec2 point : {first, second, third})
        m_triangles.push_back({.x = point.x, .y = point.y, .color = color});
}

void DrawNode::FillPolygon(std::span<const Vec2> points, Color color, float borderWidth, Color borderColor)
{
    // A fan from the first point: four points give (0, 1, 2) and (0, 2, 3). This fits convex
    // polygons; fewer than three points fill nothing.
    for (size_t index = 2; index < points.size(); ++index)
        FillTriangle(points[0], points[index - 1], points[index], color);
    // The width is passed as a half width, so the border reaches that far to both sides of the
    // edge. It is added after the fill.
    if (borderWidth > 0 && borderColor.a > 0)
        AddOutline(points, true, borderWidth, borderColor);
}

void DrawNode::AddBand(Vec2 from, Vec2 to, float halfWidth, Color color)
{
    AddOutline(std::array{from, to}, false, halfWidth, color);
}

void DrawNode::AddOutline(std::span<const Vec2> points, bool closed, float halfWidth, Color color)
{
    const size_t count = points.size();
    if (count < 2)
        return;
    const size_t edges = closed ? count : count - 1;
    const auto normalOfEdge = [&](size_t edge) {
        // An open outline has no edge from its last point to its first. The zero normal given for
        // it marks both ends for Miter.
        return edge < edges ? NormalOf(points[edge], points[(edge + 1) % count]) : Vec2{};
    };
    const auto reachAt = [&](size_t point) {
        // Adding the count first keeps the unsigned index from wrapping below 0 at point 0, whose
        // edge before is the last one.
        return Miter(normalOfEdge((point + count - 1) % count), normalOfEdge(point)) * halfWidth;
    };

    // Two neighbouring edges use the same reach at their common corner, so their bands meet there
    // without a gap.
    for (size_t edge = 0; edge < edges; ++edge) {
        const size_t next = (edge + 1) % count;
        const Vec2 start = reachAt(edge);
        const Vec2 end = reachAt(next);
        FillTriangle(points[edge] + start, points[edge] - start, points[next] - end, color);
        FillTriangle(points[edge] + start, points[next] - end, points[next] + end, color);
    }
}

void DrawNode::AddSector(Vec2 center, float radius, float fromAngle, float toAngle, int segments, Color color)
{
    // The end of each step is the start of the next, so neighbouring triangles share an edge. With
    // no segments nothing is added.
    Vec2 last = center + Direction(fromAngle) * radius;
    for (int step = 1; step <= segments; ++step) {
        const Vec2 next =
            center + Direction(std::lerp(fromAngle, toAngle, static_cast<float>(step) / segments)) * radius;
        FillTriangle(center, last, next, color);
        last = next;
    }
}

void DrawNode::Draw(Renderer& renderer, const Affine& nodeToWorld)
{
    // The shapes keep their own colours; only the opacity is the node's.
    renderer.DrawShapes(m_triangles, nodeToWorld, kWhite.WithAlpha(GetDisplayedColor().a), m_blend);
}

} // namespace host
