/*
 * Opens maps and keeps a window of nine region slots centred on the local player. LoadMap picks
 * the centre slot, loads missing neighbours into spare slots, and lets LinkWindow close what is
 * too far away and renew the links. Regions that stay near keep their slot and contents.
 * NpcChangeRegion calls LoadMap when the local player crosses a border, so slot numbers found
 * before that call may be stale after it.
 */
#include "core/world/KSubWorld.h"

#include "core/npc/KNpc.h"
#include "core/player/KPlayer.h"
#include "scene/place/KScenePlaceC.h"

KSubWorld SubWorld;

namespace {

constexpr uint32_t kTicksBeforeFirstRoute = 6;
constexpr size_t kMapNameSize = 80;
constexpr int kLastRegion = 0xFFFF;

bool AreNear(int nRegionId, int nCentreId)
{
    return IsWithinRegions(SplitRegionId(nRegionId), SplitRegionId(nCentreId), 1);
}

/// 0 for a span that no map can have.
int RegionsBetween(int nFirst, int nLast)
{
    // Both ends are inclusive, so 90 to 99 gives 10. The limits also keep the subtraction from
    // overflowing.
    return nFirst < -kLastRegion || nLast > kLastRegion || nLast < nFirst ? 0 : nLast - nFirst + 1;
}

} // namespace

void KSubWorld::LoadMap(int nId, int nRegion)
{
    if (nId != m_SubWorldID)
        OpenMap(nId, nRegion);

    const tagPOINT centre = SplitRegionId(nRegion);
    // A centre that is already loaded only changes which slot is called the centre. After a jump
    // the old centre's slot is reused, and Load closes what it held.
    if (const int nSlot = FindRegion(nRegion); nSlot >= 0)
        m_ClientRegionIdx[0] = nSlot;
    else
        LoadRegion(m_ClientRegionIdx[0], centre);
    FocusScene(m_Region[m_ClientRegionIdx[0]]);

    for (const tagPOINT step : kRegionSteps) {
        const tagPOINT region{centre.x + step.x, centre.y + step.y};
        const int nRegionId = MakeRegionId(region.x, region.y);
        // A neighbour beyond the edge does not survive the round trip: column -1 comes back as
        // 65535, so it is skipped.
        if (SplitRegionId(nRegionId) != region || FindRegion(nRegionId) >= 0)
            continue;
        if (const int nSlot = FindSpareSlot(nRegion); nSlot >= 0)
            LoadRegion(nSlot, region);
    }
    LinkWindow();
}

void KSubWorld::OpenMap(int nId, int nRegion)
{
    // If the map opens at tick 100, CanFindWay answers false until tick 106.
    m_dwFindWayTime = m_dwCurrentTime + kTicksBeforeFirstRoute;
    Close();
    g_ScenePlace.ClosePlace();
    LocalPlayer().ResetAutoHome();

    m_szMapPath = R"(\maps\)" + g_MapListFile.GetString("List", std::to_string(nId), {}, kMapNameSize);
    m_MapTongWar = g_MapListFile.GetInteger("List", fmt::format("{}_TongWar", nId));
    g_ScenePlace.OpenPlace(nId);

    m_SubWorldID = nId;
    LocalPlayer().Body().m_RegionIndex = -1;
    m_nJustLoadRID = nRegion;
    StartWayGraphBuild();
}

void KSubWorld::StartWayGraphBuild()
{
    const auto place = g_OpenIniFile(m_szMapPath + ".wor");
    if (!place)
        return;
    tagRECT rect{};
    place->GetRect("MAIN", "rect", rect);
    m_nRegionBeginX = rect.left;
    m_nRegionBeginY = rect.top;
    m_nWorldRegionWidth = RegionsBetween(rect.left, rect.right);
    m_nWorldRegionHeight = RegionsBetween(rect.top, rect.bottom);
    m_WayGraph.Start(m_szMapPath, {{rect.left, rect.top}, {m_nWorldRegionWidth, m_nWorldRegionHeight}});
}

void KSubWorld::Close()
{
    // The route points at vertices of the way graph, so it is dropped before the graph is
    // cancelled.
    ClearRoute();
    m_WayGraph.Cancel();
    for (KRegion& region : m_Region)
        region.Close();
    m_WorldMessage.Clear();
    m_SubWorldID = -1;
}

