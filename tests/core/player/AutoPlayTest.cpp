/*
 * Drives the automatic fighting and picking of the local player one step at a time and checks
 * which enemy or object it goes for. A step is one call of AutoFight or AutoPick with the settings
 * that the fixture prepares; the choice is then read from the hero's target, the player's own
 * fields or the bytes sent. The lists of given-up targets age by a separate call, so a test
 * decides how much time passes for them.
 */
#include "core/object/KObjSet.h"
#include "core/skill/KSkillManager.h"
#include "tests/core/player/PlayerFixture.h"

using Fight = TeskAutoStruct;
using testbed::kArrival;

class AutoPlayTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        Hero().m_FightMode = true;
        Hero().m_SkillList.Add(testbed::kFireBall, 1);
        m_me.SetLeftSkill(testbed::kFireBall);
        m_fight.nAutoParam[Fight::nVision] = 400;
        m_fight.nAutoParam[Fight::bKillNpc] = 1;
        m_fight.nSeries[0] = series_num;
        m_pick.nParam[TeskPickStruct::nVision] = 400;
        ClearRecords();
    }

    static KNpc& AddBoar(uint32_t dwID, int dx, int nSeries = series_metal)
    {
        KNpc& boar = AddNpc(testbed::kBoar, dwID, dx, 0);
        boar.m_Camp = boar.m_CurrentCamp = camp_animal;
        boar.m_Series = nSeries;
        return boar;
    }

    // The kind is set after the object is made, so template 1 serves for items and money alike. A
    // refused drop gives -1, which the maximum turns into slot 0 to keep the index inside the
    // table. The item's ID is the object's plus 5.
    static KObj& Drop(int nID, OBJ_KIND eKind, int dx, int nHeight = 1)
    {
        const KObjItemInfo info{
            .m_nItemWidth = 1, .m_nItemHeight = nHeight, .m_Genre = item_equip, .m_dwItemID = 5u + nID};
        KObj& object = Object[std::max(ObjSet.ClientAdd(nID, 1, 0, 0, 0, kArrival.x + dx, kArrival.y, info, false), 0)];
        object.m_nKind = eKind;
        return object;
    }

    TeskAutoStruct m_fight;
    TeskPickStruct m_pick;
};

TEST_F(AutoPlayTest, ThePreferredSeriesBeatsTheNearestEnemy)
{
    const int nNear = AddBoar(1, 100).m_Index;
    const int nFar = AddBoar(2, 200, series_water).m_Index;
    AddBoar(3, 300, 77);
    const uint8_t order[] = {series_water, 0, 1, 3, 4};

    EXPECT_EQ(m_me.FindNearEnemy(400, true, 0, 0, false, false, false), nNear);
    // The water boar at 200 beats the metal one at 100 because its series comes first in the
    // order. With a range of 200 it is no longer seen, as the distance has to be less than the
    // range, and the nearer boar is taken.
    EXPECT_EQ(m_me.FindNearEnemy(400, true, 0, 0, false, false, false, order), nFar);
    EXPECT_EQ(m_me.FindNearEnemy(200, true, 0, 0, false, false, false, order), nNear);
    EXPECT_EQ(m_me.FindNearEnemy(100, true, 0, 0, false, false, false), 0);
}

