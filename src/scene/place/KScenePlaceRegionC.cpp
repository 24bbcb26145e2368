/*
 * Keeps one region's data from load to reuse and answers for its obstacles. Load accepts file data
 * only in the LOADING state, so a ToLoad during the read makes the late result bounce. Entering
 * the process area turns the object records into leaves for the tree, and leaving it drops the
 * leaves but keeps the records. The records must lie in the order points, lines, trees, above-head
 * objects, because the groups are cut out by their counts alone.
 */
#include "scene/place/KScenePlaceRegionC.h"

#include "base/text/FixedField.h"
#include "base/text/KStrBase.h"
#include "graphics/sprite/SprManager.h"

#include <set>

namespace {

bool Reaches(const KSPRCoverGroundObj& cover, tagPOINT leftTop)
{
    // Heights count double because a picture row covers two map units. Edges that merely touch do
    // not count: a cover at x 500 reaches a region that begins at 512 if it is 20 wide, but not if
    // it is 12 wide.
    return cover.nPositionX < leftTop.x + RWPP_AREGION_WIDTH && leftTop.x < cover.nPositionX + cover.nWidth &&
           cover.nPositionY < leftTop.y + RWPP_AREGION_HEIGHT && leftTop.y < cover.nPositionY + 2 * cover.nHeight;
}

/// (x, y) lies inside a square of that `size`.
bool IsInFreeHalf(int shape, int64_t x, int64_t y, int64_t size)
{
    switch (shape) {
    // The comparisons are strict, so the diagonal itself is blocked. With size 100, the point (70,
    // 40) is free for Obstacle_LT and blocked for Obstacle_RB.
    case Obstacle_LT: return x + y > size;
    case Obstacle_RT: return x < y;
    case Obstacle_LB: return y < x;
    case Obstacle_RB: return x + y < size;
    default: return false;
    }
}

} // namespace

void RequestObjectImages(std::span<const KBuildinObj> objects)
{
    SprManager* sprites = SprManager::GetIfExists();
    if (!sprites)
        return;
    std::set<std::string> requested;
    for (const KBuildinObj& object : objects) {
        // Names are compared in lower case, so spellings that differ only in case lead to one
        // request.
        const auto [name, isNew] = requested.insert(g_ToLower(FieldText(object.szImage)));
        if (isNew && !name->empty())
            sprites->RequestLargeSprOnly(*name);
    }
}

void KScenePlaceRegionC::ToLoad(tagPOINT index)
{
    Clear();
    m_RegionIndex = index;
    m_Status = REGION_S_TO_LOAD;
}

bool KScenePlaceRegionC::Load(KRegionData data, int nMapId)
{
    if (m_Status != REGION_S_LOADING)
        return false;
    m_nMapId = nMapId;
    m_ObstacleInfo = data.obstacles;
    m_BiosData = std::move(data.buildin);
    m_Ground.SetLayer(std::move(data.ground), RegionLeftTop(m_RegionIndex));
    m_Status = REGION_S_STANDBY;
    return true;
}

void KScenePlaceRegionC::Clear()
{
    m_Status = REGION_S_IDLE;
    m_nMapId = 0;
    m_Flag = 0;
    m_Ground.ForceCleanupGround();
    m_Leafs.clear();
    m_BiosData = {};
}

void KScenePlaceRegionC::SetNestRegion(const KScenePlaceRegionC& nest)
{
    if (&nest == this || !nest.IsLoaded() || !IsWithinRegions(nest.m_RegionIndex, m_RegionIndex, 1))
        return;
    // Numbers the 3 by 3 neighbourhood column by column from 0 to 8, with 4 for the region itself.
    // The neighbour to the right gives 1 + 3 * 2 = 7.
    const int direction =
        (nest.m_RegionIndex.y - m_RegionIndex.y + 1) + 3 * (nest.m_RegionIndex.x - m_RegionIndex.x + 1);
    if (m_Flag & 1u << direction)
        return;
    m_Flag |= 1u << direction;

    std::vector<KSPRCoverGroundObj> lent;
    for (const KSPRCoverGroundObj& cover : nest.m_Ground.GetCovers()) {
        // Only the neighbour's own covers are copied. Passing on borrowed ones would bring the
        // same cover in from several directions.
        if (cover.bReserved == KSPRCoverGroundObj::kOwn && Reaches(cover, RegionLeftTop(m_RegionIndex)))
            lent.emplace_back(cover).bReserved = static_cast<uint8_t>(direction);
    }
    if (!lent.empty())
        m_Ground.AddGrundCoverObjs(lent);
}

