/*
 * Casts skills from a small table of its own and checks timing, missiles, movement, costs and the
 * packets sent. Use teaches a skill and leaves a command, and the following Ticks carry it out.
 * CountMissiles sums the missile lists of the regions, and TickUntilStanding measures how long an
 * action lasts.
 */
#include "base/text/Literals.h"
#include "core/missile/KMissle.h"
#include "core/skill/KSkillManager.h"
#include "net/protocol/ProtocolIds.h"
#include "tests/core/npc/NpcFixture.h"

namespace {

// These values must equal the SkillId column of the table below.
enum Skill { kBolt = 1, kBlow, kLeap, kLeapStrike, kDash, kFlurry, kBlink, kNoForm, kAura };

struct NpcSkill : NpcFixture {
    NpcSkill()
    {
        std::string table = "SkillName\tSkillId\tSkillStyle\tMisslesForm\tChildSkillNum\tParam1\tWaitTime\tIsAura"
                            "\tChildSkillId\tBaseSkill\tCharAnimId\tAttackRadius\tTargetEnemy\tTargetSelf\tCostValue"
                            "\tTimePerCast\tMaxLevel\n";
        for (const char* row :
             {"Bolt\t1\t0\t6\t1\t0\t0\t0", "Blow\t2\t1\t8\t1\t0\t0\t0", "Leap\t3\t1\t9\t1\t0\t0\t0",
              "LeapStrike\t4\t1\t10\t1\t0\t0\t0", "Dash\t5\t1\t11\t1\t5\t2\t0", "Flurry\t6\t1\t12\t3\t0\t4\t0",
              "Blink\t7\t1\t13\t1\t90\t0\t0", "NoForm\t8\t1\t0\t1\t0\t0\t0", "Aura\t9\t2\t0\t1\t0\t0\t1"})
            table += row + std::string("\t1\t1\t11\t200\t1\t0\t10\t30\t20\n");
        m_store.Put(R"(\settings\Skills.txt)", table);
        m_store.Put(R"(\settings\Missles.txt)", "MissleId\tMissleName\tLifeTime\tMissleHeight\n1\tSpark\t500\t10\n");
    }

    static int CountMissiles()
    {
        int count = 0;
        for (const KRegion& region : SubWorld.m_Region)
            count += region.m_MissleList.GetNodeCount();
        return count;
    }

    // With x at -1, y is an NPC's index; otherwise the two are a point on the map.
    static void Use(KNpc& caster, int skill, int x, int y)
    {
        caster.m_SkillList.Add(skill, 1);
        caster.SendCommand(do_skill, skill, x, y);
    }
};

} // namespace

TEST_F(NpcSkill, TheMissileLeavesAtThreeFifthsOfACastThatSpeedShortens)
{
    KNpc& caster = AddPlayer(7, camp_evil);
    caster.m_CastFrame = 20;
    caster.m_CurrentCastSpeed = 50;
    Use(caster, kBolt, At(-300, 0).x, At(-300, 0).y);
    // A speed of 50 shortens 20 frames to 20 * 100 / 150 = 13 ticks, and three fifths of 13,
    // rounded down, is 7. Six ticks therefore show no missile and the seventh shows one.
    Tick(6);
    EXPECT_EQ(CountMissiles(), 0);
    Tick();
    EXPECT_EQ(CountMissiles(), 1);
    EXPECT_EQ(caster.m_Dir, 16);
    EXPECT_EQ(TickUntilStanding(caster), 13 - 7);
}

TEST_F(NpcSkill, ASelfCastKeepsTheFacingAndAMissingTargetStartsNothing)
{
    KNpc& caster = AddPlayer(7, camp_evil);
    caster.m_Dir = 20;
    for (const auto& [x, y] : {std::pair(-1, 300), {-1, 5000}, {100, 0}, {-2, 1}}) {
        Use(caster, kBolt, x, y);
        Tick();
        EXPECT_EQ(caster.m_Doing, do_stand);
    }
    Use(caster, kBolt, -1, caster.m_Index);
    Tick();
    EXPECT_EQ(caster.m_Doing, do_magic);
    EXPECT_EQ(caster.m_Dir, 20);
}

