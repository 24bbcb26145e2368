// Walking, running, jumping and being moved, with the regions' lists and cell counts kept right.
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/Wrapping.h"
#include "core/world/KSubWorld.h"

namespace {

// A player with less than this walks when told to run.
constexpr int kStaminaToRun = 18;
constexpr int kJumpProbeStep = 32;
constexpr int kGravity = 10;
constexpr int kJumpHeightDivisor = 8;
// Shorter pushes are ignored.
constexpr int kShortestKnockBack = 51;

/// A stride takes fewer ticks the faster it goes, and at most twice its plain length.
int StrideLength(int frames, int baseSpeed, int speed)
{
    // With 12 frames, twice the base speed gives 6 ticks, and half of it or less gives 24. For a
    // base speed that is not negative, this test also keeps a speed of 0 from being used as a
    // divisor.
    return speed > baseSpeed / 2 ? ScaleBy(frames, baseSpeed, speed) : ScaleBy(frames, 2, 1);
}

/// An offset may equal the cell's size without carrying.
void CarryCell(int& cell, int& offset, int cellPixels)
{
    // Offsets are fixed-point, with kOffsetBits bits below the pixel. Only one cell is carried, so
    // a step has to be shorter than a cell.
    const int size = cellPixels << kOffsetBits;
    if (offset < 0) {
        --cell;
        offset += size;
    } else if (offset > size) {
        ++cell;
        offset -= size;
    }
}

// Moves an index that ran over the edge into the neighbouring region. With 16 cells, -1 becomes 15
// on the lower side and 16 becomes 0 on the upper. A region that is already negative is left
// alone, so once the first axis leads nowhere the second changes nothing.
void CarryRegion(int& region, int& cell, int cells, int lowerSide, int upperSide)
{
    if (region < 0 || (cell >= 0 && cell < cells))
        return;
    region = SubWorld.m_Region[region].m_nConnectRegion[cell < 0 ? lowerSide : upperSide];
    cell += cell < 0 ? cells : -cells;
}

} // namespace

void KNpc::SetDestination(tagPOINT point)
{
    m_DesX = point.x;
    m_DesY = point.y;
}

// Counts the NPC on its cell, to be matched by one LeaveCell while the region and cell are still
// the same. Client-only NPCs are never counted.
void KNpc::OccupyCell()
{
    if (IsInWorld() && !m_bClientOnly)
        GetRegion().AddRef(m_MapX, m_MapY, obj_npc);
}

void KNpc::LeaveCell()
{
    if (IsInWorld() && !m_bClientOnly)
        GetRegion().DecRef(m_MapX, m_MapY, obj_npc);
}

// The index is cleared last, because the calls before it work on the region being left. An NPC
// that is not linked into a region's list has neither its list nor its cell count touched.
void KNpc::LeaveWorld()
{
    if (IsInWorld() && m_Node.IsLinked()) {
        GetRegion().RemoveNpc(m_Index, false);
        LeaveCell();
    }
    m_RegionIndex = -1;
}

// The only place here that puts an NPC on a new cell. The region must be valid, which each caller
// checks. The old cell is given up before the fields change and the new one taken after, so the
// counts stay matched.
void KNpc::MoveToCell(const MapPos& to, bool bRunShadow)
{
    const int from = m_RegionIndex;
    // Taken before the index changes; -1 tells the sub-world that the NPC comes from outside.
    const int fromId = IsInWorld() ? GetRegion().m_RegionID : -1;
    LeaveCell();
    m_RegionIndex = to.nRegion;
    m_MapX = to.nMapX;
    m_MapY = to.nMapY;
    m_OffX = to.nOffX;
    m_OffY = to.nOffY;
    OccupyCell();
    if (m_RegionIndex != from) {
        m_dwRegionID = GetRegion().m_RegionID;
        SubWorld.NpcChangeRegion(fromId, m_dwRegionID, m_Index, bRunShadow);
    }
}

// Moves by one step without looking for barriers. The columns are settled before the rows, so a
// step over a corner goes by way of the side neighbour. When no region lies there, the NPC stays
// where it was.
void KNpc::Step(int nDir, int nSpeed, bool bRunShadow)
{
    MapPos to{m_RegionIndex, m_MapX, m_MapY, m_OffX + nSpeed * g_nCos[nDir], m_OffY + nSpeed * g_nSin[nDir]};
    CarryCell(to.nMapX, to.nOffX, SubWorld.m_nCellWidth);
    CarryCell(to.nMapY, to.nOffY, SubWorld.m_nCellHeight);
    CarryRegion(to.nRegion, to.nMapX, SubWorld.m_nRegionWidth, DIR_LEFT, DIR_RIGHT);
    CarryRegion(to.nRegion, to.nMapY, SubWorld.m_nRegionHeight, DIR_UP, DIR_DOWN);
    if (to.nRegion >= 0)
        MoveToCell(to, bRunShadow);
}

