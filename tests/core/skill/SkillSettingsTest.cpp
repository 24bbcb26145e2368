/*
 * Covers skills from loading to display: settings rows, level data, the learnt-skill list,
 * description texts and the thief skill. UseSkills turns rows into skills numbered from 1, and the
 * tests then read them through the skill manager or through the hero's list. The four suite names
 * are aliases of one fixture and share its setup.
 */
#include "base/text/Literals.h"
#include "core/player/KPlayer.h"
#include "core/shell/GameDataDef.h"
#include "core/skill/KThiefSkill.h"
#include "tests/support/core/SkillFixture.h"

using SkillSettings = SkillFixture;
using SkillList = SkillFixture;
using SkillDesc = SkillFixture;
using ThiefSkill = SkillFixture;

TEST_F(SkillSettings, StylesDecideTheObject)
{
    // The last row carries SkillId=4 and so replaces the fourth row; its style of -1 leaves skill
    // 4 without an object. Style 20 falls back to the missile style.
    UseSkills({"SkillStyle=20", "SkillStyle=4", "SkillStyle=13", "", "SkillId=4 SkillStyle=-1"});

    EXPECT_EQ(Skill(1).GetSkillStyle(), SKILL_SS_Missles);
    EXPECT_EQ(Skill(1).GetAttackRadius(), 50);
    EXPECT_EQ(&Skill(1, 64), &Skill(1, 64));
    // A skill of style 13 has one object for all levels and is not handed out as an ordinary
    // skill, so GetOrdinSkill answers null.
    EXPECT_EQ(g_SkillManager.GetSkill(3, 9), g_SkillManager.GetSkill(3, 1));
    EXPECT_EQ(g_SkillManager.GetOrdinSkill(3, 1), nullptr);
    // The pairs cover styles without an object and the limits: levels run from 1 to 64, and ids 0
    // and 2501 are out of range.
    for (const auto& [nId, nLevel] : {Point{2, 1}, {4, 1}, {1, 0}, {1, 65}, {0, 1}, {2501, 1}})
        EXPECT_EQ(g_SkillManager.GetSkill(nId, nLevel), nullptr) << nId << " at " << nLevel;
}

// A line breaks after 40 visible characters. The first part has 40 letters plus tags, so a break
// follows it. An <enter> already in the text restarts the count, and the next break comes 40
// letters later, before the z.
TEST_F(SkillSettings, TagsDoNotCountTowardALine)
{
    const std::string ten(10, 'a');
    const std::string first = ten + "<color=Red>" + ten + "<color><bclr=Black>" + ten + ten;
    const std::string rest = ten + "<enter>" + ten + ten + ten + ten;
    UseSkills({"SkillDesc=" + first + rest + "z"});

    EXPECT_EQ(Skill(1).m_szSkillDesc, first + "<enter>" + rest + "<enter>z");
}

// L stands for the level and is replaced as text, so L0.9 at level 5 reads 50.9 and is cut to 50.
TEST_F(SkillSettings, LevelDataIsSortedByKind)
{
    UseSkills({"CostValue=9 @skill_cost_v=05 @skill_attackradius=L0.9 @physicsdamage_v=1,0,2 @physicsenhance_p=L "
               "@lifemax_v=7,-1 @life_v=8 @addskilldamage1=2,5,L @missle_speed_v=3 @skill_flyevent=1,6,2 "
               "@skill_desc=xL @unknown=1"});

    for (const int nLevel : {5, 2}) {
        const KSkill& skill = Skill(1, nLevel);
        EXPECT_EQ(skill.GetSkillCost(), 9);
        EXPECT_EQ(skill.GetAttackRadius(), nLevel * 10);
        // Damage attributes have fixed places: this one sits at index 2 although just two were
        // given.
        EXPECT_EQ(skill.m_DamageAttribs[2], (KMagicAttrib{magic_physicsenhance_p, {nLevel}}));
        EXPECT_EQ(skill.m_nDamageAttribsNum, 2);
        ASSERT_EQ(skill.StateAttribs().size(), 1u);
        // The second value -1 makes lifemax_v a lasting state, while life_v, given without one,
        // counts as immediate.
        EXPECT_EQ(skill.StateAttribs()[0], (KMagicAttrib{magic_lifemax_v, {7, -1}}));
        EXPECT_EQ(skill.ImmediateAttribs().size(), 2u);
        EXPECT_EQ(skill.MissleAttribs().size(), 1u);
        EXPECT_EQ(std::tuple(skill.m_bFlyingEvent, skill.m_nFlyEventTime, skill.m_nFlySkillId), std::tuple(true, 6, 2));
        EXPECT_EQ(skill.m_SkillDescSpecial, "x" + std::to_string(nLevel));
    }
}