TEST_F(AutoPlayTest, AnEnemyThatTakesNoHarmIsLeftAloneForAMinute)
{
    KNpc& boar = AddBoar(1, 64);
    m_fight.nAutoParam[Fight::nNearDistance] = 100;
    const auto targetAfter = [&](int nSteps) {
        while (nSteps-- > 0)
            m_me.AutoFight(m_fight);
        return Hero().m_nPeopleIdx;
    };

    EXPECT_EQ(targetAfter(100), boar.m_Index);
    EXPECT_EQ(Hero().m_ActiveSkillID, testbed::kFireBall);
    // Lost life starts the patience anew. Without that, the 100 steps before and the 131 after
    // would add up to 231, and the boar would be dropped early; as it is, the step after those 131
    // gives it up.
    --boar.m_CurrentLife;
    EXPECT_EQ(targetAfter(1 + 130), boar.m_Index);
    EXPECT_EQ(targetAfter(1), 0);
    // The boar stays barred until the list has aged 1080 times, which makes a minute at 18 steps a
    // second.
    for (int i = 0; i < 1080; ++i) {
        ASSERT_EQ(targetAfter(1), 0);
        m_me.AgeAutoCancelLists();
    }
    EXPECT_EQ(targetAfter(1), boar.m_Index);

    m_me.m_MouseDown[button_left] = true;
    EXPECT_EQ(targetAfter(1), 0);
}

TEST_F(AutoPlayTest, ALureVisitsTheThreeFarthestEnemiesAndThenFights)
{
    for (int i = 1; i <= 4; ++i)
        AddBoar(i, 70 * i);
    m_fight.nAutoParam[Fight::nCX] = kArrival.x;
    m_fight.nAutoParam[Fight::nCY] = kArrival.y;
    m_fight.nAutoParam[Fight::bSurround] = 1;
    m_me.m_sAutoPlayer.bGoto = true;

    for (int i = 0; i < 1000 && m_me.m_sAutoPlayer.dwTarGet == 0; ++i)
        m_me.AutoFight(m_fight);
    // The boars stand at 70, 140, 210 and 280, so the farthest three are listed from the outside
    // in, and the nearest is left as the one to fight.
    EXPECT_EQ(m_me.m_sAutoPlayer.dwSurrID, (LuredEnemies{4, 3, 2}));
    EXPECT_EQ(m_me.m_sAutoPlayer.dwTarGet, 1u);
}

TEST_F(AutoPlayTest, TheNearestWantedDropIsFetchedAndGivenUpWhenOutOfReach)
{
    Drop(1001, Obj_Kind_Item, 50, 2);
    Drop(1002, Obj_Kind_Item, 150);
    Drop(1003, Obj_Kind_Money, 250);
    m_pick.nParam[TeskPickStruct::shType] = 1;

    m_me.AutoPick(m_pick);
    // The second message carries ea030000, which is 1002 with its lowest byte first. The nearer
    // object 1001 is passed over; apart from its place it differs from 1002 in being two cells
    // high.
    EXPECT_EQ(Sent(), "4c961d000000320000 62ea030000");
    for (int i = 0; i < 91; ++i)
        m_me.AutoPick(m_pick);
    EXPECT_EQ(m_me.m_ObjAutoID, 1002);
    // The second try is counted, and the object given up one step later.
    m_me.AutoPick(m_pick);
    EXPECT_EQ(m_me.m_ObjAutoID, 1002);
    // Tries are counted under the item's ID, 1002 + 5 = 1007, and not under the object's.
    EXPECT_EQ(m_me.GetAutoCancelItemTryTimes(1007, Obj_Kind_Item), 2);
    m_me.AutoPick(m_pick);
    EXPECT_EQ(m_me.m_ObjAutoID, 1003);
}

TEST_F(AutoPlayTest, AFullBagTakesMoneyButNoItem)
{
    // One-cell items go in until no free cell is answered, so that not even the smallest item
    // fits.
    for (uint32_t dwID = 1; const auto cell = m_me.m_ItemList.CheckCanPlaceInEquipment(1, 1); ++dwID)
        Give(dwID, {pos_equiproom, cell->x, cell->y});
    m_me.CheckObject(Drop(1001, Obj_Kind_Item, 10).m_nIndex);
    m_me.CheckObject(Drop(1002, Obj_Kind_Money, 10).m_nIndex);

    EXPECT_EQ(Sent(), "62ea030000");
    EXPECT_EQ(TakeNotices(), Texts{"Khoảng trống trong túi không đủ "_tcvn});
}
