/*
 * Puts states, attributes and timers on the player or a boar and checks the resulting figures as
 * ticks pass. SetStateSkillEffect applies attributes for a time and has to take back exactly what
 * it added, while ModifyAttrib changes the figures directly. The base values matter throughout: a
 * defence of 10 and a boar's walk of 4 pixels a tick. Timers run only inside Tick, so a test that
 * never ticks sees times unchanged.
 */
#include "core/shell/KCore.h"
#include "tests/core/npc/NpcFixture.h"

using NpcState = NpcFixture;

namespace {

constexpr int kStateId = 3001;

/// The figures that attributes add to.
auto Figures(const KNpc& npc)
{
    return std::tuple(npc.m_CurrentDefend, npc.m_CurrentAttackRating, npc.m_CurrentFireResist,
                      npc.m_CurrentColdResistMax, npc.m_CurrentWalkSpeed, npc.m_CurrentRunSpeed, npc.m_TrueAttackSpeed,
                      npc.m_CurrentMeleeEnhance, npc.m_CurrentRangeEnhance, npc.m_CurrentPoisonDamage,
                      npc.m_CurrentSlowMissle, npc.m_CurrentCamp);
}

std::array<KMagicAttrib, 1> Defence(int amount)
{
    return {{{magic_armordefense_v, {amount}}}};
}

} // namespace

TEST_F(NpcState, ExpiresAndRestoresEveryFigure)
{
    KNpc& boar = AddNpc(testbed::kBoar, 7, -100, 0);
    const auto before = Figures(boar);
    const KMagicAttrib attribs[] = {
        {magic_armordefense_v, {25}},   {magic_attackrating_p, {50}},          {magic_allres_p, {15}},
        {magic_allresmax_p, {70000}},   {magic_fastwalkrun_p, {25}},           {magic_attackspeed_v, {30}},
        {magic_addpoisondamage_v, {9}}, {magic_addphysicsdamage_p, {8, 0, 9}}, {magic_addphysicsdamage_p, {3, 0, -7}},
        {magic_slowmissle_b, {1}},      {magic_changecamp_b, {camp_evil}},     {500, {1}},
        {magic_armordefense_v, {1000}}, // the thirteenth
    };
    boar.SetStateSkillEffect(kStateId, 1, attribs, 5);
    Tick(4);
    // Defence is 10 + 25, and 25 percent more speed turns 4 into 5. 70000 does not fit into 16
    // bits and leaves 4464, which still has to be taken back cleanly. The third value of the
    // physical damage bonus picks its target: 9 the seventh melee entry, -7 the ranged figure.
    // Attribute 500 is unknown and does nothing, and the thirteenth would show as 1000 more
    // defence.
    EXPECT_EQ(Figures(boar), decltype(before)(35, 150, 15, 70000 - 65536, 5, 10, 30, {0, 0, 0, 0, 0, 0, 8}, 3,
                                              {0, {9, 60, 10}}, true, camp_evil));
    Tick();
    EXPECT_EQ(Figures(boar), before);
    EXPECT_FALSE(boar.IsNpcStateGraphics(kStateId));
}

TEST_F(NpcState, OnlyAHigherLevelChangesTheAttributes)
{
    Hero().SetStateSkillEffect(kStateId, 2, Defence(20), 10);
    // A lower level changes nothing, an equal one only renews the time, and a higher one replaces
    // the attributes: 10 + 99 = 109, with the old 20 gone.
    for (const auto& [level, time, defence, timeLeft] :
         {std::tuple(1, 50, 30, 10), {2, 60, 30, 60}, {3, 70, 109, 70}}) {
        Hero().SetStateSkillEffect(kStateId, level, Defence(99), time);
        std::array<TeskGetStateSkill, 20> states;
        EXPECT_EQ(Hero().GetStateSkill(states, {}), 1);
        EXPECT_EQ(states[0].nTime, timeLeft);
        EXPECT_EQ(Hero().m_CurrentDefend, defence);
    }
}