TEST_F(SkillSettings, AFailedCallEndsTheLevelAndFullListsDropTheRest)
{
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += " @life_v=" + std::to_string(i);
    UseSkills({"@skill_cost_v=7 @skill_param1_v=fail @skill_param2_v=3", twenty});

    // The cost was read before the failing call and stays 7. The failure ends the whole level, so
    // the valid third entry is not applied either.
    EXPECT_EQ(std::tuple(Skill(1).m_nCost, Skill(1).m_nValue1, Skill(1).m_nValue2), std::tuple(7, 0, 0));
    ASSERT_EQ(Skill(2).ImmediateAttribs().size(), 14u);
    // Twenty entries are offered and the first 14 kept. The check on m_StateAttribs makes sure
    // that the surplus did not spill into the neighbouring list.
    EXPECT_EQ(Skill(2).ImmediateAttribs().back().nValue[0], 14);
    EXPECT_EQ(Skill(2).m_StateAttribs[0], KMagicAttrib{});
}

TEST_F(SkillList, LevelsTrainingAndCoolDowns)
{
    // L00 turns into 200 at level 2 and 300 at level 3, so the experience needed reveals which
    // level's data was loaded.
    std::vector<std::string> rows(80, "MaxLevel=5 @skill_skillexp_v=L00");
    UseSkills(rows);
    KSkillList& list = Hero().m_SkillList;

    EXPECT_EQ(list.Add(7, 2), 1);
    list.SetSkillCurExp(7, 50);
    // Adding a known skill again at the same level returns the same place and must not reset its
    // training, so 50 remains. A level change does reset it.
    EXPECT_EQ(list.Add(7, 2), 1);
    EXPECT_EQ(Point(list.m_Skills[1].SkillCurExp, list.m_Skills[1].SkillExp), Point(50, 200));
    list.SetSkillLevel(7, 3);
    EXPECT_EQ(Point(list.m_Skills[1].SkillCurExp, list.m_Skills[1].SkillExp), Point(0, 300));
    list.SetSkillLevel(7, 6);
    // The maximum is 5, yet level 6 was accepted, with no further experience to gain. 64 is
    // ignored and the level stays 6.
    list.SetSkillLevel(7, 64);
    EXPECT_EQ(Point(list.GetLevel(7), list.m_Skills[1].SkillExp), Point(6, 0));

    list.SetNextCastTime(7, 100, 18);
    EXPECT_FALSE(list.CanCast(7, 99));
    EXPECT_TRUE(list.CanCast(7, 100));
    EXPECT_FALSE(list.CanCast(8, 100));

    // Skill 7 is already listed, so ids 1 to 79 fill the 79 places and skill 80 finds none.
    for (int nId = 1; nId < 80; ++nId)
        EXPECT_NE(list.Add(nId, 1), 0);
    EXPECT_EQ(list.Add(80, 1), 0);
    EXPECT_TRUE(list.Remove(7));
    EXPECT_EQ(list.GetLevel(7), -1);
    // A place is free now, but there is no skill 81. Skill 80 then gets place 1, the one that
    // skill 7 had.
    EXPECT_EQ(list.Add(81, 1), 0);
    EXPECT_EQ(list.Add(80, 1), 1);
}

