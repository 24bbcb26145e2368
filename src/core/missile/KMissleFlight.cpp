/*
 * Moves a flying missile by one tick and decides whether it flies on, lands, hits or ends. OnFly
 * tests the barrier, changes the height, lets Steer pick the move for the missile's kind, carries
 * the step across cells and regions in CheckBeyondRegion, and then runs the hit test. Kinds that
 * fly by themselves return a step, while those tied to an NPC are placed by PutOnNpc and return a
 * zero step. Both ways change cells through MoveToCell, which keeps the cells' reference counts
 * right. Launcher and target slots are used without a check here, because Activate has checked
 * them earlier in the tick.
 */
#include "core/missile/KMissle.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/world/KSubWorld.h"
#include "scene/place/PlaceGeometry.h"

namespace {

/// A cell, which is as far as one step may go.
constexpr int kMaxSpeed = kCellSize;
/// Higher missiles pass over everybody.
constexpr int kMaxHitHeight = 20;
constexpr int kUnit = 1 << kOffsetBits;
constexpr int kFirstCircleAngle = 52;
/// A following missile takes aim at flight ages 8, 14, 20 and so on.
constexpr int kFirstAimAge = 8;
constexpr int kAimInterval = 6;
// Missiles of these skills skip the barrier test, but still end where no region follows.
constexpr int kSkillsThroughWalls[] = {1486, 1487};

/// One axis of a position inside a region.
struct Axis {
    int nCell;
    int nOffset;

    // Carries by one cell at most, so the step must not exceed the cell size. With a cell size of
    // 100, offset 90 and step 30 give the next cell and offset 20; offset 5 and step -10 give the
    // cell before and offset 95.
    void Move(int nStep, int nCellSize)
    {
        nOffset += nStep;
        const int nCarry = nOffset < 0 ? -1 : nOffset > nCellSize;
        nCell += nCarry;
        nOffset -= nCarry * nCellSize;
    }

    /// Answers the region that the cell lies in, or -1.
    int CarryIntoRegion(int nRegion, int nCells, REGION_DIRECTION eBefore, REGION_DIRECTION eAfter)
    {
        // A -1 from the other axis passes through, so the two axes can be chained and tested once
        // at the end.
        if (nRegion < 0 || (nCell >= 0 && nCell < nCells))
            return nRegion;
        const bool bBefore = nCell < 0;
        // With 16 cells, cell -1 becomes cell 15 of the region before, and cell 16 becomes cell 0
        // of the region after.
        nCell += bBefore ? nCells : -nCells;
        return SubWorld.m_Region[nRegion].m_nConnectRegion[bBefore ? eBefore : eAfter];
    }
};

} // namespace

// Sets the flight vector alone; m_nDir and m_nDirIndex are left to the caller.
void KMissle::AimAlong(int nDir)
{
    m_nXFactor = g_InternalDirSinCos(g_nCos, nDir, MAX_NPC_DIR);
    m_nYFactor = g_InternalDirSinCos(g_nSin, nDir, MAX_NPC_DIR);
}

void KMissle::OnFly()
{
    // This tests the place where the last tick left the missile, before it moves again.
    if (IsStoppedByBarrier()) {
        VanishWithEffect();
        return;
    }
    RiseOrFall();
    const tagPOINT step = Steer();
    // A missile that cannot move on ends without a vanishing effect, unlike one that is stopped or
    // lands.
    if (!CheckBeyondRegion(step.x, step.y)) {
        DoVanish();
    } else if (m_nCurrentMapZ < 1) {
        // The landing test shows its effects on those hit, but DoCollision is not called, so no
        // collide event is cast.
        if (m_bAutoExplode)
            ProcessCollision();
        VanishWithEffect();
    } else if (m_nCurrentMapZ <= kMaxHitHeight && ProcessCollision() > 0) {
        DoCollision();
    }
}

