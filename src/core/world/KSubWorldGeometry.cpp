/*
 * Converts between world pixels, window positions (slot, cell and offset) and region numbers
 * within the whole map, and builds the obstacle tests on these conversions. Both step tests go
 * through StepFrom, which carries an offset into the cell and the cell into the neighbouring
 * region. They ask the terrain first and the region's NPC counts only where the terrain is free. A
 * position outside the window has slot -1, which the TestBarrier functions report as
 * kBarrierUnloaded.
 */
#include "core/npc/Direction.h"
#include "core/world/KSubWorld.h"
#include "scene/draw/SceneView.h"
#include "scene/place/KScenePlaceC.h"

namespace {

constexpr int kCellOffsets = kCellSize << kOffsetBits;
constexpr int kFractionMask = (1 << kOffsetBits) - 1;

/// Brings `nFine` back into 0 to `nSpan` - 1, and answers the carry: -1, 0 or 1.
int Carry(int& nFine, int nSpan)
{
    // Corrects by one span only, so a step must be shorter than a cell. With a span of 32768, an
    // offset of -5 becomes 32763 and carries -1.
    const int nCarry = nFine < 0 ? -1 : nFine >= nSpan ? 1 : 0;
    nFine -= nCarry * nSpan;
    return nCarry;
}

} // namespace

MapPos KSubWorld::Mps2Map(int nMpsX, int nMpsY) const
{
    const int nRegion = FindRegion(RegionIdAt(nMpsX, nMpsY));
    if (nRegion < 0)
        return {};
    // Division truncates toward zero, so x = -10 still finds region column 0; the difference of
    // -10 then fails the range check below. 64 bits keep the subtraction from overflowing for far
    // points.
    const int64_t x = int64_t{nMpsX} - m_Region[nRegion].m_nRegionX;
    const int64_t y = int64_t{nMpsY} - m_Region[nRegion].m_nRegionY;
    // An id has 16 bits an axis, so a point far off the map can share one with a loaded region.
    if (x < 0 || x >= RWPP_AREGION_WIDTH || y < 0 || y >= RWPP_AREGION_HEIGHT)
        return {};
    // A point 100 pixels into the region lies in cell 3, 4 pixels in, which is an offset of 4096.
    return {nRegion, static_cast<int>(x / kCellSize), static_cast<int>(y / kCellSize),
            static_cast<int>(x % kCellSize) << kOffsetBits, static_cast<int>(y % kCellSize) << kOffsetBits};
}

tagPOINT KSubWorld::Map2Mps(int nRegion, int nMapX, int nMapY, int nOffX, int nOffY) const
{
    if (!IsRegionSlot(nRegion))
        return {};
    return {m_Region[nRegion].m_nRegionX + nMapX * kCellSize + (nOffX >> kOffsetBits),
            m_Region[nRegion].m_nRegionY + nMapY * kCellSize + (nOffY >> kOffsetBits)};
}

int KSubWorld::GetDistance(int nX1, int nY1, int nX2, int nY2)
{
    return g_GetDistance({nX1, nY1}, {nX2, nY2});
}

void KSubWorld::GetMps(int& nX, int& nY, int nSpeed, int nDir, int nMaxDir)
{
    // The shift rounds down, so opposite directions are not exact mirrors: a product of 512 moves
    // the point by 0, one of -512 by -1.
    nX = static_cast<int>(nX + (int64_t{nSpeed} * g_InternalDirSinCos(g_nCos, nDir, nMaxDir) >> kOffsetBits));
    nY = static_cast<int>(nY + (int64_t{nSpeed} * g_InternalDirSinCos(g_nSin, nDir, nMaxDir) >> kOffsetBits));
}

void KSubWorld::GetRegionInfo(int nX, int nY, int& nRegion, int& nMapX, int& nMapY) const
{
    const int64_t nColumn = int64_t{nX / RWPP_AREGION_WIDTH} - m_nRegionBeginX;
    const int64_t nRow = int64_t{nY / RWPP_AREGION_HEIGHT} - m_nRegionBeginY;
    nRegion = -1;
    if (nColumn < 0 || nColumn >= m_nWorldRegionWidth || nRow < 0 || nRow >= m_nWorldRegionHeight)
        return;
    // Numbered row by row: on a map 10 regions wide, column 2 of row 1 is region 12.
    nRegion = static_cast<int>(nColumn + nRow * m_nWorldRegionWidth);
    nMapX = nX % RWPP_AREGION_WIDTH / kCellSize;
    nMapY = nY % RWPP_AREGION_HEIGHT / kCellSize;
}