TEST_F(NpcSkill, ThePlayerNeedsFightModeManaAndAnEndedCoolDown)
{
    const auto casts = [] {
        Use(Hero(), kBolt, At(-100, 0).x, At(-100, 0).y);
        // A refused cast leaves the player standing after the first tick, so a longer count means
        // that it ran.
        return TickUntilStanding(Hero()) > 1;
    };
    EXPECT_FALSE(casts());
    Hero().m_FightMode = true;
    Hero().m_CurrentMana = 15;
    const uint32_t serial = g_nPlayerCastSerial;
    EXPECT_TRUE(casts());
    EXPECT_EQ(Hero().m_CurrentMana, 5);
    // The 5 mana left would not pay the 10 either, but no notice appears: the cool-down is checked
    // first and refuses silently. After 36 ticks it is over and the lack of mana is reported.
    EXPECT_FALSE(casts());
    EXPECT_TRUE(TakeNotices().empty());

    Tick(36);
    EXPECT_FALSE(casts());
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Nội lực không đủ "_tcvn});
    EXPECT_EQ(g_nPlayerCastSerial, serial + 1);
}

TEST_F(NpcSkill, EachMeleeFormRunsItsCourse)
{
    // The attack takes 20 ticks, a jump 12 pixels a tick, and the target is 150 pixels away.
    const struct {
        Skill skill;
        // A leap makes 12 whole steps in 150 pixels, 12 * 12 = 144. LeapStrike adds three fifths
        // of the 20 attack ticks, and Flurry sends its 3 missiles 4 ticks apart.
        int ticks, missiles, moved;
    } cases[] = {{kBlow, 20, 1, 0},         {kLeap, 12, 0, 144},    {kLeapStrike, 12 + 12, 1, 144},
                 {kDash, 4 + 1, 1, 4 * 25}, {kFlurry, 3 * 4, 3, 0}, {kBlink, 1, 0, 0},
                 {kNoForm, 1, 0, 0}};
    int y = -400;
    for (const auto& [skill, ticks, missiles, moved] : cases) {
        SCOPED_TRACE(skill);
        // Each pair gets a row of its own, 100 pixels from the next.
        y += 100;
        KNpc& fighter = AddPlayer(100 + skill, camp_evil, -100, y);
        const KNpc& target = AddNpc(testbed::kBoar, 200 + skill, -250, y);
        fighter.m_AttackFrame = 20;
        // Missiles of earlier cases may still be flying, so only the difference counts.
        const int before = CountMissiles();
        Use(fighter, skill, -1, target.m_Index);

        EXPECT_EQ(TickUntilStanding(fighter), ticks);
        EXPECT_EQ(CountMissiles() - before, missiles);
        EXPECT_EQ(fighter.GetMpsPos(), At(-100 - moved, y));
        // A form that ends without resetting these would leave the fighter deaf to orders or start
        // its next skill halfway.
        EXPECT_TRUE(fighter.m_ProcessAI);
        EXPECT_EQ(fighter.m_SpecialSkillStep, 0);
        EXPECT_EQ(fighter.m_nCurrentMeleeTime, 0);
    }
    ExpectBalancedRegions();
}

TEST_F(NpcSkill, ALeapTooShortToJumpLeavesTheFighterFreeToAct)
{
    KNpc& fighter = AddPlayer(7, camp_evil);
    const KNpc& target = AddNpc(testbed::kBoar, 8, -120, 0);
    Use(fighter, kLeap, -1, target.m_Index);
    Tick();
    EXPECT_EQ(fighter.m_Doing, do_stand);
    // The refused leap must give control back, or the walk ordered next would not start.
    EXPECT_TRUE(fighter.m_ProcessAI);
    Order(fighter, do_walk, At(-300, 0));
    Tick();
    EXPECT_EQ(fighter.m_Doing, do_walk);
}

TEST_F(NpcSkill, ThePlayerClosesInOnAnEnemyAndAttacksIt)
{
    // At 215 pixels the boar is just beyond the radius of 200, so the player has to run before
    // casting.
    const KNpc& boar = AddNpc(testbed::kBoar, 7, -215, 0);
    Hero().m_FightMode = LocalPlayer().m_RunStatus = true;
    Hero().SetActiveSkill(Hero().m_SkillList.Add(kBolt, 1));
    Hero().m_nPeopleIdx = boar.m_Index;
    Tick(10);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1][0], c2s_npcrun);
    // After the skill number come -1 and the target's ID 7, four bytes each with the lowest first.
    // The ID is sent, not the local slot index.
    EXPECT_EQ(sent[2], (Bytes{c2s_npcskill, kBolt, 0, 0, 0, 255, 255, 255, 255, 7, 0, 0, 0}));
    EXPECT_EQ(Hero().m_Doing, do_magic);
}

TEST_F(NpcSkill, OnlyALearnedAuraBecomesTheAura)
{
    Hero().m_SkillList.Add(kAura, 1);
    Hero().m_SkillList.Add(kBolt, 1);
    Hero().SetAuraSkill(kAura);
    Hero().SetAuraSkill(kBolt);
    // The bolt is learned but is no aura, so asking for it sends 0 and the aura is switched off.
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{{119, kAura, 0, 0, 0}, {119, 0, 0, 0, 0}}));
}