TEST_F(NpcState, ClearingSparesPermanentStatesAndRestoringGivesTheBaseValues)
{
    // The amounts 1, 2 and 4 make each sum tell which states count. The recalculated 16 is 10 + 2
    // + 4, without the first state, and the 14 after clearing is 10 plus the permanent 4.
    Hero().SetStateSkillEffect(kStateId, 1, Defence(1), 100);
    Hero().SetStateSkillEffect(kStateId + 1, 1, Defence(2), 100, 1);
    Hero().SetStateSkillEffect(kStateId + 2, 1, Defence(4), -1);
    Hero().RestoreNpcBaseInfo();
    EXPECT_EQ(Hero().m_CurrentDefend, 10);
    Hero().ReCalcStateEffect();
    EXPECT_EQ(Hero().m_CurrentDefend, 16);
    Hero().ClearStateSkillEffect2();
    EXPECT_EQ(Hero().m_CurrentDefend, 14);
}

TEST_F(NpcState, TheStunnedStayAndTheFrozenGoAtHalfRate)
{
    KNpc& boar = AddNpc(testbed::kBoar, 7, -100, 0);
    Order(boar, do_walk, At(-500, 0));
    // The order is given before the stun and survives it; the boar sets off later without a new
    // one.
    boar.m_StunState.nTime = 3;
    Tick(3);
    EXPECT_EQ(boar.GetMpsPos(), At(-100, 0));

    boar.m_FreezeState.nTime = 1;
    Tick(10);
    // Frozen, it moves in 5 of 10 ticks, 4 pixels each. Once negative states are ignored it moves
    // in all 10, which makes 15 steps in total.
    EXPECT_EQ(boar.GetMpsPos(), At(-100 - 5 * 4, 0));
    EXPECT_EQ(boar.m_DataRes.m_ulAdjustColorId, adjustcolor_freeze);

    boar.ModifyAttrib({magic_ignorenegativestate_p, {0, 30}});
    Tick(10);
    EXPECT_EQ(boar.GetMpsPos(), At(-100 - 15 * 4, 0));
}

TEST_F(NpcState, NothingRunsOutOrActsInTheTickWhereTheCounterWraps)
{
    KNpc& hero = Hero();
    hero.SetStateSkillEffect(kStateId, 1, Defence(1), 2);
    hero.m_StunState.nTime = 2;
    LocalPlayer().AutoCancelList = {{.dwID = 9, .nTime = 1}};
    KNpc& boar = AddNpc(testbed::kBoar, 7, -100, 0);
    Order(boar, do_walk, At(-500, 0));
    // The next increment wraps the counter to 0. In that tick the timers must stand still and the
    // walk order must stay pending; the tick after it does both jobs as usual.
    hero.m_LoopFrames = boar.m_LoopFrames = UINT32_MAX;
    Tick();
    EXPECT_EQ(hero.m_StunState.nTime, 2);
    EXPECT_EQ(hero.m_StateSkillList.front().m_LeftTime, 2);
    EXPECT_EQ(LocalPlayer().AutoCancelList.size(), 1u);
    EXPECT_EQ(boar.m_Command.CmdKind, do_walk);
    EXPECT_EQ(boar.m_Doing, do_stand);
    Tick();
    EXPECT_EQ(hero.m_StunState.nTime, 1);
    EXPECT_EQ(hero.m_StateSkillList.front().m_LeftTime, 1);
    EXPECT_TRUE(LocalPlayer().AutoCancelList.empty());
    EXPECT_EQ(boar.m_Doing, do_walk);
}