void KSubWorld::LoadRegion(int nSlot, tagPOINT region)
{
    m_Region[nSlot].Load(region.x, region.y);
    // Set after Load, whose Close resets the index to -1.
    m_Region[nSlot].m_nIndex = nSlot;
}

void KSubWorld::FocusScene(const KRegion& centre) const
{
    const KPlayer& player = LocalPlayer();
    // The slot of a followed NPC can pass to another one, so its id must still match.
    const bool bFollows = CanFindWay(false) && player.HasBody() && player.m_dwFollowNpcID != 0 &&
                          IsNpcSlot(player.m_nFollowNpcIdx) &&
                          Npc[player.m_nFollowNpcIdx].m_dwID == player.m_dwFollowNpcID;
    const tagPOINT focus =
        bFollows ? Npc[player.m_nFollowNpcIdx].GetMpsPos() : tagPOINT{centre.m_nRegionX, centre.m_nRegionY};
    if (focus.x > 0 && focus.y > 0)
        g_ScenePlace.SetFocusPosition(focus.x, focus.y);
}

/// A centre at region 0 takes the slots of regions far from it too, or after a jump its neighbours would be missing.
int KSubWorld::FindSpareSlot(int nCentreId) const
{
    for (int nSlot = 0; nSlot < m_nTotalRegion; ++nSlot) {
        // The centre is near itself, so its own slot is never handed out.
        if (m_Region[nSlot].m_nIndex < 0 || !AreNear(m_Region[nSlot].m_RegionID, nCentreId))
            return nSlot;
    }
    return -1;
}

void KSubWorld::LinkWindow()
{
    const KRegion& centre = m_Region[m_ClientRegionIdx[0]];
    // At the edge of the world fewer regions enter the window than leave it.
    for (KRegion& region : m_Region) {
        // When the centre moves from column 1 to column 0, column 2 leaves the window but nothing
        // enters on the left. No load reuses those slots, so they are closed here.
        if (region.m_nIndex >= 0 && !AreNear(region.m_RegionID, centre.m_RegionID))
            region.Close();
    }
    for (KRegion& region : m_Region) {
        // Runs after the closing loop, because a link to a region closed there must become -1.
        std::ranges::transform(region.m_nConRegionID, region.m_nConnectRegion.begin(),
                               [this](int nRegionId) { return FindRegion(nRegionId); });
    }
    std::ranges::copy(centre.m_nConnectRegion, m_ClientRegionIdx.begin() + 1);
}

int KSubWorld::FindRegion(int nRegionId) const
{
    // Region 0 is the world's top-left region like any other, so a slot holding it neither ends the walk nor hides the
    // slots after it.
    if (nRegionId == -1)
        return -1;
    // Free slots carry the id -1 too; the early return keeps them from matching.
    const auto found = std::ranges::find(m_Region, nRegionId, &KRegion::m_RegionID);
    return found == m_Region.end() ? -1 : found->m_nIndex;
}

void KSubWorld::NpcChangeRegion(int nSrcRegionId, int nDesRegionId, int nIdx, bool bRunShadow)
{
    if (!IsNpcSlot(nIdx))
        return;
    KNpc& npc = Npc[nIdx];
    // The NPC leaves its old list before the window moves: AddNpc ignores a node that is still
    // linked, and closing the old region would otherwise strip the NPC of its region.
    if (nSrcRegionId != -1) {
        if (const int nFrom = FindRegion(nSrcRegionId); nFrom >= 0)
            m_Region[nFrom].RemoveNpc(nIdx, bRunShadow);
        if (nIdx == LocalPlayer().m_nIndex)
            LoadMap(m_SubWorldID, nDesRegionId);
    }

    // Looked up only now, since LoadMap may just have loaded the destination.
    if (const int nTo = FindRegion(nDesRegionId); nTo >= 0) {
        m_Region[nTo].AddNpc(nIdx);
        npc.m_dwRegionID = static_cast<uint32_t>(nDesRegionId);
        npc.m_RegionIndex = nTo;
    } else if (!npc.m_Node.IsLinked()) {
        npc.m_RegionIndex = -1;
    }
}
