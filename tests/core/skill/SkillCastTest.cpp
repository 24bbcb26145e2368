/*
 * Casts skills built from short setting rows and checks the missiles they create: position,
 * direction, delay and number. It also covers which casts are refused and that recursive or huge
 * skills come to an end. Missiles live in the shared MissleSet, so tests that cast repeatedly
 * clear them between casts.
 */
#include "tests/support/core/SkillFixture.h"

#include <fmt/format.h>

namespace {

class SkillCast : public SkillFixture {
protected:
    /// Each missile as "x,y>direction", with "!" when its ranges are narrowed. Removes them.
    static std::string TakeLayout()
    {
        std::string text;
        for (const KMissle* pMissle : Missles()) {
            const auto [x, y] = Offset(*pMissle);
            text += fmt::format("{}{},{}>{}{}", text.empty() ? "" : " ", x, y, pMissle->m_nDir,
                                pMissle->m_nKnockBack ? "!" : "");
        }
        // Removal comes after the text is built, since the loop reads the live missiles. Without
        // it the next layout would include this cast's missiles.
        RemoveMissles();
        return text;
    }
};

} // namespace

// Directions run from 0 to 63 with 0 pointing down, so 16 is left and 48 is right. Form 0 starts
// half the total width to one side: 3 missiles at spacing 40 begin at 60 and go to 20 and -20.
// Form 3 divides the circle, 64 / 3 = 21, giving 0, 21 and 42.
TEST_F(SkillCast, EveryFormLaysOutItsMissiles)
{
    UseMissle(2, "MoveKind=0");
    UseMissle(3, "MoveKind=5");
    // A facing other than 0 shows which form takes its direction from the launcher: form 7 yields
    // 8.
    Hero().m_Dir = 8;
    // All are cast straight down, at a point 200 pixels away.
    const std::pair<std::string, std::string> cases[] = {
        {"MisslesForm=0 ChildSkillNum=3 Param1=40", "60,0>16 20,0>16 -20,0>16"},
        {"MisslesForm=0 ChildSkillNum=2 Param1=40 Param2=1 ChildSkillId=2", "40,200>0 0,200>0"},
        {"MisslesForm=0 ChildSkillNum=3 Param1=10 Param2=1 ChildSkillId=3", "15,0>0! 5,0>0 -5,0>0!"},
        {"MisslesForm=1 Param1=30", "0,0>0"},
        {"MisslesForm=1 ChildSkillNum=2 Param1=30", "0,30>0 0,60>0"},
        {"MisslesForm=2 ChildSkillNum=5 Param1=4", "0,0>56! 0,0>60 0,0>0 0,0>4! 0,0>8!"},
        {"MisslesForm=2 ChildSkillNum=2 Param1=16 Param2=50", "50,0>48 0,50>0"},
        {"MisslesForm=3 ChildSkillNum=3", "0,0>0 0,0>21! 0,0>42!"},
        {"MisslesForm=3 ChildSkillNum=2 Param1=1 Param2=50", "0,250>0 0,150>32!"},
        {"MisslesForm=4", ""},
        {"MisslesForm=5 ChildSkillNum=2", "-32,-32>0 0,-32>0 -32,0>0 0,0>0"},
        {"MisslesForm=6 ChildSkillNum=2 Param1=1", "0,168>0 -32,200>0 0,200>0"},
        {"MisslesForm=7", "0,0>8"},
        {"MisslesForm=8", ""},
        {"MisslesForm=1 ChildSkillNum=2 Param1=30 BaseSkill=0 ChildSkillId=2 ChildSkillLevel=1", "0,30>0 0,60>0"},
        {"ChildSkillId=700", ""},
        {"ChildSkillId=-1", ""},
        {"SkillStyle=2", ""},
    };
    for (const auto& [row, layout] : cases) {
        // The second row is skill 2, which the row with BaseSkill=0 casts at each of its
        // positions. Child ids 700 and -1 exist nowhere, yet the cast succeeds without a missile.
        UseSkills({row, "MisslesForm=6"});
        EXPECT_TRUE(CastAt(1, 0, 200)) << row;
        EXPECT_EQ(TakeLayout(), layout) << row;
    }
}

TEST_F(SkillCast, RefusesBadLaunchersTargetsAndDirections)
{
    UseSkills({"Param1=30", "MisslesForm=3"});
    const int nHero = Hero().m_Index;

    // 64 is still accepted and means the same as 0; 65 is the first value refused. The second
    // skill, of form 3, cannot be cast by direction at all.
    EXPECT_TRUE(Skill(1).CastMissles(nHero, SKILL_SPT_Direction, 64));
    EXPECT_EQ(TakeLayout(), "0,30>0");
    EXPECT_FALSE(Skill(1).CastMissles(nHero, SKILL_SPT_Direction, 65));
    EXPECT_FALSE(Skill(2).CastMissles(nHero, SKILL_SPT_Direction, 1));
    EXPECT_FALSE(Skill(1).Cast(nHero, SKILL_SPT_TargetIndex, 200));
    EXPECT_FALSE(Skill(1).Cast(nHero, SKILL_SPT_TargetIndex, MAX_NPC));
    EXPECT_FALSE(Skill(1).Cast(MAX_NPC, 100, 100));
    EXPECT_FALSE(Skill(1).Cast(5, 100, 100, 0, SKILL_SLT_Missle));
    // An empty layout shows that none of the refused casts left a missile behind.
    EXPECT_EQ(TakeLayout(), "");
}

