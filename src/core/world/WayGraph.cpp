/*
 * Finds routes with a best-first search over the vertices. Points become cells, cells lead through
 * nIdx to their vertex, and Solve_AStar expands vertices until the goal is visited. The search
 * state lives in the nodes themselves, so a new search overwrites the parents of the last one, and
 * a route must be read out before that.
 */
#include "core/world/WayGraph.h"

#include "core/npc/Direction.h"
#include "core/world/KRegion.h"
#include "host/app/Clock.h"

namespace {

constexpr int kInfiniteCost = 2'000'000'000;
constexpr std::chrono::milliseconds kSearchBudget{12};
constexpr int kExpansionsPerClockRead = 32;

/// As long as it looks on the screen.
int Distance(const sNode& from, const sNode& to)
{
    // Heights are halved: 64 pixels down cost as much as 32 across. It measures between left top
    // corners, not centres.
    return g_GetDistance({from.nX, from.nY / 2}, {to.nX, to.nY / 2});
}

/// Wider vertices have room to walk round whoever stands in them.
bool IsBlockedByNpc(const sNode& vertex, const WayGraph::CellTest& isTaken)
{
    if (vertex.bCX != 1 || vertex.bCY > 2)
        return false;
    return isTaken(vertex.Corner()) || (vertex.bCY == 2 && isTaken({vertex.nX, vertex.nY + kCellSize}));
}

} // namespace

tagPOINT sNode::Centre() const
{
    return {nX + bCX * kCellSize / 2, nY + bCY * kCellSize / 2};
}

sNode* WayGraph::CellAt(tagPOINT point)
{
    const int nColumns = m_Area.size.cx * kRegionColumns;
    const int nColumn = point.x / kCellSize - m_Area.begin.x * kRegionColumns;
    const int nRow = point.y / kCellSize - m_Area.begin.y * kRegionRows;
    if (nColumn < 0 || nColumn >= nColumns || nRow < 0 || nRow >= m_Area.size.cy * kRegionRows)
        return nullptr;
    return &nodes[nRow * nColumns + nColumn];
}

sNode* WayGraph::VertexAt(tagPOINT point)
{
    const sNode* pCell = CellAt(point);
    return pCell ? &nodes[pCell->nIdx] : nullptr;
}

std::span<const int> WayGraph::GetNeighbours(const sNode& vertex) const
{
    const int nCell = IndexOf(vertex);
    return {m_WayAdj.begin() + m_WayAdjOff[nCell], m_WayAdj.begin() + m_WayAdjOff[nCell + 1]};
}

bool WayGraph::Solve_AStar(sNode& start, sNode& goal, const CellTest& isTaken)
{
    const auto deadline = host::SteadyTime() + kSearchBudget;
    // Only vertices are reset, as the edges lead to no other cells.
    for (const int nVertex : m_EmptyIdx) {
        sNode& vertex = nodes[nVertex];
        vertex.fGlobalGoal = vertex.fLocalGoal = kInfiniteCost;
        vertex.bVisited = false;
        vertex.parent = nullptr;
    }
    start.fLocalGoal = 0;
    start.fGlobalGoal = Distance(start, goal);
    nodesort.assign(1, &start);

    // Not the textbook search: when the cheapest entry is a visited one, the next in line is expanded whatever it
    // costs. The server receives the routes, so their shape is kept.
    size_t nFront = 0;
    for (int nExpansions = 1; !goal.bVisited; ++nExpansions) {
        const auto open = std::span(nodesort).subspan(nFront);
        // Entries are pointers, so a vertex found twice is listed twice at the same, lowest cost.
        // The copy left over is dropped as visited.
        std::iter_swap(open.begin(), std::ranges::min_element(open, {}, &sNode::fGlobalGoal));
        while (nFront < nodesort.size() && nodesort[nFront]->bVisited)
            ++nFront;
        if (nFront == nodesort.size())
            break;
        if (nExpansions % kExpansionsPerClockRead == 0 && host::SteadyTime() >= deadline) {
            // The goal may already have a parent from the unfinished search; clearing it makes the
            // answer false.
            goal.parent = nullptr;
            break;
        }
        Expand(*nodesort[nFront], start, goal, isTaken);
    }
    return goal.parent != nullptr;
}

void WayGraph::Expand(sNode& vertex, const sNode& start, const sNode& goal, const CellTest& isTaken)
{
    vertex.bVisited = true;
    for (const int nNeighbour : GetNeighbours(vertex)) {
        sNode& neighbour = nodes[nNeighbour];
        if (!neighbour.bVisited) {
            // The goal is exempt, or no route could end at a narrow vertex where an NPC stands.
            if (isTaken && &neighbour != &start && &neighbour != &goal && IsBlockedByNpc(neighbour, isTaken))
                continue;
            nodesort.push_back(&neighbour);
        }
        // Visited neighbours may still get a cheaper parent, but are not listed again. The start
        // gets none, as no cost is below its 0.
        if (const int nCost = vertex.fLocalGoal + Distance(vertex, neighbour); nCost < neighbour.fLocalGoal) {
            neighbour.parent = &vertex;
            neighbour.fLocalGoal = nCost;
            neighbour.fGlobalGoal = nCost + Distance(neighbour, goal);
        }
    }
}