MapPos KSubWorld::StepFrom(MapPos at, int nChangeX, int nChangeY) const
{
    // The slot is checked each time, because the crossing in x may already have led out of the
    // window. A diagonal step therefore needs the region beside it to be loaded as well.
    const auto cross = [&](int nCarry, REGION_DIRECTION lower, REGION_DIRECTION upper) {
        if (!IsRegionSlot(at.nRegion))
            at.nRegion = -1;
        else if (nCarry != 0)
            at.nRegion = m_Region[at.nRegion].m_nConnectRegion[nCarry < 0 ? lower : upper];
    };
    at.nOffX += nChangeX;
    at.nOffY += nChangeY;
    // From cell 15 at offset 32000, a change of 1000 gives 33000: the offset becomes 232, the cell
    // 16 wraps to 0, and the position moves to the right-hand region.
    at.nMapX += Carry(at.nOffX, kCellOffsets);
    at.nMapY += Carry(at.nOffY, kCellOffsets);
    cross(Carry(at.nMapX, kRegionColumns), DIR_LEFT, DIR_RIGHT);
    cross(Carry(at.nMapY, kRegionRows), DIR_UP, DIR_DOWN);
    return at;
}

int KSubWorld::TestBarrier(int nMpsX, int nMpsY) const
{
    const MapPos at = Mps2Map(nMpsX, nMpsY);
    // For a point outside the window the slot is -1, and StepFrom passes that on.
    return TestBarrier(at.nRegion, at.nMapX, at.nMapY, at.nOffX, at.nOffY, 0, 0);
}

int KSubWorld::TestBarrier(int nRegion, int nMapX, int nMapY, int nDx, int nDy, int nChangeX, int nChangeY) const
{
    const MapPos to = StepFrom({nRegion, nMapX, nMapY, nDx, nDy}, nChangeX, nChangeY);
    if (to.nRegion < 0)
        return kBarrierUnloaded;
    const tagPOINT point = Map2Mps(to.nRegion, to.nMapX, to.nMapY, to.nOffX, to.nOffY);
    if (const int nTerrain = GetBarrier(point.x, point.y))
        return nTerrain;
    return m_Region[to.nRegion].GetBarrier(to.nMapX, to.nMapY);
}

int KSubWorld::TestBarrierMin(int nRegion, int nMapX, int nMapY, int nDx, int nDy, int nChangeX, int nChangeY) const
{
    const MapPos to = StepFrom({nRegion, nMapX, nMapY, nDx, nDy}, nChangeX, nChangeY);
    if (to.nRegion < 0)
        return kBarrierUnloaded;
    const auto [x, y] = Map2Mps(to.nRegion, to.nMapX, to.nMapY, to.nOffX, to.nOffY);
    // Map2Mps drops the part below a pixel, so it is handed over separately.
    if (const int nTerrain = g_ScenePlace.GetObstacleInfoMin(x, y, to.nOffX & kFractionMask, to.nOffY & kFractionMask))
        return nTerrain;
    // An NPC is counted in the cell it stands in, so without this test it would block its own
    // small steps.
    const bool bLeftCell = to.nRegion != nRegion || to.nMapX != nMapX || to.nMapY != nMapY;
    return m_Region[to.nRegion].GetBarrierMin(to.nMapX, to.nMapY, bLeftCell);
}

bool KSubWorld::HaveBarrier(int nMpsX, int nMpsY) const
{
    // Ground outside the window counts as blocked. NPCs and the diagonal neighbours are not looked
    // at.
    const auto blocks = [this](int x, int y) { return Mps2Map(x, y).nRegion < 0 || GetBarrier(x, y) != Obstacle_NULL; };
    return blocks(nMpsX, nMpsY) || blocks(nMpsX - kCellSize, nMpsY) || blocks(nMpsX + kCellSize, nMpsY) ||
           blocks(nMpsX, nMpsY - kCellSize) || blocks(nMpsX, nMpsY + kCellSize);
}

int KSubWorld::GetBarrier(int nMpsX, int nMpsY)
{
    // Does not check the window itself; the callers here test the slot first.
    return g_ScenePlace.GetObstacleInfo(nMpsX, nMpsY);
}

void KSubWorld::LookAt(int nX, int nY, int nZ)
{
    g_SceneView.LookAt(nX, nY, nZ);
}

void KSubWorld::GetLocalPositionByMps(int& nX, int& nY, int nZ)
{
    g_SceneView.GetLocalPositionByMps(nX, nY, nZ);
}

void KSubWorld::GetMpsByLocalPosition(int& nX, int& nY, int nZ)
{
    g_SceneView.GetMpsByLocalPosition(nX, nY, nZ);
}