void KScenePlaceRegionC::EnterProcessArea(KRUImage* pImage)
{
    m_Ground.SetRecord(pImage);
    // ChangeProcessArea also calls this for regions that stay in the area, and their leaves must
    // not be made twice.
    if (m_Leafs.empty())
        MakeLeafs();
}

void KScenePlaceRegionC::MakeLeafs()
{
    // The above-head records at the end get no leaves; they are painted straight from
    // GetAboveHeadLayer.
    const auto records = std::span(m_BiosData.bios).first(m_BiosData.bios.size() - m_BiosData.Numbers.nNumBiosAbove);
    m_Leafs.reserve(records.size());
    for (KBuildinObj& record : records)
        m_Leafs.emplace_back(record);
    for (KIpotBuildinObj& point : GetBuildinObjs().points)
        point.oPosition.y += kSortPointShiftY;
    RequestObjectImages(records);
}

void KScenePlaceRegionC::LeaveProcessArea()
{
    m_Ground.LeaveProcessArea();
    m_Leafs.clear();
}

KScenePlaceRegionC::Leafs KScenePlaceRegionC::GetBuildinObjs()
{
    if (m_Leafs.empty())
        return {};
    const KBuildinObjFileHead& count = m_BiosData.Numbers;
    const std::span all(m_Leafs);
    // With 3 points, 2 lines and 4 trees the groups are the leaves 0 to 2, 3 to 4 and 5 to 8. The
    // counts must fit the number of leaves, since the spans do not check them.
    return {all.first(count.nNumBiosPoint), all.subspan(count.nNumBiosPoint, count.nNumBiosLine),
            all.subspan(size_t{count.nNumBiosPoint} + count.nNumBiosLine, count.nNumBiosTree)};
}

std::span<const KBuildinObj> KScenePlaceRegionC::GetAboveHeadLayer() const
{
    return GetBIOSBuildinObjs().last(m_BiosData.Numbers.nNumBiosAbove);
}

void KScenePlaceRegionC::SetHightLightSpecialObject(size_t uBioIndex)
{
    // A negative index turns into a huge size_t here and is ignored like one past the end.
    if (uBioIndex < m_BiosData.bios.size())
        m_BiosData.bios[uBioIndex].Props |= SPBIO_F_HIGHT_LIGHT;
}

int KScenePlaceRegionC::GetObstacleInfoMin(int nX, int nY, int nOffX, int nOffY) const
{
    constexpr int64_t kFine = 1024;

    const tagPOINT leftTop = RegionLeftTop(m_RegionIndex);
    const int64_t x = int64_t{nX} - leftTop.x;
    const int64_t y = int64_t{nY} - leftTop.y;
    // Division truncates, so a point just left of or above the map falls into the first cells.
    if (x <= -kRegionCellSize || x >= RWPP_AREGION_WIDTH || y <= -kRegionCellSize || y >= RWPP_AREGION_HEIGHT)
        return Obstacle_Normal;

    const uint32_t cell = m_ObstacleInfo[x / kRegionCellSize][y / kRegionCellSize];
    // The place within the cell is scaled to 1/1024 units so that the offsets can be added
    // directly. A shape without a diagonal has no free half, so its kind is returned as it stands.
    const bool isFree = IsInFreeHalf(ObstacleShapeOf(cell), x % kRegionCellSize * kFine + nOffX,
                                     y % kRegionCellSize * kFine + nOffY, kRegionCellSize * kFine);
    return isFree ? Obstacle_NULL : ObstacleKindOf(cell);
}

bool KScenePlaceRegionC::SetObstacle(int nX, int nY, uint32_t nValue, int nMapId)
{
    // The map's first column of regions never takes a value.
    const tagPOINT leftTop = RegionLeftTop(m_RegionIndex);
    if (!IsLoaded() || leftTop.x == 0 || nMapId != m_nMapId || nX < leftTop.x || nX >= leftTop.x + RWPP_AREGION_WIDTH ||
        nY < leftTop.y || nY >= leftTop.y + RWPP_AREGION_HEIGHT)
        return false;
    m_ObstacleInfo[(nX - leftTop.x) / kRegionCellSize][(nY - leftTop.y) / kRegionCellSize] = nValue;
    return true;
}
