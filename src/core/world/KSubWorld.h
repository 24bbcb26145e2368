/// The map that the local player stands on: a window of 3 x 3 regions around the player, the conversions between the
/// kinds of position, the obstacle tests, and the player's route. Engine thread.
///
/// World points are in pixels, x to the right and y downward. The screen shows y halved.
#pragma once

#include "core/world/KRegion.h"
#include "core/world/KWorldMsg.h"
#include "core/world/WayGraphLoader.h"

#include <string>

/// Offsets inside a cell are in 1/1024 pixel.
inline constexpr int kOffsetBits = 10;

/// A position inside the window.
struct MapPos {
    int nRegion = -1; ///< a slot; -1 outside the window
    int nMapX = 0;    ///< the cell
    int nMapY = 0;
    int nOffX = 0;
    int nOffY = 0;
};

class KSubWorld {
public:
    static constexpr int m_nTotalRegion = 9;
    static constexpr int m_nRegionWidth = kRegionColumns;
    static constexpr int m_nRegionHeight = kRegionRows;
    static constexpr int m_nCellWidth = kCellSize;
    static constexpr int m_nCellHeight = kCellSize;

    using Waypoint = tagPOINT;

    // ---- The map and its window (KSubWorld.cpp)

    /// Opens the map unless it is the open one, and centres the window on the region with the id `nRegion`.
    void LoadMap(int nId, int nRegion);
    void Close();
    static constexpr bool IsRegionSlot(int nRegion) { return nRegion >= 0 && nRegion < m_nTotalRegion; }
    /// The slot of the region with that id, or -1.
    int FindRegion(int nRegionId) const;
    /// Moves an NPC between the lists of two regions, given by id; -1 as the first only adds. The window follows the
    /// local player. The counts of the cells are the caller's.
    void NpcChangeRegion(int nSrcRegionId, int nDesRegionId, int nIdx, bool bRunShadow = false);

    // ---- Positions and obstacles (KSubWorldGeometry.cpp)

    MapPos Mps2Map(int nMpsX, int nMpsY) const;
    /// (0, 0) for what is no slot.
    tagPOINT Map2Mps(int nRegion, int nMapX, int nMapY, int nOffX, int nOffY) const;
    static int GetDistance(int nX1, int nY1, int nX2, int nY2);
    /// Moves a point in direction `nDir` of a turn of `nMaxDir` steps.
    static void GetMps(int& nX, int& nY, int nSpeed, int nDir, int nMaxDir = 64);
    /// The region's number within the whole map, and the cell. Outside the map it is -1 and the cell stays as it is.
    void GetRegionInfo(int nX, int nY, int& nRegion, int& nMapX, int& nMapY) const;

    /// These answer 0 for a free place, or else the scene's Obstacle_Kind, kBarrierNpc or kBarrierUnloaded.
    int TestBarrier(int nMpsX, int nMpsY) const;
    /// After a step of less than a cell, which is given like the offsets.
    int TestBarrier(int nRegion, int nMapX, int nMapY, int nDx, int nDy, int nChangeX, int nChangeY) const;
    /// The same to a fraction of a pixel. NPCs count only when the step leaves the cell.
    int TestBarrierMin(int nRegion, int nMapX, int nMapY, int nDx, int nDy, int nChangeX, int nChangeY) const;
    /// Whether the terrain blocks the point, or one of the four that lie a cell away from it.
    bool HaveBarrier(int nMpsX, int nMpsY) const;
    /// The terrain alone.
    static int GetBarrier(int nMpsX, int nMpsY);

    // The view is the scene's: these forward to it.
    static void LookAt(int nX, int nY, int nZ);
    /// From a world point at a height to the view, and back.
    static void GetLocalPositionByMps(int& nX, int& nY, int nZ);
    static void GetMpsByLocalPosition(int& nX, int& nY, int nZ);

    // ---- The tick (KSubWorldTick.cpp)

    void MessageLoop();
    void Activate();

    // ---- The route (KSubWorldRoute.cpp)

