/// The graph that routes are planned on: a node for each cell of a map, with the free areas merged into rectangles that
/// are one vertex each. It knows the static obstacles only. One thread at a time.
#pragma once

#include "base/math/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

struct sNode {
    int nIdx = 0; ///< its own cell or, in a group, the group's top left cell
    int nX = 0;   ///< its left top, in world pixels
    int nY = 0;
    uint8_t bCX = 1; ///< a vertex's size in cells
    uint8_t bCY = 1;
    bool bObstacle = false;
    bool bGroup = false;

    // What the last search left.
    bool bVisited = false;
    int fLocalGoal = 0;  ///< the cost so far
    int fGlobalGoal = 0; ///< that, and the estimate of the rest
    sNode* parent = nullptr;

    tagPOINT Corner() const { return {nX, nY}; }
    tagPOINT Centre() const;
};

class WayGraph {
public:
    /// Where a map lies and how large it is, in regions.
    struct Area {
        tagPOINT begin;
        tagSIZE size;
    };

    /// Whether a world point's cell is taken by an NPC.
    using CellTest = std::function<bool(tagPOINT)>;

    /// Reads the obstacles from the map's region files. Null when stopped, and for an empty or an impossible area.
    static std::unique_ptr<WayGraph> Build(std::string_view mapPath, Area area, std::stop_token stop = {});

    /// The cell of a world point, and the vertex that it belongs to. Null outside the map.
    sNode* CellAt(tagPOINT point);
    sNode* VertexAt(tagPOINT point);
    int IndexOf(const sNode& node) const { return static_cast<int>(&node - nodes.data()); }
    std::span<const int> GetVertices() const { return m_EmptyIdx; }
    std::span<const int> GetNeighbours(const sNode& vertex) const;

    /// Leaves a chain of parents from `goal` back to `start` and answers true, if it finds a way within 12 ms. With
    /// `isTaken`, narrow vertices that hold an NPC are avoided.
    bool Solve_AStar(sNode& start, sNode& goal, const CellTest& isTaken = {});

private:
    class Builder;

    void Expand(sNode& vertex, const sNode& start, const sNode& goal, const CellTest& isTaken);

    Area m_Area{};
    std::vector<sNode> nodes;    ///< row by row
    std::vector<int> m_EmptyIdx; ///< the vertices
    /// The neighbours of cell j are m_WayAdj from m_WayAdjOff[j] up to m_WayAdjOff[j + 1].
    std::vector<int> m_WayAdjOff;
    std::vector<int> m_WayAdj;
    std::vector<sNode*> nodesort; ///< the open list
};
