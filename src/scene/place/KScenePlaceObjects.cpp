// Filing the game's moving objects, and the regions' fixed ones, into the ordering tree.
#include "scene/place/KScenePlaceC.h"

#include "scene/place/KScenePlaceRegionC.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace {

/// The line of a tree without tree objects lies above everything in view.
constexpr int kPermanentLineHalfWidth = 1024;
constexpr int kPermanentLineAbove = 2048;

constexpr double kSamePlaneAngle = 0.01;
constexpr double kSamePlaneDistance = 16;

int64_t SquaredLength(tagPOINT from, tagPOINT to)
{
    const int64_t x = to.x - from.x;
    const int64_t y = to.y - from.y;
    return x * x + y * y;
}

/// The tree objects of nearly one plane. They are given exactly one plane, so that one branch takes them all.
struct TreeObjectSet {
    explicit TreeObjectSet(const KIpotBuildinObj& first) : left(first.oPosition), right(first.oEndPos), objects{first}
    {
    }

    bool Matches(const KIpotBuildinObj& object) const
    {
        return std::abs(objects[0].fAngleXY - object.fAngleXY) < kSamePlaneAngle &&
               std::abs(objects[0].fNodicalY - object.fNodicalY) < kSamePlaneDistance;
    }

    void Add(KIpotBuildinObj object)
    {
        object.fAngleXY = objects[0].fAngleXY;
        object.fNodicalY = objects[0].fNodicalY;
        if (object.oPosition.x < left.x)
            left = object.oPosition;
        if (object.oEndPos.x > right.x)
            right = object.oEndPos;
        const auto startX = [](const KIpotBuildinObj& other) { return other.oPosition.x; };
        objects.insert(std::ranges::upper_bound(objects, startX(object), {}, startX), object);
    }

    tagPOINT left;
    tagPOINT right;
    std::vector<KIpotBuildinObj> objects; ///< from left to right
};

using Regions = std::span<KScenePlaceRegionC* const>;

/// The longest planes go in first, so that the cuts fall on the short ones.
void AddTreeObjects(KIpoTree& tree, Regions regions)
{
    std::vector<TreeObjectSet> sets;
    for (KScenePlaceRegionC* region : regions) {
        for (const KIpotBuildinObj& object : region->GetBuildinObjs().trees) {
            const auto set = std::find_if(sets.rbegin(), sets.rend(), [&](const auto& s) { return s.Matches(object); });
            if (set != sets.rend())
                set->Add(object);
            else
                sets.emplace_back(object);
        }
    }
    std::ranges::reverse(sets);
    std::ranges::stable_sort(sets, std::greater{},
                             [](const TreeObjectSet& set) { return SquaredLength(set.left, set.right); });
    for (const TreeObjectSet& set : sets) {
        for (const KIpotBuildinObj& object : set.objects)
            tree.AddBranch(object);
    }
}

/// The longest go in first, so that short ones can nest under them.
void AddLineObjects(KIpoTree& tree, Regions regions)
{
    std::vector<KIpotBuildinObj*> lines;
    for (KScenePlaceRegionC* region : regions) {
        for (KIpotBuildinObj& line : region->GetBuildinObjs().lines)
            lines.push_back(&line);
    }
    std::ranges::stable_sort(lines, std::greater{},
                             [](const KIpotBuildinObj* line) { return SquaredLength(line->oPosition, line->oEndPos); });
    for (KIpotBuildinObj* line : lines)
        tree.AddLeafLine(*line);
}

void CollectAboveHeadObjects(std::vector<KBuildinObj>& objects, Regions regions)
{
    objects.clear();
    for (const KScenePlaceRegionC* region : regions) {
        const auto layer = region->GetAboveHeadLayer();
        objects.insert(objects.end(), layer.rbegin(), layer.rend());
    }
    std::ranges::stable_sort(objects, {},
                             [](const KBuildinObj& object) { return std::pair(object.oPos1.y, object.oPos1.z); });
}

} // namespace

