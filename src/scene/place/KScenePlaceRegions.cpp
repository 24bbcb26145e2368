// The window of regions around the focus, and the thread that loads them.
#include "scene/place/KScenePlaceC.h"

#include "scene/place/KScenePlaceRegionC.h"

#include <algorithm>

namespace {

constexpr int kWindowSide = 2 * SPWP_LOAD_RANGE + 1;
constexpr int kProcessSide = 2 * SPWP_PROCESS_RANGE + 1;
/// The focus region and its neighbours: enough to begin painting objects.
constexpr int kCentreRegions = 9;
constexpr std::chrono::seconds kIdleWake{1};

/// The window's positions, numbered row by row, in load order: a spiral from the centre.
constexpr std::array<int, SPWP_MAX_NUM_REGIONS> kLoadPriority = {
    24, 31, 30, 23, 16, 17, 18, 25, 32, 39, 38, 37, 36, 29, 22, 15, 8, 9, 10, 11, 12, 19, 26, 33, 40,
    47, 46, 45, 44, 43, 42, 35, 28, 21, 14, 7,  0,  1,  2,  3,  4,  5, 6, 13, 20, 27, 34, 41, 48};

tagPOINT RegionAt(int windowPosition, tagPOINT focusRegion)
{
    // Position 24 is 3 + 3 * 7 and gives the focus region itself; position 31 gives the one below
    // it.
    return {focusRegion.x + windowPosition % kWindowSide - SPWP_LOAD_RANGE,
            focusRegion.y + windowPosition / kWindowSide - SPWP_LOAD_RANGE};
}

/// After a step of one region: the three or five regions, two ahead, that come next to the centre on a further step.
bool IsAheadOfStep(tagPOINT offset, tagPOINT step)
{
    // A step of (1, 0) selects (2, -1), (2, 0) and (2, 1). A diagonal step of (1, 1) selects five:
    // (2, 0), (2, 1), (2, 2), (0, 2) and (1, 2). No step selects nothing.
    return IsWithinRegions(offset, step, 1) && !IsWithinRegions(offset, {}, 1);
}

} // namespace

void KScenePlaceC::MoveFocusRegion(tagPOINT region)
{
    // Both locks are taken again in ChangeProcessArea, so they have to be recursive. The list lock
    // comes first.
    const std::lock_guard list(m_RegionListAdjustCritical);
    const std::lock_guard process(m_ProcessCritical);

    const tagPOINT step{region.x - m_FocusRegion.x, region.y - m_FocusRegion.y};
    m_FocusRegion = region;
    // Sums up the steps since the window was last placed, not just this one.
    m_FocusMoveOffset = {m_FocusMoveOffset.x + step.x, m_FocusMoveOffset.y + step.y};
    SetPreloadRegions(step);

    const tagPOINT treeLeftTop = RegionLeftTop({region.x - 1, region.y - 1});
    m_ObjectsTree.m_nLeftTopX = treeLeftTop.x;
    m_ObjectsTree.m_nLeftTopY = treeLeftTop.y;
    // The tree must let go of the leaves before SetRegionsToLoad clears the regions that own them.
    m_ObjectsTree.Fell();

    // The window has one spare ring, so walking to and fro over a border loads nothing.
    if (!m_bWindowPlaced || !IsWithinRegions(m_FocusMoveOffset, {}, 1)) {
        // Beyond three regions the new focus lies outside the old window, so the place counts as
        // loading and Breathe waits for it. At an offset of 2 the window is moved without that.
        if (!IsWithinRegions(m_FocusMoveOffset, {}, SPWP_LOAD_RANGE))
            SetLoading(true);
        SetRegionsToLoad();
        m_FocusMoveOffset = {};
        m_bWindowPlaced = true;
    }
    ChangeProcessArea();
}

void KScenePlaceC::SetPreloadRegions(tagPOINT step)
{
    m_PreLoadPosItem.clear();
    if (!IsWithinRegions(step, {}, 1))
        return;
    for (int y = -SPWP_PROCESS_RANGE; y <= SPWP_PROCESS_RANGE; ++y) {
        for (int x = -SPWP_PROCESS_RANGE; x <= SPWP_PROCESS_RANGE; ++x) {
            if (IsAheadOfStep({x, y}, step))
                m_PreLoadPosItem.push_back({m_FocusRegion.x + x, m_FocusRegion.y + y});
        }
    }
}

