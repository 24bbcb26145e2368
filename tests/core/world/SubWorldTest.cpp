/*
 * Checks the client's world: the window of loaded regions, barriers, NPC removal, route finding
 * with the guide that shows it, and map music. The map tests enter a map through the fixture and
 * then work on the global SubWorld, so EnterWorld or EnterYard has to come first. Removal messages
 * and walking take effect in Tick. Walls and NPCs are placed in world units from the arrival spot,
 * while route targets count steps of 16 across and 32 down.
 */
#include "base/sound/KMusic.h"
#include "core/npc/Direction.h"
#include "core/npc/KNpc.h"
#include "core/npc/KNpcSet.h"
#include "core/player/KPlayer.h"
#include "core/world/CoreScenePlayer.h"
#include "core/world/KSubWorld.h"
#include "core/world/KSubWorldSet.h"
#include "core/world/RouteCorridor.h"
#include "net/protocol/ProtocolIds.h"
#include "scene/place/KScenePlaceC.h"
#include "testbed/writer/PlaceWriter.h"
#include "tests/support/core/CoreFixture.h"

namespace {

using testbed::kArrival;

class SubWorldTest : public CoreFixture {
protected:
    static constexpr int kYard = 77;

    /// A bare map with these walls, given from the arrival spot.
    void EnterYard(std::initializer_list<tagRECT> walls)
    {
        testbed::PlaceWriter yard(kYard, "yard", {13, 11, 15, 13});
        for (const auto [left, top, right, bottom] : walls)
            yard.Block({kArrival.x + left, kArrival.y + top, kArrival.x + right, kArrival.y + bottom});
        // The files and the map list entry have to be in place before EnterWorld looks the map up
        // by its number.
        for (const auto& [name, bytes] : yard.Files())
            m_store.Put(name, bytes);
        g_MapListFile.WriteString("List", std::to_string(kYard), "yard");
        EnterWorld(kYard);
        // Without this wait the route tests would depend on how soon the graph is ready.
        SubWorld.WaitForWayGraph();
    }

