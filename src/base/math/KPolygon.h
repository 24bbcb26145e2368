// A convex polygon of at most eight integer vertices: the obstacle outline of a ground object.
// One thread at a time.
#pragma once

#include "base/math/Geometry.h"

#include <optional>
#include <span>

/// As map files store it.
struct TPolygon {
    static constexpr int kMaxVertices = 8;

    int32_t nNumVertex;
    tagPOINT Vertex[kMaxVertices];
};
static_assert(sizeof(TPolygon) == 68);

class KPolygon {
public:
    KPolygon() = default;
    /// Takes a stored outline as it is, but for a count outside 0 to 8, which is clamped.
    explicit KPolygon(const TPolygon& polygon);

    void Clear() { m_Polygon = {}; }
    const TPolygon& GetPolygon() const { return m_Polygon; }
    int GetNumVertex() const { return m_Polygon.nNumVertex; }

    /// Adds a last vertex, unless the polygon is full or would not stay convex.
    bool AddPointToVertex(tagPOINT pos);
    bool AddPointToVertex(int x, int y) { return AddPointToVertex({x, y}); }
    /// Refused when fewer than three vertices would remain.
    bool RemoveIndexVertex(int index);
    std::optional<tagPOINT> GetIndexVertex(int index) const;
    /// These three answer an index: the first of equals, and 0 without vertices.
    int GetNearVertex(tagPOINT pos) const;
    int GetLeftVertex() const;
    int GetRightVertex() const;
    tagPOINT GetCenterPos() const;
    /// Makes vertex `nTurn`, counted from the end when negative, the first.
    void LoopVertex(int nTurn);
    /// Moves the polygon; `nDir` runs from 0 (+y) through 2 (-x), 4 (-y) and 6 (+x) to 7.
    bool ShiftVertex(int nDir, int nDistance);
    /// The edges count as inside, and a polygon without vertices contains every point.
    bool IsPointInPolygon(tagPOINT pos) const;
    bool IsPointInPolygon(int x, int y) const { return IsPointInPolygon({x, y}); }

private:
    std::span<tagPOINT> Vertices();
    std::span<const tagPOINT> Vertices() const;

    TPolygon m_Polygon{};
};