void KScenePlaceC::Preprocess()
{
    const std::lock_guard process(m_ProcessCritical);

    // A process area without any fixed object is rebuilt as well: the figures that the last fell parked would
    // otherwise stay out of the tree, and unseen, until they move.
    std::vector<Region*> regions;
    std::ranges::copy_if(m_pInProcessAreaRegions, std::back_inserter(regions), std::identity{});

    m_ObjectsTree.Fell();
    m_ObjectsTree.SetPermanentBranchPos(m_FocusPosition.x - kPermanentLineHalfWidth,
                                        m_FocusPosition.x + kPermanentLineHalfWidth,
                                        m_FocusPosition.y - kPermanentLineAbove);
    CollectAboveHeadObjects(m_pObjsAbove, regions);
    AddTreeObjects(m_ObjectsTree, regions);
    AddLineObjects(m_ObjectsTree, regions);
    for (Region* region : regions) {
        for (KIpotBuildinObj& point : region->GetBuildinObjs().points)
            m_ObjectsTree.AddLeafPoint(point);
        m_ObjectsTree.AddBuildinLight(region->GetBuildinLights());
    }
    m_ObjectsTree.StrewRtoLeafs();
}

bool KScenePlaceC::IsInProcessArea(int x, int y) const
{
    return IsWithinRegions(RegionIndexOf({x, y}), m_FocusRegion, SPWP_PROCESS_RANGE);
}

KIpotRuntimeObj* KScenePlaceC::FindLeaf(SceneObjectHandle handle)
{
    return handle != 0 && handle <= m_RuntimeLeafs.size() ? &m_RuntimeLeafs[handle - 1] : nullptr;
}

std::unique_lock<std::recursive_mutex> KScenePlaceC::LockForMove(bool isLock)
{
    if (isLock && m_nRuntimeMoveBatch == 0)
        return std::unique_lock(m_ProcessCritical);
    return {};
}

SceneObjectHandle KScenePlaceC::TakeFreeHandle()
{
    if (m_FreeHandles.empty()) {
        m_RuntimeLeafs.emplace_back();
        return m_RuntimeLeafs.size();
    }
    const SceneObjectHandle handle = m_FreeHandles.back();
    m_FreeHandles.pop_back();
    return handle;
}

SceneObjectHandle KScenePlaceC::AddObject(uint32_t uGenre, int nId, int x, int y, int z, int eLayerParam, int bDrawVid,
                                          bool isLock)
{
    SceneObjectHandle handle = 0;
    MoveObject(uGenre, nId, x, y, z, handle, eLayerParam, bDrawVid, isLock);
    return handle;
}

void KScenePlaceC::MoveObject(uint32_t uGenre, int nId, int x, int y, int z, SceneObjectHandle& uRtoid, int eLayerParam,
                              int bDrawVid, bool isLock)
{
    if (eLayerParam == 0 || !IsInProcessArea(x, y)) {
        RemoveObject(uGenre, nId, uRtoid);
        return;
    }
    if (!FindLeaf(uRtoid))
        uRtoid = TakeFreeHandle();

    KIpotRuntimeObj& leaf = *FindLeaf(uRtoid);
    leaf.uGenre = uGenre;
    leaf.nId = nId;
    leaf.nPositionZ = z;
    leaf.eLayerParam = eLayerParam;
    leaf.bDrawVid = bDrawVid;

    const tagPOINT point{x, y + kSortPointShiftY};
    // One that stands still is left alone, unless the tree refused it when it came: then it is offered again.
    if (point == leaf.oPosition && leaf.IsLinked())
        return;
    const auto lock = LockForMove(isLock);
    if (m_ObjectsTree.TryKeepRuntimePoint(leaf, point.x, point.y))
        return;
    m_ObjectsTree.PluckRto(leaf);
    leaf.oPosition = point;
    m_ObjectsTree.AddLeafPoint(leaf);
}

void KScenePlaceC::RemoveObject(uint32_t /*uGenre*/, int /*nId*/, SceneObjectHandle& uRtoid)
{
    const SceneObjectHandle handle = std::exchange(uRtoid, 0);
    KIpotRuntimeObj* leaf = FindLeaf(handle);
    // A free leaf has no layers. Freeing it twice, through a copied handle, would give it two owners.
    if (!leaf || leaf->eLayerParam == 0)
        return;
    const std::lock_guard process(m_ProcessCritical);
    m_ObjectsTree.PluckRto(*leaf);
    leaf->eLayerParam = 0;
    m_FreeHandles.push_back(handle);
}

void KScenePlaceC::BeginRuntimeMoveBatch()
{
    if (m_nRuntimeMoveBatch++ == 0)
        m_ProcessCritical.lock();
}

void KScenePlaceC::EndRuntimeMoveBatch()
{
    if (m_nRuntimeMoveBatch > 0 && --m_nRuntimeMoveBatch == 0)
        m_ProcessCritical.unlock();
}