    static bool PlanTo(int dx, int dy, bool* pSameCell = nullptr)
    {
        // A dx of 416 lands 26 steps to the right; a dy of 64 lands 2 steps down.
        return SubWorld.SetDesFindWay((kArrival.x + dx) / 16, (kArrival.y + dy) / 32, false, pSameCell);
    }
};

TEST_F(SubWorldTest, MovingTheWindowKeepsTheRegionsThatStay)
{
    EnterWorld();
    // A region is 512 wide, so this boar stands one column to the left and drops out when the
    // window moves right.
    KNpc& leftBehind = AddNpc(testbed::kBoar, 1, -512, 0);
    const int nKept = SubWorld.FindRegion(MakeRegionId(14, 11));

    // The same map with a new centre: columns 14 to 16 stay or come in, column 13 goes.
    SubWorld.LoadMap(SubWorld.m_SubWorldID, MakeRegionId(15, 12));

    EXPECT_EQ(SubWorld.FindRegion(MakeRegionId(14, 11)), nKept);
    EXPECT_EQ(SubWorld.FindRegion(MakeRegionId(13, 12)), -1);
    EXPECT_EQ(SubWorld.m_Region[nKept].m_nConnectRegion[DIR_LEFT], -1);
    // Right and down of (14, 11) is (15, 12), the new centre, which has the first place in the
    // index list.
    EXPECT_EQ(SubWorld.m_Region[nKept].m_nConnectRegion[DIR_RIGHTDOWN], SubWorld.m_ClientRegionIdx[0]);
    EXPECT_FALSE(leftBehind.IsInWorld());
    // Leaving the window takes the boar out of the world but keeps its slot, so its ID is still
    // found.
    EXPECT_EQ(NpcSet.SearchID(1), leftBehind.m_Index);
}

TEST_F(SubWorldTest, BarriersAreTheTerrainThenNpcsThenTheWindowsEdge)
{
    EnterYard({{64, 0, 96, 32}});
    AddNpc(testbed::kBoar, 1, 64, 0);
    const KNpc& boar = AddNpc(testbed::kBoar, 2, -64, 0);

    // The first boar stands on this wall, yet the terrain's code is the answer, since terrain is
    // looked at before NPCs.
    EXPECT_EQ(SubWorld.TestBarrier(kArrival.x + 70, kArrival.y), Obstacle_Normal);
    EXPECT_EQ(SubWorld.TestBarrier(kArrival.x - 60, kArrival.y), 4);
    EXPECT_EQ(SubWorld.TestBarrier(kArrival.x, kArrival.y + 64), 0);
    EXPECT_EQ(SubWorld.TestBarrier(kArrival.x + 1024, kArrival.y), 255);
    // A move that starts in the boar's own cell is not blocked by the boar.
    EXPECT_EQ(SubWorld.TestBarrierMin(boar.m_RegionIndex, boar.m_MapX, boar.m_MapY, 0, 0, 1024, 0), 0);
    // From the left edge of the next cell, one unit back crosses into the boar's cell and meets
    // it.
    EXPECT_EQ(SubWorld.TestBarrierMin(boar.m_RegionIndex, boar.m_MapX + 1, boar.m_MapY, 0, 0, -1, 0), 4);
    EXPECT_EQ(SubWorld.TestBarrier(SubWorld.FindRegion(MakeRegionId(13, 12)), 0, 0, 0, 0, -1, 0), 255);
}

TEST_F(SubWorldTest, ARemovalSparesWhoeverTookTheSlotMeanwhile)
{
    EnterWorld();
    const int nSlot = AddNpc(testbed::kBoar, 1, 64, 0).m_Index;
    // The message names both slot and ID. Slot nSlot holds ID 1, not 99, so this removal is
    // dropped.
    SubWorld.m_WorldMessage.Send(GWM_NPC_DEL, nSlot, 99);
    Tick();
    EXPECT_EQ(NpcSet.SearchID(1), nSlot);

    SubWorld.m_WorldMessage.Send(GWM_NPC_DEL, nSlot, 1);
    Tick();
    EXPECT_EQ(NpcSet.SearchID(1), 0);
    // The removal also clears the boar's mark from the barriers, or its cell would stay blocked.
    EXPECT_EQ(SubWorld.TestBarrier(kArrival.x + 64, kArrival.y), 0);
}

TEST_F(SubWorldTest, ARouteLeadsRoundAUShapedWall)
{
    // The U opens to the left, so the hero has to walk away from the target first to get out.
    EnterYard({{128, -192, 192, 192}, {-128, -192, 192, -128}, {-128, 128, 192, 192}});
    EXPECT_FALSE(PlanTo(416, 0)) << "the map has only just opened";
    Tick(6);
    ASSERT_TRUE(PlanTo(416, 0));

    // nodeEnd is set while a route is being walked; the limit of 2000 ends the loop if the hero
    // gets stuck.
    for (int nTicks = 0; SubWorld.nodeEnd && nTicks < 2000; ++nTicks) {
        SubWorld.GoToFindWay();
        Tick();
    }

    EXPECT_EQ(SubWorld.nodeEnd, nullptr);
    EXPECT_LE(g_GetDistance(Hero().GetMpsPos(), {kArrival.x + 416, kArrival.y}), 64);
    EXPECT_EQ(TakeSent().at(0).at(0), c2s_npcwalk);
}

TEST_F(SubWorldTest, TheGuideShowsTheFlagOfTheLocalPlayerAndTheRouteToIt)
{
    EnterYard({{128, -192, 192, 192}});
    Tick(6);
    TESK_PLAYER_AUTO& flag = LocalPlayer().m_sAutoPlayer;
    flag = {};
    flag.bUserFlagGoto = true;
    flag.nUserFlagDesX = (kArrival.x + 416) / 16;
    flag.nUserFlagDesY = kArrival.y / 32;
    const IScenePlayer& guide = CoreScenePlayer();

    // The flag only tells the guide where to point; the route comes from this separate plan.
    ASSERT_TRUE(PlanTo(416, 0));
    // The way points are known from the first step on.
    SubWorld.GoToFindWay();
    const auto target = guide.GetGuideTarget();
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->oPlayer.nX, Hero().GetMpsPos().x);
    EXPECT_EQ(target->oDestination.nX, flag.nUserFlagDesX * 16);
    EXPECT_EQ(target->oDestination.nY, flag.nUserFlagDesY * 32);
    EXPECT_TRUE(target->bHasRoute);
    std::array<KRPosition2, 64> points;
    const size_t count = guide.GetGuideRoute(points);
    ASSERT_GT(count, 0u);
    // The route goes round the wall's end.
    EXPECT_TRUE(std::ranges::any_of(std::span(points).first(count),
                                    [](KRPosition2 p) { return std::abs(p.nY - kArrival.y) > 192; }));

    // Nothing is asked of an NPC slot that does not exist.
    const int nIndex = std::exchange(LocalPlayer().m_nIndex, MAX_NPC);
    EXPECT_FALSE(guide.GetGuideTarget().has_value());
    // Put back so that the next check can fail only because of the flag.
    LocalPlayer().m_nIndex = nIndex;
    flag.nUserFlagDesY = 0;
    EXPECT_FALSE(guide.GetGuideTarget().has_value());
}