bool KMissle::IsStoppedByBarrier() const
{
    if (std::ranges::count(kSkillsThroughWalls, m_nSkillId) != 0)
        return false;
    const int nKind = SubWorld.TestBarrier(m_nRegionId, m_nCurrentMapX, m_nCurrentMapY, m_nXOffset, m_nYOffset, 0, 0);
    return nKind == Obstacle_Normal || nKind == Obstacle_Jump;
}

void KMissle::RiseOrFall()
{
    // Without vertical acceleration the height stays fixed, even if a height speed is set.
    if (m_nZAcceleration == 0)
        return;
    // The old speed moves it before the speed drops. Height 20480, speed 2048 and acceleration 512
    // give height 22528, which is 22 pixels, and speed 1536 for the next tick.
    m_nHeight = std::max(BoundMissleValue(int64_t{m_nHeight} + m_nHeightSpeed), 0);
    m_nHeightSpeed = BoundMissleValue(int64_t{m_nHeightSpeed} - m_nZAcceleration);
    m_nCurrentMapZ = m_nHeight / kUnit;
}

tagPOINT KMissle::Steer()
{
    switch (m_eMoveKind) {
    case MISSLE_MMK_Line:
    case MISSLE_MMK_Parabola:
    case MISSLE_MMK_SingleLine: return StepAhead();
    case MISSLE_MMK_Follow: SteerToTarget(); return StepAhead();
    case MISSLE_MMK_RollBack: RollBackWhenDue(); return StepAhead();
    case MISSLE_MMK_FollowTarget: {
        // With its target lost it sits on the launcher instead.
        const KNpc& npc = Npc[IsNpcSlot(m_nFollowNpcIdx) ? m_nFollowNpcIdx : m_nLauncher];
        PutOnNpc(npc);
        m_nDir = npc.m_Dir;
        return {};
    }
    case MISSLE_MMK_Circle: CircleLauncher(); return {};
    case MISSLE_MMK_Helix: return StepOfHelix();
    // The other kinds stay where they are, but OnFly still runs their hit tests.
    default: return {};
    }
}

tagPOINT KMissle::StepAhead()
{
    // CheckBeyondRegion refuses a step longer than a cell, so a faster missile would end at once
    // without this cap.
    m_nSpeed = std::min(m_nSpeed, kMaxSpeed);
    // Pixels times a factor in 1/1024 give the unit of the offsets directly: speed 10 along a
    // factor of 1024 is 10240, or 10 pixels.
    return {BoundMissleValue(int64_t{m_nSpeed} * m_nXFactor), BoundMissleValue(int64_t{m_nSpeed} * m_nYFactor)};
}

void KMissle::SteerToTarget()
{
    const int nAge = GetFlightAge();
    if (!IsNpcSlot(m_nFollowNpcIdx) || nAge < kFirstAimAge || (nAge - kFirstAimAge) % kAimInterval != 0)
        return;
    const int nDir = g_GetDirIndex(GetMpsPos(), Npc[m_nFollowNpcIdx].GetMpsPos());
    // Without a usable direction it keeps its course.
    if (nDir < 0)
        return;
    m_nDir = m_nDirIndex = nDir;
    AimAlong(nDir);
}

void KMissle::RollBackWhenDue()
{
    // StartFlight sets the turn time; the flag keeps the missile from turning back again on each
    // later tick.
    if (m_bTurned || m_nCurrentLife < m_nTurnTime)
        return;
    m_bTurned = true;
    // Half of the 64 directions, so 10 becomes 42. m_nDirIndex is not changed, so effects keep the
    // first direction.
    m_nDir = g_WrapDir(m_nDir + MAX_NPC_DIR / 2);
    m_nXFactor = -m_nXFactor;
    m_nYFactor = -m_nYFactor;
}

void KMissle::CircleLauncher()
{
    if (m_nCurrentLife <= m_nStartLifeTime)
        m_nAngle = kFirstCircleAngle;
    m_nSpeed = std::min(m_nSpeed, kMaxSpeed);
    // It starts from the launcher's position again each tick, so the offsets added below do not
    // pile up.
    PutOnNpc(Npc[m_nLauncher]);
    // It stays in its launcher's cell, with an offset that reaches beyond it.
    const tagPOINT offset = TurnAngle(int64_t{m_nSpeed} * 8 + 400);
    m_nXOffset += offset.x;
    m_nYOffset += offset.y;
}