TEST_F(NpcState, TheConfusedPlayerIgnoresOrdersAndComesBack)
{
    Hero().ModifyAttrib({magic_randmove, {0, 60}});
    int farthest = 0;
    // One tick fewer than the 60 of the confusion, so it lasts through the whole loop. Obeyed
    // orders would carry the player some 590 pixels, far past the limit of 90 below.
    for (int tick = 0; tick < 59; ++tick) {
        Order(Hero(), do_run, At(-600, 0));
        Tick();
        farthest = std::max(farthest, g_GetDistance(Hero().GetMpsPos(), At(0, 0)));
    }
    EXPECT_GT(farthest, 10);
    EXPECT_LT(farthest, 65 + 5 * 5);
    // When the confusion ends the player first walks back to where it began, and only then are
    // orders accepted again.
    TickUntilStanding(Hero());
    EXPECT_LT(g_GetDistance(Hero().GetMpsPos(), At(0, 0)), 5);
    EXPECT_TRUE(Hero().m_ProcessAI);
}

TEST_F(NpcState, TheTwoKindsOfBonusDoNotStack)
{
    KNpc& hero = Hero();
    hero.ModifyAttrib({magic_fireres_p, {10}});
    hero.ModifyAttrib({magic_fireres_yan_p, {20}});
    // The larger of the two sums counts, not 10 + 20. The bonus to all resistances joins the plain
    // sum, 10 + 15 = 25, which then beats 20.
    EXPECT_EQ(hero.m_CurrentFireResist, 20);
    hero.ModifyAttrib({magic_allres_p, {15}});
    EXPECT_EQ(hero.m_CurrentFireResist, 25);

    hero.ModifyAttrib({magic_castspeed_v, {-10}});
    hero.ModifyAttrib({magic_castspeed_yan_v, {-30}});
    // Two negative bonuses leave 0, neither -10 nor -30.
    EXPECT_EQ(hero.m_TrueCastSpeed, 0);
}

TEST_F(NpcState, APotionIsSpreadOverWholeBeats)
{
    // The time is cut to whole beats of ten ticks, and the total is shared out again: 100 * 45 /
    // 40 = 112 and 100 * 60 / 50 = 120. A duration of 5 holds no beat, so both results are 0 and
    // nothing is divided by zero.
    for (const auto& [duration, time, perStep] : {std::tuple(45, 40, 112), {60, 50, 120}, {5, 0, 0}}) {
        Hero().m_LifeState = {};
        Hero().ModifyAttrib({magic_lifepotion_v, {100, duration}});
        EXPECT_EQ(Hero().m_LifeState.nTime, time);
        EXPECT_EQ(Hero().m_LifeState.nValue[0], perStep);
    }
}

TEST_F(NpcState, ARankBringsItsTitleAndPictureAndTakesThemAway)
{
    g_ExpandRankFile = KTabFile::FromText("TitleName\tColor\tSpeicalGraphic\n"
                                          "Red\t255, 0, 0\t1\n"
                                          "Plain\t\t0\n"
                                          "Green\t65280\t2\n");
    Hero().SetStateSkillEffect(kStateId, 1, {}, -1); // shows picture 1 too
    // Ranks count the rows below the heading from 1. A colour may be three numbers or one, 65280
    // being 0x00FF00, and an empty cell gives the default pink. Rank -1 clears the title and the
    // picture but leaves the last colour.
    for (const auto& [rank, title, color, states] : {std::tuple(1, "Red", 0xFFFF0000, 2u),
                                                     {2, "Plain", 0xFFFF1493, 1u},
                                                     {3, "Green", 0xFF00FF00, 2u},
                                                     {-1, "", 0xFF00FF00, 1u}}) {
        Hero().SetExpandRank(static_cast<int16_t>(rank));
        EXPECT_EQ(Hero().m_szExpandRank, title);
        EXPECT_EQ(Hero().m_dwExpandRankColor, color);
        EXPECT_EQ(Hero().m_StateSkillList.size(), states);
    }
    // Rank 1 used the same picture as this state, so removing the rank's picture must not take the
    // state along.
    EXPECT_TRUE(Hero().IsNpcStateGraphics(kStateId));
}