    /// Whether the way graph is ready and, with `bCheckPos`, the local player is on it.
    bool CanFindWay(bool bCheckPos) const;
    /// For those who cannot come back later.
    void WaitForWayGraph() { m_WayGraph.Wait(); }
    /// Replaces the route by one to the point (16 nX, 32 nY); an `nX` of 0 only drops it. With `bGoFree` a player who
    /// is stuck steps aside at random. `pSameCell` is set when there is no route because the player is there already.
    bool SetDesFindWay(int nX, int nY, bool bGoFree = false, bool* pSameCell = nullptr);
    /// One step of following the route: at most one move command, to the player's figure and to the server.
    void GoToFindWay();
    /// The index of a point's cell in the way graph, or -1. The point becomes the cell's left top.
    int GetFindWayCellInfo(int& nX, int& nY) const;
    /// Empty until the route's first step.
    std::vector<Waypoint> GetVectorFindWay() const;
    /// The vertices of the route that are not yet behind the player.
    std::span<sNode* const> GetRouteAhead() const
    {
        return nodeEnd ? std::span(m_vecWay).subspan(std::min(m_WayStep, m_vecWay.size())) : std::span<sNode* const>();
    }

    int m_SubWorldID = -1; ///< the open map; -1 for none
    int m_MapTongWar = 0;  ///< 1 where guilds are at war
    std::string m_szMapPath;
    std::array<KRegion, m_nTotalRegion> m_Region;
    /// The slot of the centre, and then those of its neighbours or -1.
    std::array<int, 1 + DIR_COUNT> m_ClientRegionIdx{};
    int m_nJustLoadRID = 0; ///< the region that the open map was entered at
    int m_nRegionBeginX = 0;
    int m_nRegionBeginY = 0;
    int m_nWorldRegionWidth = 3;
    int m_nWorldRegionHeight = 3;
    /// Game ticks with a map open. It is the clock of every animation.
    uint32_t m_dwCurrentTime = 0;
    KWorldMsg m_WorldMessage;
    /// A switch of the automatic play. It is only stored.
    bool m_bDraw = true;

    /// The end of the route; null while there is none.
    sNode* nodeEnd = nullptr;
    /// The way point being walked to.
    size_t m_WayStep = 0;

private:
    // KSubWorld.cpp
    void OpenMap(int nId, int nRegion);
    void StartWayGraphBuild();
    void LoadRegion(int nSlot, tagPOINT region);
    void FocusScene(const KRegion& centre) const;
    int FindSpareSlot(int nCentreId) const;
    void LinkWindow();

    // KSubWorldGeometry.cpp
    MapPos StepFrom(MapPos at, int nChangeX, int nChangeY) const;

    // KSubWorldTick.cpp
    void ProcessMsg(const KWorldMsgNode& message);
    void DeleteNpc(int nIdx, uint32_t dwID);
    void DeleteObj(int nIdx, int nID);
    void MoveObj(int nFrom, int nTo, int nIdx);
    void MoveMissle(int nFrom, int nTo, int nIdx);

    // KSubWorldRoute.cpp
    void ClearRoute();
    void ResetWayPoints();
    bool Search(bool bCheckNpc);
    bool PlanFirstHalf(tagPOINT position);
    void BuildWayPoints();
    void Replan(tagPOINT position);
    void WalkOn(tagPOINT position);
    void ContinueSplitRoute(sNode& from);
    void StepAside(tagPOINT position);
    void FinishRoute();

    WayGraphLoader m_WayGraph;
    uint32_t m_dwFindWayTime = 0;      ///< the first tick on which a route may be planned
    uint32_t m_dwStepTimeInterval = 0; ///< the tick of the last progress
    sNode* nodeStart = nullptr;
    sNode* nodeEndBK = nullptr;       ///< the real end, while the first half of a split route is walked
    sNode* m_pNewStartnode = nullptr; ///< where the last re-plan started
    std::vector<sNode*> m_vecWay;
    tagPOINT m_End{};
    bool m_bSplitWay = false; ///< the parents lead from the start to the end
    bool m_bActiveGoFree = false;
    bool m_bGoFreeWay = false;    ///< stepping aside at the end,
    bool m_bGoFreeWaySSN = false; ///< or for want of progress
};

extern KSubWorld SubWorld;
