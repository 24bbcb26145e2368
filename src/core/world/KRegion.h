/// One slot of the sub-world's window: 16 x 32 cells of the map. It lists the NPCs, objects and missiles that stand in
/// it and counts them by cell. The terrain belongs to the scene place, so a region reads no file. Engine thread.
#pragma once

#include "base/container/KList.h"
#include "scene/place/PlaceGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kCellSize = 32; ///< pixels
inline constexpr int kRegionColumns = RWPP_AREGION_WIDTH / kCellSize;
inline constexpr int kRegionRows = RWPP_AREGION_HEIGHT / kCellSize;

/// The neighbours of a region, in the order of KRegion::m_nConnectRegion.
enum REGION_DIRECTION : int {
    DIR_DOWN,
    DIR_LEFTDOWN,
    DIR_LEFT,
    DIR_LEFTUP,
    DIR_UP,
    DIR_RIGHTUP,
    DIR_RIGHT,
    DIR_RIGHTDOWN,
    DIR_COUNT,
};

inline constexpr std::array<tagPOINT, DIR_COUNT> kRegionSteps{
    {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}}};

enum MOVE_OBJ_KIND : int { obj_npc, obj_object, obj_missle };

/// What the barrier tests answer beside the scene's Obstacle_Kind values.
inline constexpr int kBarrierNpc = Obstacle_JumpFly;
inline constexpr int kBarrierUnloaded = 255;

constexpr int MakeRegionId(int nX, int nY)
{
    return static_cast<int>(static_cast<uint32_t>(nY) << 16 | (static_cast<uint32_t>(nX) & 0xFFFF));
}

/// The column and the row of a region id.
constexpr tagPOINT SplitRegionId(int nRegionId)
{
    return {nRegionId & 0xFFFF, nRegionId >> 16 & 0xFFFF};
}

/// The id of the region that holds a world point.
constexpr int RegionIdAt(int nMpsX, int nMpsY)
{
    return MakeRegionId(nMpsX / RWPP_AREGION_WIDTH, nMpsY / RWPP_AREGION_HEIGHT);
}

class KRegion {
public:
    KRegion();

    /// Closes what the slot held, and makes it the region of that column and row.
    void Load(int nX, int nY);
    /// Zeroes the counts.
    void Init();
    /// Frees the objects and missiles. The NPCs stay in their set, without a region.
    void Close();
    /// One game tick of everything in it.
    void Activate();

    // What moves keeps the counts of its cells itself; only an object is counted by its list operations.
    void AddNpc(int nIdx);
    /// Also takes it out of the scene. Its afterimage always stays.
    void RemoveNpc(int nIdx, bool bRunShadow = true);
    void AddMissle(int nIdx);
    void RemoveMissle(int nIdx);
    void AddObj(int nIdx);
    void RemoveObj(int nIdx);
    /// Hands a listed object to another region, and leaves the counts as they are.
    void PassObj(int nIdx, KRegion& to);
    bool HasObj(int nIdx) const;
    /// The slot of the listed NPC with that server id, or 0.
    int SearchNpc(uint32_t dwNpcID) const;

    /// False for a cell outside the region, and for a count that is at its end: 255 or 0.
    bool AddRef(int nMapX, int nMapY, MOVE_OBJ_KIND nType);
    bool DecRef(int nMapX, int nMapY, MOVE_OBJ_KIND nType);
    /// 0 for a cell outside the region.
    int GetRef(int nMapX, int nMapY, MOVE_OBJ_KIND nType) const;
    /// kBarrierNpc when an NPC stands in the cell, else 0.
    int GetBarrier(int nMapX, int nMapY) const { return GetRef(nMapX, nMapY, obj_npc) > 0 ? kBarrierNpc : 0; }
    int GetBarrierMin(int nGridX, int nGridY, bool bCheckNpc) const
    {
        return bCheckNpc ? GetBarrier(nGridX, nGridY) : 0;
    }

    static constexpr int m_nWidth = kRegionColumns;
    static constexpr int m_nHeight = kRegionRows;

    int m_nIndex = -1;   ///< its slot; -1 while it is free
    int m_RegionID = -1; ///< -1 while it is free
    int m_nRegionX = 0;  ///< its left top, in world pixels
    int m_nRegionY = 0;
    /// Sets how long the server may be silent about an NPC here.
    int m_nNpcNode = 0;
    /// The neighbours' slots, -1 outside the window, and their ids.
    std::array<int, DIR_COUNT> m_nConnectRegion;
    std::array<int, DIR_COUNT> m_nConRegionID;
    /// Of the KIndexNode that each NPC and missile carries.
    KList m_NpcList;
    KList m_MissleList;
    std::vector<int> m_ObjList;

private:
    static constexpr int kCells = m_nWidth * m_nHeight;

    /// The place in m_Refs, or -1.
    static int RefIndex(int nMapX, int nMapY, MOVE_OBJ_KIND nType);
    bool UnlistObj(int nIdx);

    std::array<uint8_t, (obj_missle + 1) * kCells> m_Refs{};
};