TEST_F(SubWorldTest, NoRouteLeadsIntoAWallOffTheMapOrThroughAClosedFence)
{
    // The fence is 3072 high, as much as the yard's three rows of 1024, so there is no way round
    // it.
    EnterYard({{256, -1536, 288, 1536}});
    Tick(6);
    bool bSameCell = false;

    EXPECT_FALSE(PlanTo(256, 0));
    EXPECT_FALSE(PlanTo(400, 0));
    EXPECT_FALSE(PlanTo(-1000, 0));
    // INT_MIN would overflow if it were scaled to world units before the range check.
    EXPECT_FALSE(SubWorld.SetDesFindWay(-5, INT_MIN));
    // A target in the hero's own cell also returns false; only bSameCell tells it from a failed
    // search.
    EXPECT_FALSE(PlanTo(0, 0, &bSameCell));
    EXPECT_TRUE(bSameCell);
}

TEST_F(SubWorldTest, EveryFreeCellBelongsToOneVertexAndEdgesJoinVertices)
{
    EnterYard({{128, -192, 192, 192}, {-320, 64, -288, 96}});
    // Origin and size in regions: 3 by 3 from (13, 11) covers the yard's columns 13 to 15 and rows
    // 11 to 13.
    const auto graph = WayGraph::Build(R"(\maps\yard)", {{13, 11}, {3, 3}});
    const sNode* cells = graph->CellAt({13 * 512, 11 * 1024});

    int nCovered = 0;
    for (const int nVertex : graph->GetVertices()) {
        // A vertex is a block of bCX by bCY cells, and its number is the index of a cell counted
        // from the window's corner.
        nCovered += cells[nVertex].bCX * cells[nVertex].bCY;
        for (const int nNeighbour : graph->GetNeighbours(cells[nVertex]))
            ASSERT_EQ(std::ranges::count(graph->GetVertices(), nNeighbour), 1);
    }
    // Cells are 32 by 32, so a region has 16 * 32 = 512. The walls take 2 * 12 and 1 of them,
    // which leaves 4583.
    EXPECT_EQ(nCovered, 9 * 512 - 2 * 12 - 1);
    EXPECT_LT(graph->GetVertices().size(), 1000u);
    // A window of absurd size gives null instead of a graph.
    EXPECT_EQ(WayGraph::Build(R"(\maps\yard)", {{0, 0}, {65535, 65535}}), nullptr);
}

TEST(RouteCorridor, MovesTheMiddlePointIntoTheCorridor)
{
    // Only the coordinate outside the corridor moves: x comes down from 38000 to 37485 and y
    // stays.
    EXPECT_EQ(FindRouteProbe(320, {38000, 80000})->middle, (tagPOINT{37485, 80000}));
    EXPECT_EQ(FindRouteProbe(322, {1, 131313})->middle, (tagPOINT{1, 131312}));
    EXPECT_EQ(FindRouteProbe(321, {40000, 80000})->directions.size(), 4u);
    EXPECT_FALSE(FindRouteProbe(319, {56492, 105000}));
}

TEST_F(SubWorldTest, MusicFollowsTheTimeOfDayAndTheFightMode)
{
    m_store.Put(R"(\settings\music\MusicSet.txt)",
                "id\tf\tv\ts\te\t-\tf\tv\ts\te\r\n"
                "1\t\\music\\village.wav\t50\t0\t99\t\t\\music\\forest.wav\t50\t100\t172799\r\n");
    m_store.Put(R"(\settings\music\MusicFightSet.ini)",
                "[Stage]\nStageNum=1\n[Stage0]\nMapNum=1\nMap000=1\nMusicNum=1\nMusic000=\\music\\village.wav\n");
    g_pCoreShell->SetMusicInterface();
    KMapMusic& music = g_SubWorldSet.m_cMusic;
    music.Init();

    // 172800 is one past the table's last end and plays like time 0, which falls in the village's
    // span of 0 to 99.
    music.Start(1, 172800, false);
    EXPECT_TRUE(g_pMusic->GetFileName().ends_with("village.wav"));
    EXPECT_LT(g_pMusic->GetVolume(), 1);
    music.Play(1, 100, false);
    EXPECT_TRUE(g_pMusic->GetFileName().ends_with("forest.wav"));
    // By the time alone 101 would be the forest's; the fight set lists map 1 with the village
    // tune, and that wins.
    music.Play(1, 101, true);
    EXPECT_TRUE(g_pMusic->GetFileName().ends_with("village.wav"));
    EXPECT_EQ(g_pMusic->GetVolume(), 1);
    music.Play(1, 102, false);
    EXPECT_TRUE(g_pMusic->GetFileName().ends_with("forest.wav"));
}

} // namespace