// ---- Walking and running

void KNpc::Goto(int nMpsX, int nMpsY)
{
    SetDestination({nMpsX, nMpsY});
    DoWalk();
}

void KNpc::DoWalk()
{
    if (!IsInWorld())
        return;
    // Worked out again even in mid-stride, so a change of speed takes effect at once, while the
    // frame counter goes on.
    m_Frames.nTotalFrame = StrideLength(m_WalkFrame, m_WalkSpeed, m_CurrentWalkSpeed);
    AddWrapping(m_Frames.nTotalFrame, 1);
    if (m_Doing == do_walk)
        return;
    m_ClientDoing = m_FightMode ? cdo_fightwalk : cdo_walk;
    StartStride(do_walk);
}

void KNpc::DoRun()
{
    if (IsPlayer() && m_CurrentStamina < kStaminaToRun)
        return DoWalk();
    m_Frames.nTotalFrame = StrideLength(m_RunFrame, m_RunSpeed, m_CurrentRunSpeed);
    // Chosen before the test below, so a runner who enters or leaves fight mode changes animation
    // without a new stride.
    ChooseRunAnimation();
    if (m_Doing != do_run)
        StartStride(do_run);
}

void KNpc::ChooseRunAnimation()
{
    m_ClientDoing = m_FightMode ? cdo_fightrun : cdo_run;
}

void KNpc::StartStride(NPCCMD action)
{
    m_Doing = action;
    m_Frames.nCurrentFrame = 0;
    // Puts an NPC that was still in the air back on the ground.
    m_Height = 0;
    EndAfterimage();
}

int KNpc::GetWalkSpeed() const
{
    // Slowing effects can take away at most half the base speed: with a base of 10 and a current
    // speed of 2, the result is 5.
    return std::max(m_CurrentWalkSpeed, m_WalkSpeed / 2);
}

void KNpc::OnWalk()
{
    // The result is ignored, since the stride repeats until ServeMove finds the goal reached or
    // the way blocked.
    WaitForFrame();
    ServeMove(m_nForceSpeed != 0 ? m_nForceSpeed : GetWalkSpeed());
}

void KNpc::OnRun()
{
    WaitForFrame();
    ServeMove(m_nForceSpeed != 0 ? m_nForceSpeed : std::max(m_CurrentRunSpeed, m_RunSpeed / 2));
}

// Makes one step toward the destination, with the path finder asked afresh every time. A knockback
// in progress or a speed of 0 or less leaves both the position and the action as they are.
void KNpc::ServeMove(int nMoveSpeed)
{
    if (IsKnockedBack() || nMoveSpeed <= 0)
        return;
    if (!IsInWorld())
        return DoStand();
    // A step never skips a cell.
    const int speed = std::min(nMoveSpeed, SubWorld.m_nCellWidth - 1);
    const auto [outcome, dir] = m_PathFinder.GetDir(GetMpsPos(), {m_DesX, m_DesY}, speed);
    switch (outcome) {
    case KNpcFindPath::Outcome::Step: m_Dir = dir; return Step(dir, speed, m_bRunShadow);
    case KNpcFindPath::Outcome::Stop: return DoStand();
    case KNpcFindPath::Outcome::OutOfWorld: return LeaveWorld();
    }
}

// ---- Jumping

void KNpc::JumpTo(int nMpsX, int nMpsY)
{
    if (NewJump(nMpsX, nMpsY))
        return DoJump();
    SetDestination({nMpsX, nMpsY});
    DoRun();
}

// Only plans a jump: it sets the direction, the number of steps and, if shortened, the
// destination, and DoJump carries it out. Ten frames at speed 20 limit a jump of 300 to 200. False
// may come after the destination was already pulled in.
bool KNpc::NewJump(int nMpsX, int nMpsY)
{
    const tagPOINT from = GetMpsPos();
    const tagPOINT to{nMpsX, nMpsY};
    if (m_CurrentJumpSpeed <= 0 || from == to)
        return false;
    const int dir = g_GetDirIndex(from, to);
    int length = g_GetDistance(from, to);
    if (const int longest = m_CurrentJumpFrame * m_CurrentJumpSpeed; longest < length) {
        length = longest;
        SetDestination(g_StepPoint(from, dir, length));
    }
    if (length < kJumpProbeStep)
        return false;

    for (int probed = kJumpProbeStep; probed <= length; probed += kJumpProbeStep) {
        const tagPOINT probe = g_StepPoint(from, dir, probed);
        if (!SubWorld.HaveBarrier(probe.x, probe.y))
            continue;
        // Lands one probe before the barrier: found at 96, it leaves a length of 64. A barrier at
        // the first probe leaves no jump at all.
        length = probed - kJumpProbeStep;
        if (length == 0)
            return false;
        SetDestination(g_StepPoint(from, dir, length));
        break;
    }
    m_JumpDir = dir;
    // Rounded down, so 64 at speed 20 makes 3 steps.
    m_JumpStep = length / m_CurrentJumpSpeed;
    return true;
}

