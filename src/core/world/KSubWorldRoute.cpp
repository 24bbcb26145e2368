/*
 * Plans the local player's route on the way graph and follows it, one step for each call of
 * GoToFindWay. A search leaves its result in the parent links of the vertices; an empty m_vecWay
 * tells the next step to turn those links into way points. WalkOn then sends the moves, and Replan
 * takes over after more than 40 ticks without progress. A long route may first lead to a vertex
 * near the middle, with the real end kept in nodeEndBK. A null nodeEnd means that there is no
 * route.
 */
#include "base/math/KRandom.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "core/shell/UiGlobals.h"
#include "core/world/KSubWorld.h"
#include "core/world/RouteCorridor.h"
#include "scene/place/KScenePlaceMapC.h"

namespace {

// Pixels.
constexpr int kArrivalReach = 64;
constexpr int kSideStep = 128;
constexpr int kLongRoute = 12000;
constexpr int kProbeStep = 64;
constexpr int kProbeReach = 1024;

// Ticks.
constexpr uint32_t kPatience = 40;
constexpr uint32_t kPatienceUsedBySideStep = 20;

void MovePlayer(tagPOINT target)
{
    LocalPlayer().MoveTo(target.x, target.y);
}

} // namespace

bool KSubWorld::CanFindWay(bool bCheckPos) const
{
    WayGraph* pGraph = m_WayGraph.GetGraph();
    return pGraph && m_dwCurrentTime >= m_dwFindWayTime &&
           (!bCheckPos || pGraph->CellAt(LocalPlayer().Body().GetMpsPos()));
}

int KSubWorld::GetFindWayCellInfo(int& nX, int& nY) const
{
    WayGraph* pGraph = m_WayGraph.GetGraph();
    const sNode* pCell = pGraph ? pGraph->CellAt({nX, nY}) : nullptr;
    if (!pCell)
        return -1;
    nX = pCell->nX;
    nY = pCell->nY;
    return pGraph->IndexOf(*pCell);
}

std::vector<KSubWorld::Waypoint> KSubWorld::GetVectorFindWay() const
{
    std::vector<Waypoint> points(m_vecWay.size());
    std::ranges::transform(m_vecWay, points.begin(), &sNode::Corner);
    return points;
}

void KSubWorld::ClearRoute()
{
    nodeStart = nodeEnd = nodeEndBK = m_pNewStartnode = nullptr;
    ResetWayPoints();
}

void KSubWorld::ResetWayPoints()
{
    m_WayStep = 0;
    m_vecWay.clear();
}

bool KSubWorld::Search(bool bCheckNpc)
{
    WayGraph::CellTest isTaken;
    if (bCheckNpc) {
        isTaken = [this](tagPOINT point) {
            const MapPos at = Mps2Map(point.x, point.y);
            // Cells outside the window have no counts and pass as free.
            return at.nRegion >= 0 && m_Region[at.nRegion].GetBarrier(at.nMapX, at.nMapY) != 0;
        };
    }
    return m_WayGraph.GetGraph()->Solve_AStar(*nodeStart, *nodeEnd, isTaken);
}

// ---- Planning

bool KSubWorld::SetDesFindWay(int nX, int nY, bool bGoFree, bool* pSameCell)
{
    // The old route is dropped before the checks, so a refused target leaves no route behind.
    nodeEnd = nodeEndBK = m_pNewStartnode = nullptr;
    m_bSplitWay = m_bGoFreeWay = m_bGoFreeWaySSN = false;
    m_bActiveGoFree = bGoFree;
    // The upper limits keep the multiplications below from overflowing.
    if (nX <= 0 || nX > INT_MAX / MAP_SCALE_H || nY < 0 || nY > INT_MAX / MAP_SCALE_V || !CanFindWay(false))
        return false;

    const tagPOINT position = LocalPlayer().Body().GetMpsPos();
    const tagPOINT end{nX * MAP_SCALE_H, nY * MAP_SCALE_V};
    sNode* pStart = m_WayGraph.GetGraph()->VertexAt(position);
    sNode* pEnd = m_WayGraph.GetGraph()->VertexAt(end);
    if (!pStart || !pEnd || pStart->bObstacle || pEnd->bObstacle)
        return false;
    // A route without a step would give an empty way list, and WalkOn reads that list without
    // checking its size.
    if (pStart == pEnd) {
        if (pSameCell)
            *pSameCell = true;
        return false;
    }

    // The exact point is kept, because the last leg goes there and not to the centre of the end
    // vertex.
    m_End = end;
    nodeStart = pStart;
    nodeEnd = pEnd;
    ResetWayPoints();
    // The split is tried first. When it fails it has left nodeEnd as it was, so the full search
    // can still use it.
    if (!PlanFirstHalf(position) && !Search(false))
        nodeEnd = nullptr;
    return nodeEnd != nullptr;
}

bool KSubWorld::PlanFirstHalf(tagPOINT position)
{
    const int nLength = g_GetDistance(nodeStart->Corner(), nodeEnd->Corner());
    if (nLength < kLongRoute)
        return false;
    const tagPOINT middle = g_StepPoint(position, g_GetDirIndex(position, nodeEnd->Corner()), nLength / 2);
    const auto probe = FindRouteProbe(m_SubWorldID, middle);
    if (!probe)
        return false;

    WayGraph& graph = *m_WayGraph.GetGraph();
    // A longer reach may land in the vertex that the same direction tried last; searching it again
    // would fail again.
    std::array<const sNode*, MAX_NPC_DIR> lastTried{};
    // Goes through the directions at 64 pixels, then at 128, up to 1024, so probes close to the
    // middle win.
    for (int nReach = kProbeStep; nReach <= kProbeReach; nReach += kProbeStep) {
        for (const int nDir : probe->directions) {
            sNode* pVertex = graph.VertexAt(g_StepPoint(probe->middle, nDir, nReach));
            if (!pVertex || pVertex->bObstacle || std::exchange(lastTried[nDir], pVertex) == pVertex)
                continue;
            // Searched backwards, so that a probe inside a small enclosure fails at once.
            if (graph.Solve_AStar(*pVertex, *nodeStart)) {
                // The search ran from the probe to the start, so the links lead from nodeStart to
                // the probe. m_bSplitWay tells BuildWayPoints to read them in that order.
                nodeEndBK = std::exchange(nodeEnd, pVertex);
                m_bSplitWay = true;
                return true;
            }
        }
    }
    return false;
}

