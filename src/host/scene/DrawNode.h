// Keeps plain-coloured shapes, in its own space, until it is cleared. Angles are radians, anticlockwise from the
// x axis. Engine thread only.
#pragma once

#include "host/render/Vertex.h"
#include "host/scene/Node.h"

namespace host {

class DrawNode : public Node {
public:
    explicit DrawNode(float lineWidth = 2) : m_lineWidth(lineWidth) {}

    /// Keeps the storage, so redrawing in every frame allocates nothing.
    void Clear() { m_triangles.clear(); }
    bool IsEmpty() const { return m_triangles.empty(); }
    /// For the outlines drawn from now on.
    void SetLineWidth(float width) { m_lineWidth = width; }
    void SetBlend(Blend blend) { m_blend = blend; }

    void DrawLine(Vec2 from, Vec2 to, Color color);
    void DrawPolyline(std::span<const Vec2> points, bool closed, Color color);
    /// Between two opposite corners.
    void DrawRect(Vec2 corner, Vec2 opposite, Color color);
    void DrawCircle(Vec2 center, float radius, int segments, Color color);
    void DrawArc(Vec2 center, float radius, float fromAngle, float toAngle, int segments, Color color);
    /// A line of width 2 x radius with round ends.
    void DrawSegment(Vec2 from, Vec2 to, float radius, Color color);

    void FillRect(Vec2 corner, Vec2 opposite, Color color);
    void FillCircle(Vec2 center, float radius, int segments, Color color);
    void FillTriangle(Vec2 first, Vec2 second, Vec2 third, Color color);
    /// Fanned from the first point. The border reaches `borderWidth` to each side of the edges.
    void FillPolygon(std::span<const Vec2> points, Color color, float borderWidth = 0,
                     Color borderColor = kTransparent);

protected:
    void Draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    void AddBand(Vec2 from, Vec2 to, float halfWidth, Color color);
    void AddOutline(std::span<const Vec2> points, bool closed, float halfWidth, Color color);
    void AddSector(Vec2 center, float radius, float fromAngle, float toAngle, int segments, Color color);

    std::vector<Vertex> m_triangles;
    float m_lineWidth;
    Blend m_blend = kBlendNormal;
};

} // namespace host
