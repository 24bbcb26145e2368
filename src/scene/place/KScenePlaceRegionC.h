/// One region of the place's window: its obstacles, its fixed objects and its ground. It has no lock of its own; the
/// engine and loader threads use it under the place's locks.
///
///   IDLE -> ToLoad -> TO_LOAD -> BeginLoad -> LOADING -> Load -> STANDBY, in the process area or not
#pragma once

#include "scene/order/KIpotLeaf.h"
#include "scene/place/KRegionGround.h"
#include "scene/place/RegionFile.h"

enum KREGION_STATUS { REGION_S_IDLE, REGION_S_TO_LOAD, REGION_S_LOADING, REGION_S_STANDBY };

class KScenePlaceRegionC {
public:
    struct Leafs {
        std::span<KIpotBuildinObj> points;
        std::span<KIpotBuildinObj> lines;
        std::span<KIpotBuildinObj> trees;
    };

    /// Clears the region and gives it a new index. A load that is under way is thereby cancelled. Engine thread.
    void ToLoad(tagPOINT index);
    /// The loader reads the files between these two, without a lock. Load is false when it was cancelled meanwhile.
    void BeginLoad() { m_Status = REGION_S_LOADING; }
    bool Load(KRegionData data, int nMapId);
    /// The tree must hold none of its leaves. Engine thread.
    void Clear();

    bool IsLoaded() const { return m_Status == REGION_S_STANDBY; }
    tagPOINT GetRegionIndex() const { return m_RegionIndex; }
    KRegionGround& Ground() { return m_Ground; }

    /// Takes, once for each direction, a neighbour's cover objects that reach into this region.
    void SetNestRegion(const KScenePlaceRegionC& nest);
    /// `pImage` is the ground record that the place lends, if it has one.
    void EnterProcessArea(KRUImage* pImage);
    /// The tree must hold none of its leaves. Engine thread.
    void LeaveProcessArea();

    /// Empty outside the process area.
    Leafs GetBuildinObjs();
    std::span<const KBuildinObj> GetBIOSBuildinObjs() const { return m_BiosData.bios; }
    std::span<const KBuildinObj> GetAboveHeadLayer() const;
    std::span<const KBuildInLightInfo> GetBuildinLights() const { return m_BiosData.lights; }
    void SetHightLightSpecialObject(size_t uBioIndex);

    /// The Obstacle_Kind at a map point; the offsets are in 1/1024 of a unit. Outside the region it is blocked.
    int GetObstacleInfoMin(int nX, int nY, int nOffX, int nOffY) const;
    /// Whether this region took the value.
    bool SetObstacle(int nX, int nY, uint32_t nValue, int nMapId);

private:
    void MakeLeafs();

    KREGION_STATUS m_Status = REGION_S_IDLE;
    tagPOINT m_RegionIndex{};
    int m_nMapId = 0;
    unsigned m_Flag = 0; ///< a bit for each direction from which cover objects were taken
    ObstacleGrid m_ObstacleInfo{};
    KBiosData m_BiosData;
    std::vector<KIpotBuildinObj> m_Leafs; ///< one for each record that is not above heads
    KRegionGround m_Ground;
};

/// Asks the sprite manager to decode each distinct picture of these objects, or to keep it. Any thread.
void RequestObjectImages(std::span<const KBuildinObj> objects);