// ---- Following

void KSubWorld::GoToFindWay()
{
    const KPlayer& player = LocalPlayer();
    // The clock of the last progress runs on during these pauses, so a long one is followed by a
    // re-plan.
    if (!nodeEnd || g_bIsForceUseCustomSkill || player.m_sAutoPlayer.bPendingSupportBuff || player.IsBusy())
        return;
    if (m_vecWay.empty())
        BuildWayPoints();

    const tagPOINT position = player.Body().GetMpsPos();
    // After a step aside neither branch runs until the patience is used up, which gives the player
    // time to make that step.
    if (m_dwCurrentTime - m_dwStepTimeInterval > kPatience)
        Replan(position);
    else if (!m_bGoFreeWay && !m_bGoFreeWaySSN)
        WalkOn(position);
}

void KSubWorld::BuildWayPoints()
{
    const bool bFromStart = std::exchange(m_bSplitWay, false);
    // The loop stops at the vertex without a parent and does not add it. For a route S, A, E it
    // collects E, A and reverses them. For a split route it collects S, A, and the probe is added
    // by hand. Both lists end with nodeEnd.
    for (sNode* pVertex = bFromStart ? nodeStart : nodeEnd; pVertex->parent; pVertex = pVertex->parent)
        m_vecWay.push_back(pVertex);
    if (bFromStart)
        m_vecWay.push_back(nodeEnd);
    else
        std::ranges::reverse(m_vecWay);
    m_dwStepTimeInterval = m_dwCurrentTime;
}

void KSubWorld::WalkOn(tagPOINT position)
{
    // The list ends with nodeEnd, so while the current way point is another one, the next index is
    // valid.
    if (m_vecWay[m_WayStep] != nodeEnd) {
        if (g_GetDistance(position, m_vecWay[m_WayStep]->Centre()) <= kArrivalReach) {
            ++m_WayStep;
            m_dwStepTimeInterval = m_dwCurrentTime;
        }
        MovePlayer(m_vecWay[m_WayStep]->Centre());
    } else if (nodeEndBK) {
        // The second half is planned as soon as the probe becomes the target, not on arrival
        // there.
        ContinueSplitRoute(*nodeEnd);
    } else if (g_GetDistance(position, m_End) > kArrivalReach) {
        // This leg does not renew the clock, so one longer than 40 ticks goes through Replan.
        MovePlayer(m_End);
    } else {
        FinishRoute();
    }
}

void KSubWorld::Replan(tagPOINT position)
{
    sNode* pHere = m_WayGraph.GetGraph()->VertexAt(position);
    if (!pHere)
        return;
    nodeStart = pHere;

    // The player is in the end's cell but made no progress toward the exact point, so without
    // bGoFree the route counts as finished.
    if (pHere == nodeEnd) {
        if (nodeEndBK) {
            ContinueSplitRoute(*pHere);
        } else if (m_bActiveGoFree) {
            m_bGoFreeWay = true;
            StepAside(position);
        } else {
            FinishRoute();
        }
        return;
    }

    m_bGoFreeWay = false;
    // Unlike the first plan, this one avoids cells taken by NPCs, as one of them may be in the
    // way.
    const bool bFound = Search(true);
    if (!m_bActiveGoFree) {
        // On failure the old way list stays and gets another 40 ticks.
        if (bFound)
            ResetWayPoints();
        else
            m_dwStepTimeInterval = m_dwCurrentTime;
        return;
    }
    // A second plan from the same vertex would get stuck in the same way.
    m_bGoFreeWaySSN = !bFound || std::exchange(m_pNewStartnode, pHere) == pHere;
    // A first stall at a vertex follows the new plan; a second one at the same vertex leads to a
    // step aside.
    if (m_bGoFreeWaySSN)
        StepAside(position);
    else
        ResetWayPoints();
}

void KSubWorld::ContinueSplitRoute(sNode& from)
{
    nodeStart = &from;
    // Taking the real end out of nodeEndBK makes this the last half.
    nodeEnd = std::exchange(nodeEndBK, nullptr);
    if (Search(false))
        ResetWayPoints();
    else
        FinishRoute();
}

void KSubWorld::StepAside(tagPOINT position)
{
    MovePlayer(g_StepPoint(position, static_cast<int>(g_Random(MAX_NPC_DIR)), kSideStep));
    // A step aside at tick 500 stores 480, so the next re-plan comes at tick 521 instead of 541.
    m_dwStepTimeInterval = m_dwCurrentTime - kPatienceUsedBySideStep;
}

void KSubWorld::FinishRoute()
{
    nodeEnd = nullptr;
    TESK_PLAYER_AUTO& autoPlay = LocalPlayer().m_sAutoPlayer;
    // Also reached when the second half finds no way, so the automatic play drops its target in
    // that case too.
    if (autoPlay.bUserFlagGoto) {
        autoPlay.bUserFlagGoto = false;
        autoPlay.nUserFlagDesX = autoPlay.nUserFlagDesY = 0;
    }
}
