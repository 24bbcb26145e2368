/*
 * Chooses the direction of each step towards a destination, and feels its way along an obstacle
 * when the straight way is blocked. GetDir tries the direct way first; StartFollowing picks a side
 * of the obstacle, and FollowWall keeps to it on later calls until the way is free or the detour
 * is too long. That state lasts between calls and is reset when the destination changes or is
 * reached.
 */
#include "core/npc/KNpcFindPath.h"

#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/world/KSubWorld.h"

namespace {

constexpr int kFree = 0;
constexpr int kOctant = 8;
constexpr int kLongestDetour = 30; // steps
constexpr int kNearDestination = 64;

/// May be 64, which wraps.
int NearestMainDirection(int dir)
{
    // Direction 13 gives 16, and 61 gives 64.
    return (dir + kOctant / 2) / kOctant * kOctant;
}

} // namespace

void KNpcFindPath::Init(int nNpc)
{
    *this = {};
    m_NpcIdx = nNpc;
}

void KNpcFindPath::ResetSearch()
{
    m_nFindTimer = 0;
    m_bFollowing = m_bSearched = false;
}

int KNpcFindPath::TestDirection(int nDir, int nMoveSpeed) const
{
    const KNpc& npc = Npc[m_NpcIdx];
    if (!npc.IsInWorld())
        return kBarrierUnloaded;
    const int dir = g_WrapDir(nDir);
    return SubWorld.TestBarrierMin(npc.m_RegionIndex, npc.m_MapX, npc.m_MapY, npc.m_OffX, npc.m_OffY,
                                   nMoveSpeed * g_nCos[dir], nMoveSpeed * g_nSin[dir]);
}

KNpcFindPath::Decision KNpcFindPath::GetDir(tagPOINT position, tagPOINT destination, int nMoveSpeed)
{
    const int64_t gap = g_GetDistanceSquared(position, destination);
    // Less than one step away counts as arrived.
    if (gap < int64_t{nMoveSpeed} * nMoveSpeed) {
        ResetSearch();
        return {Outcome::Stop};
    }
    if (std::exchange(m_Destination, destination) != destination)
        ResetSearch();

    const int wanted = g_GetDirIndex(position, destination);
    const int barrier = TestDirection(wanted, nMoveSpeed);
    if (barrier == kBarrierUnloaded)
        return {Outcome::OutOfWorld};
    if (barrier == kFree) {
        m_bFollowing = false;
        return {Outcome::Step, wanted};
    }

    std::optional<int> detour;
    // Close to a destination that is itself blocked, no detour is begun.
    if (m_bFollowing)
        detour = FollowWall(wanted, nMoveSpeed);
    else if (gap < kNearDestination * kNearDestination && SubWorld.TestBarrier(destination.x, destination.y) != kFree)
        m_bSearched = false;
    else
        detour = StartFollowing(wanted, nMoveSpeed);
    return detour ? Decision{Outcome::Step, g_WrapDir(*detour)} : Decision{Outcome::Stop};
}

std::optional<int> KNpcFindPath::FollowWall(int nWanted, int nMoveSpeed)
{
    if (m_nFindTimer++ < kLongestDetour) {
        const int main = NearestMainDirection(nWanted);
        const int turn = m_bClockwise ? kOctant : -kOctant;
        // The main direction itself is tried only when it lies on the side being followed.
        const int first = (nWanted > main) == m_bClockwise ? 1 : 0;
        // Wanted 13 has main direction 16: clockwise tries 16, 24, 32, 40, the other way 8, 0, -8.
        for (int octants = first; octants <= 3; ++octants) {
            if (TestDirection(main + octants * turn, nMoveSpeed) == kFree)
                return main + octants * turn;
        }
    }
    m_bFollowing = false;
    return std::nullopt;
}

std::optional<int> KNpcFindPath::StartFollowing(int nWanted, int nMoveSpeed)
{
    // Flips on each call, so after a failed search the next blocked call only stops, and the one
    // after that searches again.
    m_bSearched = !m_bSearched;
    if (!m_bSearched)
        return std::nullopt;
    const int main = NearestMainDirection(nWanted);
    // The smallest turns come first, to both sides in turn; straight back is not tried.
    for (const int octants : {0, 1, -1, 2, -2, 3, -3}) {
        if (TestDirection(main + octants * kOctant, nMoveSpeed) != kFree)
            continue;
        m_nFindTimer = 0;
        m_bFollowing = true;
        // If the main direction itself is free, the side is the one on which it lies from the
        // wanted direction.
        m_bClockwise = octants == 0 ? nWanted <= main : octants > 0;
        return main + octants * kOctant;
    }
    return std::nullopt;
}