void KScenePlaceC::SetRegionsToLoad()
{
    // Before the first focus the window holds no region of this map, only placeholders: none of them is kept, so a
    // first focus near the map's origin loads all 49 regions as one far away does.
    const auto isKept = [&](const Region* region) {
        return m_bWindowPlaced && IsWithinRegions(region->GetRegionIndex(), m_FocusRegion, SPWP_LOAD_RANGE);
    };
    // Counted before the partition, because LoadedRegions is a prefix of m_pRegions and the
    // reordering changes what that prefix holds.
    const auto keptLoaded = static_cast<int>(std::ranges::count_if(LoadedRegions(), isKept));
    // Stable, so that kept regions already loaded stay ahead of kept ones still queued, and one
    // being read right now stays first in the queue.
    const auto keptEnd = std::ranges::stable_partition(m_pRegions, isKept).begin();

    // Indices in a placed window are distinct, so there are as many spare regions as missing
    // positions. Moving a full window by two columns keeps 35 regions and queues 14, from slot 35
    // on.
    auto spare = keptEnd;
    for (const int position : kLoadPriority) {
        const tagPOINT index = RegionAt(position, m_FocusRegion);
        if (std::ranges::find(m_pRegions.begin(), keptEnd, index, &Region::GetRegionIndex) == keptEnd)
            (*spare++)->ToLoad(index);
    }
    m_nFirstToLoadIndex = keptLoaded == SPWP_MAX_NUM_REGIONS ? kAllLoaded : keptLoaded;
    m_hLoadRegionEvent.notify_one();
}

std::span<KScenePlaceRegionC* const> KScenePlaceC::LoadedRegions() const
{
    // Until the window is placed, the array holds placeholders that must not be taken for loaded
    // regions. Callers hold the list or the process lock, since the count changes under both.
    if (!m_bWindowPlaced)
        return {};
    return std::span(m_pRegions).first(m_nFirstToLoadIndex == kAllLoaded ? m_pRegions.size() : m_nFirstToLoadIndex);
}

bool KScenePlaceC::IsWindowLoaded() const
{
    const std::lock_guard list(m_RegionListAdjustCritical);
    return m_nFirstToLoadIndex == kAllLoaded;
}

size_t KScenePlaceC::ProcessSlot(tagPOINT index, tagPOINT focusRegion)
{
    // Row by row in a 5 by 5 grid; with the focus at (10, 20), region (11, 19) gets slot 1 * 5 + 3
    // = 8. Nothing is checked here, so the index must lie within the process range.
    return (index.y - focusRegion.y + SPWP_PROCESS_RANGE) * kProcessSide + index.x - focusRegion.x + SPWP_PROCESS_RANGE;
}

void KScenePlaceC::ChangeProcessArea()
{
    const std::lock_guard list(m_RegionListAdjustCritical);
    const std::lock_guard process(m_ProcessCritical);

    m_ObjectsTree.Fell();
    // All slots are emptied first, because a slot number depends on the focus and a region that
    // stays may need another one. The loop below fills them again from the loaded regions.
    for (Region* region : std::exchange(m_pInProcessAreaRegions, {})) {
        if (region && !IsWithinRegions(region->GetRegionIndex(), m_FocusRegion, SPWP_PROCESS_RANGE))
            region->LeaveProcessArea();
    }
    for (Region* region : LoadedRegions())
        PutInProcess(*region);

    if (LoadedRegions().size() >= SPWP_NUM_REGIONS_IN_PROCESS_AREA) {
        m_bRenderGround = true;
        m_bPreprocessEvent = true;
    }
}

bool KScenePlaceC::PutInProcess(Region& region)
{
    if (!IsWithinRegions(region.GetRegionIndex(), m_FocusRegion, SPWP_PROCESS_RANGE))
        return false;
    // A region keeps the record it already has. Otherwise it gets the first one not in use, or
    // null when all are taken.
    KRUImage* record = region.Ground().GetRecord();
    if (!record) {
        const auto unused = std::ranges::find_if_not(m_RegionGroundImages, KRegionGround::IsRecordInUse);
        record = unused != m_RegionGroundImages.end() ? &*unused : nullptr;
    }
    region.EnterProcessArea(record);
    m_pInProcessAreaRegions[ProcessSlot(region.GetRegionIndex(), m_FocusRegion)] = &region;
    return true;
}

void KScenePlaceC::SetLoading(bool bLoading)
{
    // The callers hold the list lock, so the change cannot slip in between the check and the sleep
    // in Breathe.
    m_bLoading = bLoading;
    if (!bLoading)
        m_hSwitchLoadFinishedEvent.notify_all();
}

void KScenePlaceC::Run(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        std::unique_lock list(m_RegionListAdjustCritical);
        // False after an idle second or a stop request, and picture preloading then gets its turn.
        // After a stop, one more pass may run before the loop ends.
        const bool hasWork =
            m_hLoadRegionEvent.wait_for(list, stop, kIdleWake, [&] { return m_nFirstToLoadIndex != kAllLoaded; });
        list.unlock();

        // Taken only after the list lock is released, because the work below takes the list lock
        // while it holds this one.
        const std::lock_guard load(m_LoadCritical);
        if (hasWork)
            LoadProcess();
        else
            PreloadImages();
    }
}