void KNpc::DoJump()
{
    if (!IsInWorld() || m_Doing == do_jump)
        return;
    m_ProcessAI = false;
    m_Doing = do_jump;
    m_ClientDoing = cdo_jump;
    m_Frames = {m_JumpStep, 0};
    m_Dir = m_JumpDir;
    // Chosen so that the arc ends on the ground. Nine steps give 40, and 40t - 5t² is back at 0
    // for t = 8; its top of 80 at t = 4 is a height of 10 after the divisor.
    m_JumpFirstSpeed = (m_JumpStep - 1) * kGravity / 2;
}

// True while still in the air. The move is made before the frame is counted, so the first one uses
// frame 0.
bool KNpc::OnJump()
{
    ServeJump(m_CurrentJumpSpeed);
    if (!WaitForFrame())
        return true;
    m_Height = 0;
    FinishAction();
    return false;
}

// A client-only NPC holds no cell while it jumps either, so no count can be left behind by it.
void KNpc::ServeJump(int nSpeed)
{
    if (IsKnockedBack() || !IsInWorld() || nSpeed <= 0)
        return;
    const int time = m_Frames.nCurrentFrame;
    m_Height = std::max(time * m_JumpFirstSpeed - kGravity * time * time / 2, 0) / kJumpHeightDivisor;
    Step(m_JumpDir, std::min(nSpeed, SubWorld.m_nCellWidth - 1), false);
}

// ---- Being moved

void KNpc::QueueKnockBack(tagPOINT target)
{
    tagPOINT point = GetMpsPos();
    const int distance = g_GetDistance(point, target);
    if (distance < kShortestKnockBack)
        return;
    const int dir = g_GetDirIndex(point, target);
    // Each point starts from the one before, in a direction fixed once, so the path is straight.
    // The division rounds down and may end slightly short of the target.
    for (tagPOINT& queued : m_UpdatePos)
        queued = point = g_StepPoint(point, dir, distance / KNOCK_BACK_STEPS);
    m_UPcount = 0;
    m_OldMap = SubWorld.m_SubWorldID;
}

void KNpc::ServeKnockBack()
{
    if (!IsKnockedBack())
        return;
    // The queued points belong to the map they were made on. After a change of map the rest is
    // dropped by setting the count to its end value.
    if (SubWorld.m_SubWorldID != m_OldMap) {
        // A step is otherwise taken on every second tick.
        m_UPcount = KNOCK_BACK_STEPS;
    } else if (m_LoopFrames % 2 == 0) {
        const tagPOINT point = m_UpdatePos[m_UPcount++];
        HurtAutoMove(point.x, point.y);
    }
}

// Placed into another region, it counts on its new cell too, as after every other move.
void KNpc::HurtAutoMove(int nX, int nY)
{
    // Places the NPC directly, with no check for barriers. A point without a loaded region is
    // skipped, and the next queued one is still tried.
    if (const MapPos to = SubWorld.Mps2Map(nX, nY); IsInWorld() && to.nRegion >= 0)
        MoveToCell(to, false);
}

// Puts the NPC at a point in world pixels, loading the map around it if no region is there yet.
// During a knockback the call does nothing, so it does not disturb the queued moves.
void KNpc::UpdatePlayerPos(int nMapX, int nMapY)
{
    if (IsKnockedBack() || !IsInWorld())
        return;
    if (const MapPos to = SubWorld.Mps2Map(nMapX, nMapY); to.nRegion >= 0)
        return MoveToCell(to, false);

    // Out of its region's list too, before that region may be unloaded.
    LeaveWorld();
    SubWorld.LoadMap(SubWorld.m_SubWorldID, RegionIdAt(nMapX, nMapY));
    // Looked up again now that the region may be loaded. If it still is not, the NPC remains
    // outside the world.
    if (const MapPos to = SubWorld.Mps2Map(nMapX, nMapY); to.nRegion >= 0) {
        MoveToCell(to, false);
        Stamp();
    }
}
