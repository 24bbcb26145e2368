// The order of every list here decides which of two equally long routes is found, and the server sees the routes.
#include "core/world/KRegion.h"
#include "core/world/WayGraph.h"
#include "host/device/Log.h"
#include "scene/place/RegionFile.h"

namespace {

/// Far more than any map has, and little enough to fit the memory.
constexpr int64_t kMostRegions = 1 << 15;
constexpr int kRegionsOfLargeMap = 1001;
constexpr tagSIZE kLargeMapBlock{8, 16};
// Largest first, and each size divides the one before, kLargeMapBlock included. TryGroup relies on
// it.
constexpr tagSIZE kBlocks[] = {{4, 8}, {4, 4}, {2, 4}, {2, 2}};
constexpr tagSIZE kPair{1, 2};

constexpr tagPOINT kSides[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr tagPOINT kCorners[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

void AppendOnce(std::vector<int>& list, int nCell)
{
    if (std::ranges::find(list, nCell) == list.end())
        list.push_back(nCell);
}

} // namespace

// Builds the graph in steps: load the cells of each region, join the free ones, merge free blocks
// into groups, and pack the neighbour lists. Until the packing each cell has a list of its own in
// m_WayBuildAdj, which grouping can edit. A graph whose Run was stopped is incomplete.
class WayGraph::Builder {
public:
    Builder(WayGraph& graph, std::stop_token stop)
        : m_Graph(graph), m_Stop(std::move(stop)), m_nColumns(graph.m_Area.size.cx * kRegionColumns),
          m_nRows(graph.m_Area.size.cy * kRegionRows), m_WayBuildAdj(static_cast<size_t>(m_nColumns * m_nRows))
    {
        graph.nodes.resize(m_WayBuildAdj.size());
    }

    /// False when it was stopped.
    bool Run(std::string_view mapPath)
    {
        const tagSIZE size = m_Graph.m_Area.size;
        for (int nRegion = 0; nRegion < size.cx * size.cy && !Stopped(); ++nRegion)
            LoadCell(mapPath, nRegion % size.cx, nRegion / size.cx);
        // Joining waits for the last region, since a cell at a region's border looks into the next
        // region.
        for (int y = 0; y < m_nRows && !Stopped(); ++y) {
            for (int x = 0; x < m_nColumns; ++x)
                Connect(x, y);
        }
        GroupFindWayCell();
        if (Stopped())
            return false;
        Compress();
        return true;
    }

private:
    bool Stopped() const { return m_Stop.stop_requested(); }
    int Cell(int x, int y) const { return y * m_nColumns + x; }
    sNode& Node(int x, int y) const { return m_Graph.nodes[Cell(x, y)]; }
    bool IsFree(int x, int y) const
    {
        return x >= 0 && x < m_nColumns && y >= 0 && y < m_nRows && !Node(x, y).bObstacle;
    }
    bool IsInner(int x, int y, tagSIZE block) const
    {
        return x >= block.cx && x < m_nColumns - block.cx && y >= block.cy && y < m_nRows - block.cy;
    }

    void LoadCell(std::string_view mapPath, int nColumn, int nRow)
    {
        const tagPOINT region{m_Graph.m_Area.begin.x + nColumn, m_Graph.m_Area.begin.y + nRow};
        const tagPOINT origin = RegionLeftTop(region);
        const ObstacleGrid obstacles = ReadRegionObstacles(mapPath, region);
        for (int x = 0; x < kRegionColumns; ++x) {
            for (int y = 0; y < kRegionRows; ++y) {
                const int nCell = Cell(nColumn * kRegionColumns + x, nRow * kRegionRows + y);
                // The index is the cell's own until Group changes it. Only a full obstacle blocks
                // a cell; other shapes count as free.
                m_Graph.nodes[nCell] = {.nIdx = nCell,
                                        .nX = origin.x + x * kCellSize,
                                        .nY = origin.y + y * kCellSize,
                                        .bObstacle = ObstacleShapeOf(obstacles[x][y]) == Obstacle_Full};
            }
        }
    }

    void Connect(int x, int y)
    {
        if (!IsFree(x, y))
            return;
        std::vector<int>& neighbours = m_WayBuildAdj[Cell(x, y)];
        neighbours.reserve(std::size(kSides) + std::size(kCorners));
        for (const auto [dx, dy] : kSides) {
            if (IsFree(x + dx, y + dy))
                neighbours.push_back(Cell(x + dx, y + dy));
        }
        if (!IsInner(x, y, {1, 1}))
            return;
        // A diagonal needs both cells beside it free, so that a route does not cut the corner of
        // an obstacle.
        for (const auto [dx, dy] : kCorners) {
            if (IsFree(x + dx, y + dy) && IsFree(x + dx, y) && IsFree(x, y + dy))
                neighbours.push_back(Cell(x + dx, y + dy));
        }
    }

    void GroupFindWayCell()
    {
        if (m_Graph.m_Area.size.cx * m_Graph.m_Area.size.cy >= kRegionsOfLargeMap)
            GroupBlocks(kLargeMapBlock);
        for (const tagSIZE block : kBlocks)
            GroupBlocks(block);
        // What is left becomes pairs of one column and two rows, then single cells. Testing row y
        // for a group is enough, because the larger blocks have even heights and start at even
        // rows. Obstacles are not listed as vertices.
        for (int x = 0; x < m_nColumns && !Stopped(); ++x) {
            for (int y = 0; y < m_nRows; y += kPair.cy) {
                if (Node(x, y).bGroup || TryGroup(x, y, kPair))
                    continue;
                for (const int nRow : {y, y + 1}) {
                    if (IsFree(x, nRow))
                        m_Graph.m_EmptyIdx.push_back(Cell(x, nRow));
                }
            }
        }
    }

    // Tries only multiples of the block's size: for 4 by 8, columns 0, 4, 8 and rows 0, 8, 16.
    void GroupBlocks(tagSIZE block)
    {
        for (int x = 0; x < m_nColumns && !Stopped(); x += block.cx) {
            for (int y = 0; y < m_nRows; y += block.cy)
                TryGroup(x, y, block);
        }
    }

    bool TryGroup(int nLeft, int nTop, tagSIZE block)
    {
        // IsInner keeps the ring around the block inside the map, which Group walks without bounds
        // checks: of 32 columns, a block 4 wide may start at 4 to 24. The top left cell speaks for
        // the whole block, since a smaller block lies either wholly inside an earlier one or
        // wholly outside.
        if (!IsInner(nLeft, nTop, block) || Node(nLeft, nTop).bGroup)
            return false;
        const tagRECT cells{nLeft, nTop, nLeft + block.cx - 1, nTop + block.cy - 1};
        bool bFree = true;
        ForEachCell(cells, [&](int nCell) { bFree = bFree && !m_Graph.nodes[nCell].bObstacle; });
        if (bFree)
            Group(cells);
        return bFree;
    }

    // Makes the top left cell the vertex of the whole block. Edges between the block's cells
    // vanish with their lists; those to the outside are rebuilt by Rewire from the neighbours'
    // side. The top and bottom rings take the corners, so no outside cell is visited twice.
    void Group(const tagRECT& cells)
    {
        const auto [left, top, right, bottom] = cells;
        const int nGroup = Cell(left, top);
        m_Graph.m_EmptyIdx.push_back(nGroup);
        Node(left, top).bCX = static_cast<uint8_t>(right - left + 1);
        Node(left, top).bCY = static_cast<uint8_t>(bottom - top + 1);
        ForEachCell(cells, [&](int nCell) {
            m_Graph.nodes[nCell].bGroup = true;
            m_Graph.nodes[nCell].nIdx = nGroup;
            m_WayBuildAdj[nCell].clear();
        });
        Rewire(nGroup, {left - 1, top - 1, right + 1, top - 1}, {left, top, right, top});
        Rewire(nGroup, {left - 1, bottom + 1, right + 1, bottom + 1}, {left, bottom, right, bottom});
        Rewire(nGroup, {left - 1, top, left - 1, bottom}, {left, top, left, bottom});
        Rewire(nGroup, {right + 1, top, right + 1, bottom}, {right, top, right, bottom});
    }

    /// The edges from one side of the ring around a group to the cells of the group's `side` go to the group itself.
    void Rewire(int nGroup, const tagRECT& ring, const tagRECT& side)
    {
        ForEachCell(ring, [&](int nOutside) {
            // A cell of an earlier group has an empty list; its edges are kept by that group's
            // vertex.
            const int nVertex = m_Graph.nodes[nOutside].nIdx;
            std::vector<int>& neighbours = m_WayBuildAdj[nVertex];
            ForEachCell(side, [&](int nInside) {
                // For a 2 by 2 group at column 4, row 4, the free cell (4, 3) may have edges to
                // (4, 4) and (5, 4): both are erased, and one edge to the group takes their place.
                const auto edge = std::ranges::find(neighbours, nInside);
                if (edge == neighbours.end())
                    return;
                neighbours.erase(edge);
                AppendOnce(neighbours, nGroup);
                AppendOnce(m_WayBuildAdj[nGroup], nVertex);
            });
        });
    }

    /// The right and bottom edges are included.
    template <class Visitor>
    void ForEachCell(const tagRECT& cells, Visitor visit) const
    {
        for (int y = cells.top; y <= cells.bottom; ++y) {
            for (int x = cells.left; x <= cells.right; ++x)
                visit(Cell(x, y));
        }
    }

    void Compress()
    {
        // Lists of 2, 0 and 3 neighbours give the offsets 0, 2, 2, 5. The extra last offset lets
        // GetNeighbours find the end of the last cell's list.
        m_Graph.m_WayAdjOff.reserve(m_WayBuildAdj.size() + 1);
        m_Graph.m_WayAdjOff.push_back(0);
        for (const std::vector<int>& neighbours : m_WayBuildAdj) {
            m_Graph.m_WayAdj.insert(m_Graph.m_WayAdj.end(), neighbours.begin(), neighbours.end());
            m_Graph.m_WayAdjOff.push_back(static_cast<int>(m_Graph.m_WayAdj.size()));
        }
    }

    WayGraph& m_Graph;
    std::stop_token m_Stop;
    // Both counts stand before m_WayBuildAdj, whose size is computed from them: members are
    // initialised in the order of declaration.
    int m_nColumns;
    int m_nRows;
    std::vector<std::vector<int>> m_WayBuildAdj;
};

std::unique_ptr<WayGraph> WayGraph::Build(std::string_view mapPath, Area area, std::stop_token stop)
{
    // Multiplied in 64 bits, so that a huge area cannot overflow before the comparison.
    if (area.size.cx < 1 || area.size.cy < 1 || int64_t{area.size.cx} * area.size.cy > kMostRegions) {
        host::LogWarning("No routes on {}: its rectangle is impossible", mapPath);
        return nullptr;
    }
    try {
        auto graph = std::make_unique<WayGraph>();
        graph->m_Area = area;
        // The graph is moved out only if Run reached its end; otherwise it is freed on return.
        return Builder(*graph, std::move(stop)).Run(mapPath) ? std::move(graph) : nullptr;
    } catch (const std::bad_alloc&) {
        host::LogWarning("No routes on {}: out of memory", mapPath);
        return nullptr;
    }
}