// Adding and raising the skill leave the defence alone; lowering it applies the state at once. The
// bonus of 2 counts too: level 4 + 2 = 6, and L0 becomes 60. Removing the skill takes the state
// away again.
TEST_F(SkillList, LoweringAPassiveSkillRenewsItsState)
{
    UseSkills({"SkillStyle=3 Attrib=3 @adddefense_v=L0,-1"});
    KNpc& hero = Hero();
    const int nBase = hero.m_CurrentDefend;
    LocalPlayer().m_AllSkillPoint = 2;

    hero.m_SkillList.Add(1, 4);
    hero.m_SkillList.SetSkillLevel(1, 5);
    EXPECT_EQ(hero.m_CurrentDefend, nBase);
    hero.m_SkillList.SetSkillLevel(1, 4);
    EXPECT_EQ(hero.m_CurrentDefend, nBase + 60);
    hero.m_SkillList.Remove(1);
    EXPECT_EQ(hero.m_CurrentDefend, nBase);
}

TEST_F(SkillList, EachWindowListKeepsItsOwnKinds)
{
    UseSkills({"Attrib=1", "Attrib=3", "Attrib=3 LRSkill=1 StateSpecialId=4", "Attrib=2 LRSkill=2 IsAura=1",
               "SkillStyle=13", "SkillStyle=2 LRSkill=3 TargetSelf=1", "Attrib=3"});
    KSkillList& list = Hero().m_SkillList;
    // Skill 7 is added at level 0. It appears in the full skill list but is not offered for either
    // hand.
    for (int nId = 1; nId <= 7; ++nId)
        list.Add(nId, nId == 7 ? 0 : 1);

    const auto shown = [&](auto fill) {
        std::array<KUiSkillData, MAX_UI_SKILLS> records;
        std::string ids;
        // The list function fills the array and returns the number of records, and first() limits
        // the loop to those.
        for (const KUiSkillData& record : std::span(records).first((list.*fill)(records)))
            ids += std::to_string(record.uId);
        return ids;
    };
    const auto offered = [&](auto fill) {
        std::array<TeskUiSkillData, 10> records;
        std::string names;
        for (const TeskUiSkillData& record : std::span(records).first((list.*fill)(records)))
            names += record.SkillName;
        return names;
    };
    // Skill 1 with Attrib=1 is missing from the first list but can be used by both hands.
    // LRSkill=1 restricts a skill to the left, 2 to the right, and 3 keeps it out of both.
    EXPECT_EQ(shown(&KSkillList::GetSkillSortList), "23457");
    EXPECT_EQ(shown(&KSkillList::GetLeftSkillSortList), "123");
    EXPECT_EQ(shown(&KSkillList::GetRightSkillSortList), "1245");
    EXPECT_EQ(offered(&KSkillList::GetLeftAutoList), "S2");
    EXPECT_EQ(offered(&KSkillList::GetRightStateEnemyList), "S3");
    EXPECT_EQ(offered(&KSkillList::GetAuraAutoList), "S4");
    EXPECT_EQ(offered(&KSkillList::GetRightInitiativeList), "S6");
}

