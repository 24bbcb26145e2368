/*
 * Checks what the local player's record works out and says: figures derived from attributes and
 * skills, notices about changes, and the bytes of requests to the server. The fixture first syncs
 * a level 20 character with fixed attributes, and the expected numbers follow from those values
 * and the sample's tables. Most tests then change one thing through the player or the hero and
 * read the result from the hero's current figures, from the notices or from what was sent.
 */
#include "core/skill/KSkillManager.h"
#include "tests/core/player/PlayerFixture.h"
#include "tests/support/ScratchStore.h"

using testbed::kFireBall;
using testbed::kIceDarts;

class PlayerTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        m_me.SyncCurPlayer({.m_dwID = kPlayerId,
                            .m_btBitParam = CURPLAYER_INNER_DAMAGE,
                            .m_btLevel = 20,
                            .m_btSeries = series_water,
                            .m_wStrength = 31,
                            .m_wDexterity = 42,
                            .m_wVitality = 20,
                            .m_wEngergy = 7,
                            .m_nExp = 1000,
                            .m_nNextExp = 1500,
                            .m_dwLeadExp = 400});
        // Entering the world and the sync may leave records of their own; a test should see what
        // it causes itself.
        ClearRecords();
    }

    /// Turns a sample skill into a passive one that adds 10 defence for each level.
    static void MakePassive(int nSkillID, int nCategory)
    {
        // Each level is a record of its own, so all ten are changed. A skill at level 2 then gives
        // 20 defence, and the same skill raised by 3 levels gives 50.
        for (int nLevel = 10; nLevel >= 1; --nLevel) {
            KSkill& skill = *g_SkillManager.GetOrdinSkill(nSkillID, nLevel);
            skill.m_eSkillStyle = SKILL_SS_PassivityNpcState;
            skill.m_nAttrib = nCategory;
            skill.m_StateAttribs[0] = {magic_adddefense_v, {10 * nLevel, -1, 0}};
            skill.m_nStateAttribsNum = 1;
        }
    }
};

TEST(PlayerRecord, KeepsItsOwnSlotUntilReleasedAndNeverANegativeOne)
{
    // No core is started here: the record has to manage its slot number alone, and a negative
    // number becomes 0, the same as after a release.
    KPlayer record;
    record.SetPlayerIndex(1);
    EXPECT_EQ(record.GetPlayerIndex(), 1);
    record.SetPlayerIndex(-3);
    EXPECT_EQ(record.GetPlayerIndex(), 0);
    record.SetPlayerIndex(1);
    record.Release();
    EXPECT_EQ(record.GetPlayerIndex(), 0);
}

TEST_F(PlayerTest, FiguresFollowFromTheAttributesAndTheTables)
{
    EXPECT_EQ(Hero().m_CurrentAttackRating, 140);
    EXPECT_EQ(Hero().m_CurrentDefend, 10);
    EXPECT_EQ(Hero().m_PhysicsDamage.nValue[2], 7);
    EXPECT_EQ(Hero().m_FireResist, 6);
    // Level 2 ends at 2 * 2 * 100 = 400 experience, and reaching the end already counts as the
    // next level. The 400 points therefore make level 3, which ends at 900.
    EXPECT_EQ(m_me.m_dwLeadLevel, 3);
    EXPECT_EQ(m_me.m_dwNextLevelLeadExp, 900u);

    const int nLife = Hero().m_LifeMax;
    m_me.s2cGetCurAttribute({.m_btAttribute = UIPA_VITALITY, .m_nBasePoint = 23, .m_nLeavePoint = 2});
    // Vitality goes from 20 to 23, and each of the 3 points brings 5 life.
    EXPECT_EQ(Hero().m_LifeMax, nLife + 15);
    m_me.s2cGetCurAttribute({.m_btAttribute = UIPA_RESET, .m_nLeavePoint = 9});
    EXPECT_EQ(Hero().m_CurrentAttackRating, 72);
    EXPECT_EQ(m_me.m_nAttributePoint, 9);
}

