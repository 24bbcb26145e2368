/*
 * Moves boars and the player about the fixture's world and checks where they end, in what state
 * and in which region. An Order waits for the next Tick, while JumpTo, ProcNetCommand and
 * UpdatePlayerPos are called on the NPC directly. ExpectBalancedRegions follows most moves, so a
 * region change that upsets the counts shows up near its cause.
 */
#include "tests/core/npc/NpcFixture.h"

using NpcMovement = NpcFixture;
using testbed::kBoar;

TEST_F(NpcMovement, WalksRoundAWallIntoTheNextRegion)
{
    KNpc& boar = AddNpc(kBoar, 7, 80, 200);
    const uint32_t firstRegion = boar.m_dwRegionID;
    Order(boar, do_walk, At(330, 260));

    // The boar is not walking until the first Tick takes up the order, hence tick == 0; the limit
    // of 200 ends a walk that never arrives.
    for (int tick = 0; tick < 200 && (tick == 0 || boar.m_Doing == do_walk); ++tick) {
        Tick();
        const auto [x, y] = boar.GetMpsPos();
        ASSERT_EQ(SubWorld.GetBarrier(x, y), 0) << "in the wall at tick " << tick;
        ExpectBalancedRegions();
    }
    EXPECT_EQ(boar.m_Doing, do_stand);
    EXPECT_LT(g_GetDistance(boar.GetMpsPos(), At(330, 260)), boar.m_CurrentWalkSpeed);
    EXPECT_EQ(boar.m_dwRegionID, firstRegion + 1);
}

TEST_F(NpcMovement, AStepIsShorterThanACellAndTheWindowsEdgeEndsTheWorld)
{
    KNpc& boar = AddNpc(kBoar, 7, -600, 0);
    boar.m_CurrentWalkSpeed = 40;
    Order(boar, do_walk, At(-2000, 0));
    Tick();
    // A speed of 40 is cut to 31 pixels a tick: -600 - 31 = -631.
    EXPECT_EQ(boar.GetMpsPos(), At(-631, 0));

    Tick(10);
    EXPECT_FALSE(boar.IsInWorld());
    ExpectBalancedRegions();
}

TEST_F(NpcMovement, TheWindowFollowsThePlayerWhoWalksWhenTired)
{
    Order(Hero(), do_run, At(-400, 0));
    EXPECT_NEAR(TickUntilStanding(Hero()), 40, 1);
    EXPECT_EQ(Hero().GetMpsPos(), At(-400, 0));
    EXPECT_GE(SubWorld.FindRegion(12 << 16 | 12), 0);
    ExpectBalancedRegions();

    Hero().m_CurrentStamina = 17;
    Order(Hero(), do_run, At(0, 0));
    Tick();
    EXPECT_EQ(Hero().m_Doing, do_walk);
}

TEST_F(NpcMovement, AJumpFollowsItsArc)
{
    Order(Hero(), do_jump, At(-100, 0));
    std::vector<int> heights;
    for (int tick = 0; tick < 8; ++tick) {
        Tick();
        heights.push_back(Hero().m_Height);
    }
    // Eight whole steps of 12 pixels fit into 100, so the jump lands at -96, not -100.
    EXPECT_EQ(heights, (std::vector{0, 3, 6, 7, 7, 6, 3, 0}));
    EXPECT_EQ(Hero().GetMpsPos(), At(-96, 0));
    EXPECT_EQ(Hero().m_Doing, do_stand);
    EXPECT_TRUE(Hero().m_ProcessAI);
    ExpectBalancedRegions();
}

TEST_F(NpcMovement, AWallShortensAJumpOrTurnsItIntoARun)
{
    // A probe counts as blocked from one cell away.
    KNpc& far = AddNpc(kBoar, 7, 176, 40);
    far.JumpTo(At(176, 140).x, At(176, 140).y);
    EXPECT_EQ(far.m_Doing, do_jump);
    EXPECT_EQ(far.m_DesY, At(0, 72).y);

    KNpc& near = AddNpc(kBoar, 8, 176, 80);
    near.JumpTo(At(176, 300).x, At(176, 300).y);
    EXPECT_EQ(near.m_Doing, do_run);
}

TEST_F(NpcMovement, AHardHitMovesThePlayerInFourStepsAndOverrulesTheServer)
{
    // A push of 50 pixels leaves the player in place. One of 60 is walked off in quarters: 15
    // after two ticks, 60 after eight, and a server position arriving in between is ignored.
    Hero().ProcNetCommand(do_hurt, 2, At(0, 50).x, At(0, 50).y);
    Tick(8);
    EXPECT_EQ(Hero().GetMpsPos(), At(0, 0));

    Hero().ProcNetCommand(do_hurt, 2, At(0, 60).x, At(0, 60).y);
    Tick(2);
    Hero().UpdatePlayerPos(At(-200, 0).x, At(-200, 0).y);
    EXPECT_EQ(Hero().GetMpsPos(), At(0, 15));
    Tick(6);
    EXPECT_EQ(Hero().GetMpsPos(), At(0, 60));
    ExpectBalancedRegions();
}

TEST_F(NpcMovement, ASnapKeepsTheCountsNearAndFar)
{
    for (const tagPOINT point : {At(40, 40), At(-400, 0), At(2000, 0)}) {
        Hero().UpdatePlayerPos(point.x, point.y);
        EXPECT_EQ(Hero().GetMpsPos(), point);
        ExpectBalancedRegions();
    }
}