tagPOINT KMissle::StepOfHelix()
{
    // Otherwise the chords add up from where the missile was, and the radius grows by a pixel with
    // each tick of age.
    if (m_nParam2 == 0)
        PutOnNpc(Npc[m_nLauncher]);
    return TurnAngle(int64_t{m_nSpeed} + m_nCurrentLife + 50);
}

/// Answers the chord of a circle from the angle before the present one, and turns the angle on by a step.
tagPOINT KMissle::TurnAngle(int64_t nRadius)
{
    // Both indexes are taken before the angle moves on, and are wrapped so that angle 0 pairs with
    // 63.
    const auto nAngle = static_cast<size_t>(g_WrapDir(m_nAngle));
    const auto nBefore = static_cast<size_t>(g_WrapDir(m_nAngle - 1));
    m_nDir = g_WrapDir(m_nAngle + MAX_NPC_DIR / 4);
    m_nAngle = g_WrapDir(m_nAngle + (m_nParam1 != 0 ? 1 : -1));
    return {BoundMissleValue(nRadius * (g_nCos[nAngle] - g_nCos[nBefore])),
            BoundMissleValue(nRadius * (g_nSin[nAngle] - g_nSin[nBefore]))};
}

void KMissle::PutOnNpc(const KNpc& npc)
{
    MoveToCell(npc.m_RegionIndex, npc.m_MapX, npc.m_MapY);
    m_nXOffset = npc.m_OffX;
    m_nYOffset = npc.m_OffY;
}

void KMissle::MoveToCell(int nRegion, int nMapX, int nMapY)
{
    if (nRegion == m_nRegionId && nMapX == m_nCurrentMapX && nMapY == m_nCurrentMapY)
        return;
    // The old cell is released while the members still name it; a missed call on either side would
    // leave a wrong count in the cell.
    SubWorld.m_Region[m_nRegionId].DecRef(m_nCurrentMapX, m_nCurrentMapY, obj_missle);
    SubWorld.m_Region[nRegion].AddRef(nMapX, nMapY, obj_missle);
    // The old region is walking its list, so the missile changes lists only before the next tick.
    if (nRegion != m_nRegionId)
        SubWorld.m_WorldMessage.Send(GWM_MISSLE_CHANGE_REGION, m_nRegionId, nRegion, m_nMissleId);
    m_nRegionId = nRegion;
    m_nCurrentMapX = nMapX;
    m_nCurrentMapY = nMapY;
}

bool KMissle::CheckBeyondRegion(int nDOffsetX, int nDOffsetY)
{
    if (m_nRegionId < 0)
        return false;
    // A zero step leaves the offsets alone, which a circling missile needs, as its offsets may lie
    // outside the cell.
    if (nDOffsetX == 0 && nDOffsetY == 0)
        return true;
    const int nCellWidth = SubWorld.m_nCellWidth * kUnit;
    const int nCellHeight = SubWorld.m_nCellHeight * kUnit;
    if (std::abs(int64_t{nDOffsetX}) > nCellWidth || std::abs(int64_t{nDOffsetY}) > nCellHeight)
        return false;

    // The move is worked out on copies, so a refusal leaves the position untouched.
    Axis x{m_nCurrentMapX, m_nXOffset};
    Axis y{m_nCurrentMapY, m_nYOffset};
    x.Move(nDOffsetX, nCellWidth);
    y.Move(nDOffsetY, nCellHeight);
    int nRegion = x.CarryIntoRegion(m_nRegionId, SubWorld.m_nRegionWidth, DIR_LEFT, DIR_RIGHT);
    nRegion = y.CarryIntoRegion(nRegion, SubWorld.m_nRegionHeight, DIR_UP, DIR_DOWN);
    if (nRegion < 0)
        return false;

    MoveToCell(nRegion, x.nCell, y.nCell);
    m_nXOffset = x.nOffset;
    m_nYOffset = y.nOffset;
    return true;
}