TEST_F(PlayerTest, LeadershipLevelsKeepThePresentLevelOrSearchTheTable)
{
    // The sample table ends level n at n * n * 100 experience.
    const KTeamLeadExp& levels = PlayerSet.m_cLeadExp;
    // 150 at level 5 stays at 5, since it is below that level's end of 2500 and the lower bound is
    // not asked for. 1000 at level 3 is past 900 but below 1600, so the next level fits. 2000 is
    // past both and the search finds level 5. A present level of 120 is held to the last level,
    // 100, and so is experience beyond the table.
    const struct {
        uint32_t dwExp;
        int nPresent;
        int nLevel;
    } cases[] = {{0, 7, 1},    {150, 0, 2},      {150, 5, 5},         {1000, 3, 4},
                 {2000, 3, 5}, {1000, 120, 100}, {UINT32_MAX, 0, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(levels.GetLevel(c.dwExp, c.nPresent), c.nLevel) << c.dwExp << " at " << c.nPresent;

    // Past the present level and the next, the search starts at level 1, in whatever order the table runs.
    ScratchStore store;
    store.Put(R"(\settings\npc\player\level_lead_exp.txt)", "Level\tExp\tMembers\n1\t1000\t3\n2\t100\t3\n3\t200\t3\n");
    KTeamLeadExp unordered;
    ASSERT_TRUE(unordered.Init());
    // The sample's own table ends level 1 at 100, so 1000 proves that the scratch table was read.
    ASSERT_EQ(unordered.GetLevelExp(1), 1000u);
    // 500 is past the ends of level 2 (100) and level 3 (200), and the search from level 1 stops
    // at once, as 500 is below 1000.
    EXPECT_EQ(unordered.GetLevel(500, 2), 1);
}

TEST_F(PlayerTest, MeridiansCountOnceAndAnUnknownKindIsSkipped)
{
    m_me.m_MerLevel[0] = 3;
    m_me.UpdataCurData();
    m_me.UpdataCurData();
    // The second update must start from the base again, or the bonus would be counted twice. Of
    // the 13 points, 8 come from the third level and 5 from the two before it.
    EXPECT_EQ(Hero().m_CurrentDefend, 10 + 5 + 8);

    PlayerSet.m_MerLvType[0][2] = 1'000'000;
    m_me.UpdataCurData();
    EXPECT_EQ(Hero().m_CurrentDefend, 10 + 5);
}

TEST_F(PlayerTest, LevelsAndExperienceAreAnnouncedWhole)
{
    Hero().m_CurrentLife = 1;
    // The first notice gives what was missing to the next level, 1500 - 1000 = 500. Experience
    // then counts from 0, so the next sync is announced as a gain of the full 5000000000, a number
    // that does not fit in 32 bits.
    m_me.s2cLevelUp({.m_btLevel = 21, .m_nAttributePoint = 5, .m_nNextExp = 2000});
    m_me.s2cSetExp(5'000'000'000);
    m_me.s2cSetExp(4'999'999'900);

    EXPECT_EQ(TakeNotices(),
              (Texts{"Bạn nhận được 500 điểm kinh nghiệm"_tcvn, "Bạn nhận được 5 điểm tiềm năng"_tcvn,
                     "Đẳng cấp của bạn được thăng lên 21 cấp"_tcvn, "Bạn nhận được 5000000000 điểm kinh nghiệm"_tcvn,
                     "Bạn bị mất 100 điểm kinh nghiệm"_tcvn}));
    EXPECT_EQ(Hero().m_CurrentLife, Hero().m_CurrentLifeMax);
}

TEST_F(PlayerTest, ShownDamageTakesBonusLevelsEnhancementAndEnergy)
{
    Hero().m_SkillList.Add(kFireBall, 2);
    m_me.SetRightSkill(kFireBall);
    // The learned level 2 and this bonus level make the level 3 that the numbers below start from.
    m_me.AddFactionSkill(1, kFireBall);
    Hero().m_SkillEnhance = 10;
    Hero().m_CurrentFireEnhance = 50;
    Hero().m_DamagePlusPer = 100;

    // Level 3 deals 30 to 42.
    int nMin = 0, nMax = 0;
    m_me.GetEchoDamage(nMin, nMax, button_right);
    // The skill enhancement of 10 percent turns 30 into 33 and 42 into 46, the fraction dropped.
    // Half of 46 is the 23 that fire adds to the maximum, 7 is the energy, and the 100 percent at
    // the end doubles the sums to 80 and 152.
    EXPECT_EQ(nMin, (33 + 7) * 2);
    EXPECT_EQ(nMax, (46 + 23 + 7) * 2);
}

TEST_F(PlayerTest, ShownDamageTakesTheEnhancementOfItsWeaponKindAndNoneForAnUnknownKind)
{
    Hero().m_SkillList.Add(kFireBall, 1);
    m_me.SetRightSkill(kFireBall);
    KSkill& skill = *g_SkillManager.GetOrdinSkill(kFireBall, 1);
    skill.m_bIsPhysical = true;
    skill.m_DamageAttribs = {};
    skill.m_DamageAttribs[damageslot_physics] = {magic_physicsenhance_p, {10, 0, 0}};
    Hero().m_CurrentMeleeEnhance = {0, 0, 50, 0, 0, 0, 0};

    // A sword of kind 2 is known; a kind past the seven melee kinds adds nothing, and reads nothing beyond them.
    for (const auto& [nParticular, nBonus] : {std::pair{2, 50}, std::pair{9, 0}}) {
        KItem sword;
        sword.m_CommonAttrib.nDetailType = equip_meleeweapon;
        sword.m_CommonAttrib.nParticularType = static_cast<int16_t>(nParticular);
        sword.m_CommonAttrib.nWidth = sword.m_CommonAttrib.nHeight = 1;
        const int nWorn = ItemSet.Add(sword);
        Item[nWorn].m_dwID = 0x70;
        ASSERT_NE(m_me.m_ItemList.Add(nWorn, pos_equip, itempart_weapon, 0), 0);
        // Set once the sword is worn, so that nothing done by wearing it alters the base of 100 to
        // 200. The skill adds 10 percent, giving 110 and 220, and the weapon's 50 percent is taken
        // from the base too: 50 and 100 more.
        Hero().m_PhysicsDamage = {magic_physicsdamage_v, {100, 0, 200}};

        int nMin = 0, nMax = 0;
        m_me.GetEchoDamage(nMin, nMax, button_right);
        EXPECT_EQ(nMin, 110 + nBonus) << nParticular;
        EXPECT_EQ(nMax, 220 + 2 * nBonus) << nParticular;
        // The weapon's place has to be free for the next kind.
        m_me.m_ItemList.Remove(nWorn, false);
    }
}

TEST_F(PlayerTest, BonusLevelsComeAndGoWithoutATrace)
{
    MakePassive(kFireBall, skillattrib_graded);
    MakePassive(kIceDarts, 0);
    Hero().m_SkillList.Add(kFireBall, 2);

    m_me.AddAllSkill(3);
    EXPECT_EQ(Hero().m_CurrentDefend, 10 + 50);
    // The ice darts were never learned, yet the bonus alone lends them 4 levels and so 40 defence.
    // A negative skill number together with negative levels takes the bonus back.
    m_me.AddFactionSkill(4, kIceDarts);
    EXPECT_EQ(Hero().m_CurrentDefend, 10 + 50 + 40);
    m_me.AddFactionSkill(-4, -kIceDarts);
    EXPECT_EQ(Hero().m_CurrentDefend, 10 + 50);
    m_me.UpdataCurData();
    // The update drops the bonus levels and leaves the learned level 2 of the fire ball.
    EXPECT_EQ(Hero().m_CurrentDefend, 10 + 20);
    EXPECT_EQ(m_me.ResetSkillPoint(2), 2);
    EXPECT_EQ(Hero().m_CurrentDefend, 10);
}

TEST_F(PlayerTest, RequestsHaveTheServersBytes)
{
    const int nItem = Give(0x55, {pos_equiproom, 1, 2});
    m_me.m_szAdvString = "ab";
    // Numbers are sent with the lowest byte first: 254 becomes fe000000. An empty string means
    // that nothing may be sent, as for 255 points or a cell outside the bag. The lock request
    // names the item by its ID 0x55 and not by its slot, and the typed text fills a field of 32
    // bytes, the letter and 31 zeros.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { m_me.ApplyAddBaseAttribute(2, 254); }, "5f02fe000000"},
        {[&] { m_me.ApplyAddBaseAttribute(0, 255); }, ""},
        {[&] { m_me.DialogNpc(m_me.m_nIndex, true); }, "75e803000001000000"},
        {[&] { m_me.ThrowAwayItem(1, 2); }, "66010000000100000002000000"},
        {[&] { m_me.ThrowAwayItem(99, 2); }, ""},
        {[&] { m_me.LockItem(nItem, true); }, "8d5500000001"},
        {[&] { m_me.ActiveSale(); }, "8704006162"},
        {[&] { m_me.ChangePass(1, 2, false); }, "8504000100000002000000"},
        {[&] { m_me.AutoActiveEx(1, 2, 3, 4); }, "5d01030400000002000000"},
        {[&] { m_me.GetInputToServer(1, "a"); }, "5c010061" + std::string(62, '0')},
        {[&] { m_me.OnSelectFromUI(2, 1, UI_TALKDIALOG); }, "670201"},
        {[&] { m_me.OnSelectFromUI(2, 1, UI_NOTEINFO); }, ""},
        {[&] { m_me.RequestTax(); }, "91"},
    };
    for (const auto& [request, bytes] : cases) {
        request();
        EXPECT_EQ(Sent(), bytes);
    }
}

TEST_F(PlayerTest, AnEnmityDuelCountsDownAndEndsWithAnExercise)
{
    m_me.m_cPK.SetEnmityPKState(1, 7, "Foe");
    for (int i = 0; i < 250; ++i)
        m_me.Active();
    EXPECT_EQ(m_me.m_cPK.GetEnmityPKTime(), 0);
    m_me.m_cPK.SetEnmityPKState(2);
    // The new state was set without a name, so the foe's must survive from the first call.
    EXPECT_EQ(m_me.m_cPK.GetEnmityPKAimName(), "Foe");

    ClearRecords();
    m_me.m_cPK.SetExercisePKState(1, 8, "Friend");
    m_me.m_cPK.SetEnmityPKState(0);
    // The end of the enmity duel is the one notice: the exercise that began before it is not
    // announced.
    EXPECT_EQ(TakeNotices(), Texts{"Nhiệm vụ cừu sát của bạn kết thúc"_tcvn});
}
