/*
 * Edits and queries a small polygon held in a fixed array, of which the first nNumVertex entries
 * count. Adding a vertex and testing a point share one check: the signs of cross products along
 * the edges must not conflict, so either winding is accepted. The searches for a nearest, leftmost
 * or rightmost vertex share another helper that minimises a measure. Sums and products are widened
 * before they are computed, so extreme coordinates do not overflow them.
 */
#include "base/math/KPolygon.h"

#include <algorithm>

namespace {

constexpr int kMinVertices = 3;

/// Products of 32-bit differences need 65 bits.
__extension__ using Wide = __int128;

Wide Difference(int32_t a, int32_t b)
{
    return Wide{a} - b;
}

/// Whether the way from each edge to the point that `pointOfEdge` names turns to the same side, where it turns.
template <class PointOfEdge>
bool TurnsAgree(std::span<const tagPOINT> vertices, PointOfEdge pointOfEdge)
{
    bool left = false;
    bool right = false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const tagPOINT a = vertices[i];
        const tagPOINT b = vertices[(i + 1) % vertices.size()];
        const tagPOINT p = pointOfEdge(i);
        // For the square (0,0), (10,0), (10,10), (0,10), the point (15,5) gives 50 at the first
        // edge and -50 at the second, so it lies outside. A product of 0, for a point in line with
        // the edge, sets neither flag.
        const Wide cross = Difference(a.x, p.x) * Difference(b.y, p.y) - Difference(a.y, p.y) * Difference(b.x, p.x);
        left |= cross > 0;
        right |= cross < 0;
    }
    return !(left && right);
}

template <class Measure>
int IndexOfLeast(std::span<const tagPOINT> vertices, Measure measure)
{
    // min_element returns the first of equals, and the end for an empty range, which makes the
    // index 0.
    return static_cast<int>(std::ranges::min_element(vertices, {}, measure) - vertices.begin());
}

} // namespace

KPolygon::KPolygon(const TPolygon& polygon) : m_Polygon(polygon)
{
    // The other methods use this count to index the array unchecked, so it has to be in range from
    // the start.
    m_Polygon.nNumVertex = std::clamp(polygon.nNumVertex, 0, TPolygon::kMaxVertices);
}

std::span<tagPOINT> KPolygon::Vertices()
{
    return {m_Polygon.Vertex, static_cast<size_t>(m_Polygon.nNumVertex)};
}

std::span<const tagPOINT> KPolygon::Vertices() const
{
    return {m_Polygon.Vertex, static_cast<size_t>(m_Polygon.nNumVertex)};
}

bool KPolygon::AddPointToVertex(tagPOINT pos)
{
    if (GetNumVertex() == TPolygon::kMaxVertices)
        return false;
    // The vertex is tried on a copy, so a refusal leaves this polygon unchanged.
    KPolygon grown = *this;
    grown.m_Polygon.Vertex[grown.m_Polygon.nNumVertex++] = pos;
    const std::span<const tagPOINT> vertices = grown.Vertices();
    // Compares each edge with the vertex that follows it. Up to three vertices the signs cannot
    // conflict, so a refusal starts with the fourth.
    if (!TurnsAgree(vertices, [vertices](size_t edge) { return vertices[(edge + 2) % vertices.size()]; }))
        return false;
    *this = grown;
    return true;
}

bool KPolygon::RemoveIndexVertex(int index)
{
    if (GetNumVertex() <= kMinVertices || !GetIndexVertex(index))
        return false;
    std::shift_left(Vertices().begin() + index, Vertices().end(), 1);
    --m_Polygon.nNumVertex;
    return true;
}

std::optional<tagPOINT> KPolygon::GetIndexVertex(int index) const
{
    if (index < 0 || index >= GetNumVertex())
        return std::nullopt;
    return m_Polygon.Vertex[index];
}

int KPolygon::GetNearVertex(tagPOINT pos) const
{
    return IndexOfLeast(Vertices(), [pos](tagPOINT vertex) {
        const Wide dx = Difference(vertex.x, pos.x);
        const Wide dy = Difference(vertex.y, pos.y);
        return dx * dx + dy * dy;
    });
}

int KPolygon::GetLeftVertex() const
{
    return IndexOfLeast(Vertices(), &tagPOINT::x);
}

int KPolygon::GetRightVertex() const
{
    // Widened before the negation, because the negative of the smallest 32-bit value does not fit
    // in 32 bits.
    return IndexOfLeast(Vertices(), [](tagPOINT vertex) { return -int64_t{vertex.x}; });
}

tagPOINT KPolygon::GetCenterPos() const
{
    int64_t x = 0;
    int64_t y = 0;
    for (const tagPOINT vertex : Vertices()) {
        x += vertex.x;
        y += vertex.y;
    }
    // Avoids a division by zero: without vertices the centre is (0,0).
    const int count = std::max(GetNumVertex(), 1);
    return {static_cast<int32_t>(x / count), static_cast<int32_t>(y / count)};
}

void KPolygon::LoopVertex(int nTurn)
{
    // With four vertices, -1 becomes 3 and the last vertex moves to the front. A result still out
    // of range changes nothing.
    const int first = nTurn < 0 ? nTurn + GetNumVertex() : nTurn;
    if (GetIndexVertex(first))
        std::ranges::rotate(Vertices(), Vertices().begin() + first);
}

bool KPolygon::ShiftVertex(int nDir, int nDistance)
{
    // Diagonal steps move the full distance on both axes: direction 1 with distance 10 adds (-10,
    // 10).
    constexpr tagPOINT kSteps[] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    if (nDir < 0 || nDir >= std::ssize(kSteps))
        return false;
    for (tagPOINT& vertex : Vertices()) {
        vertex.x = static_cast<int32_t>(vertex.x + int64_t{nDistance} * kSteps[nDir].x);
        vertex.y = static_cast<int32_t>(vertex.y + int64_t{nDistance} * kSteps[nDir].y);
    }
    return true;
}

bool KPolygon::IsPointInPolygon(tagPOINT pos) const
{
    return TurnsAgree(Vertices(), [pos](size_t) { return pos; });
}