// Skill 1 is learnt at 3 and the bonus adds 2, so the text shows 5 with cost 5, and the next level
// costs 6. Skill 2 at 5 + 2 supports it with 7%. Training is 100 of 400, or 25%.
TEST_F(SkillDesc, ShowsBonusSupportTrainingEventsLimitsAndTheNextLevel)
{
    UseSkills({"Attrib=77 SkillDesc=Text EqtLimit=0 HorseLimit=1 CollideEvent=1 CollidSkillId=2 @skill_cost_v=L "
               "@skill_showevent=1 @skill_skillexp_v=400",
               "SkillCostType=2 CostValue=3 @addskilldamage1=1,0,L"});
    KSkillList& list = Hero().m_SkillList;
    list.Add(1, 3);
    list.Add(2, 5);
    list.SetSkillCurExp(1, 100);
    LocalPlayer().m_AllSkillPoint = 2;

    EXPECT_EQ(KSkill::GetDesc(1, 3, Hero().m_Index, true),
              "<color=Yellow>S1\n<bclr=Black><color>\nText\n\n"
              "Đẳng cấp hiện thời: <color=Blue>5 (3+2)<color>\n"
              "Hỗ trợ từ các kỹ năng khác: +7%\n"
              "\nMức độ luyện: 25.00%\n\n"
              "Tiêu hao nội lực: 5\nPhạm vi hiệu quả: 50\n"
              "\n<color=Blue>Tầng thứ 2:<color><color=Yellow> S2 <color>\nTiêu hao sinh lực: 3\n"
              "\nHạn chế vũ khí: <color=Cyan>Kiếm<bclr=Black><color>\n"
              "\nTrong lúc cưỡi ngựa không thể thi triển\n"
              "\n<color=Red>Đẳng cấp tiếp theo\n\n"
              "Tiêu hao nội lực: 6\nPhạm vi hiệu quả: 50\n"
              "\n<color=Blue>Tầng thứ 2:<color><color=Yellow> S2 <color>\nTiêu hao sinh lực: 3\n"_tcvn);

    // An unlearnt skill gets no bonus: its next level is 1, with cost 1, rather than 3.
    EXPECT_TRUE(KSkill::GetDesc(1, 0, Hero().m_Index, true).find("theo\n\nTiêu hao nội lực: 1\n"_tcvn) !=
                std::string::npos);
    g_nCpnDescOn = true;
    g_nCpnDescExp = 900;
    // The companion's view shows the plain level 3 and its own experience. 900 of 400 would exceed
    // the bar, so the text stops at 99.99%.
    EXPECT_TRUE(KSkill::GetDesc(1, 3, Hero().m_Index, false).find("thời: 3\n\nMức độ luyện: 99.99%"_tcvn) !=
                std::string::npos);
    // The switch is a global, so leaving it on would change the descriptions that later tests
    // read.
    g_nCpnDescOn = false;
}

TEST_F(ThiefSkill, ChecksItsTargetAndOnlyPlaysAShow)
{
    m_store.Put(R"(\settings\thiefskill.txt)",
                "Id\tTargetOnly\tReqLevel\tCost\tTimePerCast\tTargetMovie\tTargetMovieInfo\n"
                "1\t1\t5\t10\t45\t\\spr\\skill\\burst_ice.spr\t8,1,1\n");
    UseSkills({"SkillStyle=13"});
    // Casting to a reference throws if style 13 did not produce a KThiefSkill, so the test fails
    // here rather than further on.
    const auto& trick = dynamic_cast<KThiefSkill&>(*g_SkillManager.GetSkill(1, 1));
    const auto allows = [&](int nParam1, int nParam2) { return trick.CanCastSkill(Hero().m_Index, nParam1, nParam2); };
    KNpc& near = AddNpc(PLAYER_MALE_NPCTEMPLATEID, 1, 105, 0);

    // A player 105 pixels away is still in reach, one at 106 is not. The other refusals are an
    // enemy that is no player, a point on the ground, and a player in the event camp.
    EXPECT_TRUE(allows(-1, near.m_Index));
    EXPECT_FALSE(allows(-1, AddNpc(PLAYER_MALE_NPCTEMPLATEID, 2, 106, 0).m_Index));
    EXPECT_FALSE(allows(-1, AddEnemy(3, 40, 0).m_Index));
    EXPECT_FALSE(allows(testbed::kArrival.x, testbed::kArrival.y));
    near.m_CurrentCamp = camp_event;
    EXPECT_FALSE(allows(-1, near.m_Index));

    Hero().m_CurrentManaMax = 2000;
    // The cost of 10 is a percentage of the caster's full mana: 2000 gives 200. The cast time of
    // 45 ticks is shown as 2.50 seconds, at 18 ticks each.
    EXPECT_EQ(trick.GetSkillCost(&Hero()), 200);
    EXPECT_EQ(trick.GetSkillCost(), 10000);
    EXPECT_NE(trick.GetDesc().find("2.50"), std::string::npos);

    trick.DoSkill(Hero(), -1, near.m_Index);
    EXPECT_EQ(Hero().m_Doing, do_special2);
    ASSERT_EQ(MissleSet.GetCount(), 1);
    // The show appears at the target's position rather than the caster's, and is gone again within
    // 12 ticks.
    EXPECT_EQ(Offset(*Missles()[0]), Point(105, 0));
    Tick(12);
    EXPECT_EQ(MissleSet.GetCount(), 0);
}