void KScenePlaceC::LoadProcess()
{
    std::unique_lock list(m_RegionListAdjustCritical);
    // Checked again, because the list was unlocked between the wait and this point.
    if (m_nFirstToLoadIndex == kAllLoaded)
        return;
    // Refers to the region itself, not to its slot: a partition during the read may move the
    // pointer elsewhere in the array.
    Region& region = *m_pRegions[m_nFirstToLoadIndex];
    const tagPOINT index = region.GetRegionIndex();
    region.BeginLoad();
    list.unlock();

    // The path changes only while nothing is queued and the load lock is free.
    KRegionData data = ReadRegion(m_szPlaceRootPath, index);

    if (ARegionLoaded(region, std::move(data)))
        region.Ground().PreBuildGroundSyncInLoadThread();
}

bool KScenePlaceC::ARegionLoaded(Region& region, KRegionData&& data)
{
    // Both at once, so that this thread never holds one lock while it waits for the other.
    const std::scoped_lock locks(m_RegionListAdjustCritical, m_ProcessCritical);

    // A window that moved on has queued the region again; one that kept it has left it first in the queue.
    if (m_nFirstToLoadIndex == kAllLoaded || !region.Load(std::move(data), m_nSceneId))
        return false;
    // The new region is not counted as loaded yet, so this loop meets only the others. Covers go
    // both ways, because either side may reach over the border.
    for (Region* neighbour : LoadedRegions()) {
        region.SetNestRegion(*neighbour);
        neighbour->SetNestRegion(region);
    }
    // Adds the region to the loaded prefix, which works because it is the first one queued.
    const int loaded = ++m_nFirstToLoadIndex;
    if (loaded == SPWP_MAX_NUM_REGIONS)
        m_nFirstToLoadIndex = kAllLoaded;

    if (PutInProcess(region) && loaded >= kCentreRegions)
        m_bPreprocessEvent = true;
    // A highlight asked for before the region was loaded is applied now, as its records have only
    // just arrived.
    if (m_nHLSpecialObjectBioIndex != kNoHighlight && region.GetRegionIndex() == m_HLSpecialObjectRegion)
        region.SetHightLightSpecialObject(m_nHLSpecialObjectBioIndex);
    if (loaded > SPWP_NUM_REGIONS_IN_PROCESS_AREA) {
        SetLoading(false);
        m_bRenderGround = true;
    }
    return true;
}

void KScenePlaceC::PreloadImages()
{
    constexpr size_t kMaxPreloads = 1024;

    std::vector<KBuildinObj> objects;
    {
        // The records are copied under the locks, so that the sprite requests below run without
        // holding up the engine thread.
        const std::scoped_lock locks(m_RegionListAdjustCritical, m_ProcessCritical);
        for (const Region* region : LoadedRegions()) {
            if (std::ranges::find(m_PreLoadPosItem, region->GetRegionIndex()) == m_PreLoadPosItem.end())
                continue;
            const auto records = region->GetBIOSBuildinObjs();
            // The limit is for all regions together: with 700 and 500 records, the second region
            // gives only 324.
            std::copy_n(records.begin(), std::min(records.size(), kMaxPreloads - objects.size()),
                        std::back_inserter(objects));
        }
        // Cleared even if some of these regions were not loaded yet, so one step leads to one
        // preload at most.
        m_PreLoadPosItem.clear();
    }
    if (!objects.empty())
        RequestObjectImages(objects);
}

void KScenePlaceC::SetHightLightSpecialObject(int nRegionX, int nRegionY, int nBioIndex)
{
    const std::lock_guard list(m_RegionListAdjustCritical);
    const std::lock_guard process(m_ProcessCritical);
    // Remembered as well as applied, so that ARegionLoaded can mark the object if its region comes
    // in later.
    m_HLSpecialObjectRegion = {nRegionX, nRegionY};
    m_nHLSpecialObjectBioIndex = nBioIndex;
    for (Region* region : LoadedRegions()) {
        if (region->GetRegionIndex() == m_HLSpecialObjectRegion)
            region->SetHightLightSpecialObject(nBioIndex);
    }
}

int KScenePlaceC::GetObstacleInfoMin(int nX, int nY, int nOffX, int nOffY) const
{
    // Must come before ProcessSlot, which would give a wrong or out-of-range slot for a point
    // outside the area.
    if (!IsInProcessArea(nX, nY))
        return Obstacle_Normal;
    const std::lock_guard process(m_ProcessCritical);
    const Region* region = m_pInProcessAreaRegions[ProcessSlot(RegionIndexOf({nX, nY}), m_FocusRegion)];
    return region ? region->GetObstacleInfoMin(nX, nY, nOffX, nOffY) : Obstacle_Normal;
}

void KScenePlaceC::SetObstacle(int nX, int nY, uint32_t nValue)
{
    if (m_nSceneId < 1)
        return;
    const std::lock_guard process(m_ProcessCritical);
    // Covers the whole loaded window, not only the process area. A value lasts until its region is
    // queued again, since Load replaces the grid with the one from the file.
    for (Region* region : LoadedRegions()) {
        if (region->SetObstacle(nX, nY, nValue, m_nSceneId))
            return;
    }
}