// The base delay is 2 and the step 3. Style 0 uses the base alone and style 1 adds one step to
// all. Style 2 adds a step per missile, 2, 5, 8, and style 5 grows from the middle outwards, so
// the third missile starts first.
TEST_F(SkillCast, StartDelaysFollowTheGenerateStyle)
{
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {2, 2, 2, 2, 2}}, {1, {5, 5, 5, 5, 5}}, {2, {2, 5, 8, 11, 14}}, {5, {8, 5, 2, 5, 8}}};
    for (const auto& [nStyle, expected] : cases) {
        UseSkills({fmt::format("ChildSkillNum=5 WaitTime=2 MslsGenerateData=3 MslsGenerate={}", nStyle)});
        CastAt(1, 0, 200);
        std::vector<int> delays;
        for (const KMissle* pMissle : Missles()) {
            delays.push_back(pMissle->m_nStartLifeTime);
            // The delay is added to the life time, so a missile that starts late still flies its
            // full 20 ticks.
            EXPECT_EQ(pMissle->m_nLifeTime, 20 + delays.back());
        }
        EXPECT_EQ(delays, expected) << nStyle;
        RemoveMissles();
    }
}

// Skills 1 and 2 start each other, and each may fire once, hence two missiles. Skill 3 is its own
// child and yields none. A start skill that does not exist makes the cast fail.
TEST_F(SkillCast, ChainsThatLeadBackEndAndAFullPoolIsHarmless)
{
    UseSkills({"StartEvent=1 StartSkillId=2", "StartEvent=1 StartSkillId=1",
               "MisslesForm=6 BaseSkill=0 ChildSkillId=3 ChildSkillLevel=1", "StartEvent=1 StartSkillId=99",
               "MisslesForm=3 ChildSkillNum=2000000000"});

    EXPECT_TRUE(CastAt(1, 0, 200));
    EXPECT_EQ(TakeLayout(), "0,0>0 0,0>0");
    EXPECT_TRUE(CastAt(3, 0, 200));
    EXPECT_EQ(TakeLayout(), "");
    EXPECT_FALSE(CastAt(4, 0, 200));

    // Two billion missiles are asked for, but the pool takes 999. The cast must stop there and
    // still succeed, and all of them must expire normally.
    EXPECT_TRUE(CastAt(5, 0, 200));
    EXPECT_EQ(MissleSet.GetCount(), 999);
    Tick(25);
    EXPECT_EQ(MissleSet.GetCount(), 0);
}

TEST_F(SkillCast, OnlyTheLocalPlayerIsHeldToTheLimits)
{
    // The enemy stands 100 pixels away, and a radius of 95 still reaches it while 94 does not.
    KNpc& enemy = AddEnemy(1, 100, 0);
    Hero().m_bRideHorse = true;
    const struct {
        std::string row;
        bool bAllowed;
    } cases[] = {
        {"", true},
        {"TargetOnly=1 AttackRadius=95", true},
        {"TargetOnly=1 AttackRadius=94", false},
        {"ReqLevel=10", true},
        {"ReqLevel=11", false},
        {"EqtLimit=-1", true},
        {"EqtLimit=0", false},
        {"HorseLimit=1", false},
        {"HorseLimit=2", true},
        {"HorseLimit=3", false},
        {"Attrib=1", false},
    };
    for (const auto& [row, bAllowed] : cases) {
        UseSkills({"", row});
        // These are fresh variables for each row because CanCastSkill takes them by reference and
        // may rewrite them, as the TargetSelf case below shows.
        int nParam1 = SKILL_SPT_TargetIndex;
        int nEnemy = enemy.m_Index;
        int nHero = Hero().m_Index;
        EXPECT_EQ(Skill(2).CanCastSkill(nHero, nParam1, nEnemy), bAllowed) << row;
        // The enemy passes under every row, so these limits bind the player alone. The hero aiming
        // at itself is refused under every row, as none sets TargetSelf.
        EXPECT_TRUE(Skill(2).CanCastSkill(nEnemy, nParam1, nHero)) << row;
        EXPECT_FALSE(Skill(2).CanCastSkill(nHero, nParam1, nHero)) << row;
    }

    UseSkills({"TargetSelf=1"});
    Point aim{500, 500};
    EXPECT_TRUE(Skill(1).CanCastSkill(Hero().m_Index, aim.first, aim.second));
    // A self-targeted skill replaces the ground point with a target: -1 in the first value, the
    // caster's index in the second.
    EXPECT_EQ(aim, Point(-1, Hero().m_Index));
}
