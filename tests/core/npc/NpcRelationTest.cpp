/*
 * Checks how NpcSet.GetRelation judges the player and another NPC. Each test sets camps, kinds,
 * flags or companion records on live NPCs and asks again through ToHero, without a Tick in
 * between. The cases go from plain camps to what overrules them: a shared tong, duels, tong wars,
 * missions and a companion's owner.
 */
#include "core/npc/Companion.h"
#include "net/protocol/CompanionRecords.h"
#include "tests/core/npc/NpcFixture.h"

namespace {

struct NpcRelation : NpcFixture {
    // Asks in both directions, so each use also checks that the relation is symmetric.
    static NPC_RELATION ToHero(const KNpc& npc)
    {
        const NPC_RELATION relation = NpcSet.GetRelation(Hero().m_Index, npc.m_Index);
        EXPECT_EQ(NpcSet.GetRelation(npc.m_Index, Hero().m_Index), relation);
        return relation;
    }
};

} // namespace

TEST_F(NpcRelation, FollowsKindsAndCamps)
{
    const struct {
        int heroCamp, kind, camp;
        NPC_RELATION relation;
    } cases[] = {
        {camp_justice, kind_normal, camp_evil, relation_enemy},
        {camp_justice, kind_normal, camp_justice, relation_ally},
        {camp_free, kind_normal, camp_free, relation_enemy},
        {camp_begin, kind_normal, camp_animal, relation_enemy},
        {camp_begin, kind_normal, camp_free, relation_ally},
        {camp_free, kind_normal, camp_event, relation_none},
        {camp_free, kind_dialoger, camp_event, relation_dialog},
        {camp_free, 200, camp_evil, relation_none},
        {camp_free, kind_normal, 255, relation_none},
    };
    KNpc& other = AddNpc(testbed::kBoar, 7, -100, 0);
    for (const auto& [heroCamp, kind, camp, relation] : cases) {
        Hero().m_CurrentCamp = heroCamp;
        other.m_Kind = kind;
        other.m_CurrentCamp = camp;
        EXPECT_EQ(ToHero(other), relation) << heroCamp << ' ' << kind << ' ' << camp;
    }
    EXPECT_EQ(ToHero(Hero()), relation_self);

    // The last row left camp 255, which gives relation_none by itself; a valid camp is needed for
    // the shared tong to be what decides.
    other.m_CurrentCamp = camp_evil;
    other.m_nTongFlag = Hero().m_nTongFlag = 5;
    EXPECT_EQ(ToHero(other), relation_none);
}

TEST_F(NpcRelation, PlayersOfHostileCampsNeedFightModeAndFlags)
{
    KNpc& other = AddPlayer(7, camp_evil);
    Hero().m_FightMode = other.m_FightMode = true;
    for (const auto& [mine, theirs, relation] :
         {std::tuple(0, 0, relation_none), {1, 0, relation_none}, {1, 1, relation_enemy}, {0, 2, relation_enemy}}) {
        Hero().m_nPKFlag = mine;
        other.m_nPKFlag = theirs;
        EXPECT_EQ(ToHero(other), relation) << mine << ' ' << theirs;
    }
    // The last row's flags, 0 and 2, made enemies, so one side leaving fight mode is enough to end
    // that.
    other.m_FightMode = false;
    EXPECT_EQ(ToHero(other), relation_none);
}

TEST_F(NpcRelation, DuelsChallengesWarsAndMissionsOverruleTheCamp)
{
    KNpc& other = AddPlayer(7, camp_justice);
    Hero().m_FightMode = other.m_FightMode = true;
    Hero().m_nPKFlag = other.m_nPKFlag = 1;
    Hero().m_nTongFlag = 5;
    other.m_nTongFlag = 6;
    Hero().m_bInMission = 0;
    // Requires an ally first, changes one field, reads the relation and puts the old value back.
    // The next call's ally check thus also proves that nothing was left over from the one before.
    const auto makesEnemies = [&](auto& field, auto value) {
        EXPECT_EQ(ToHero(other), relation_ally);
        const auto before = std::exchange(field, value);
        const bool enemies = ToHero(other) == relation_enemy;
        field = before;
        return enemies;
    };
    EXPECT_TRUE(makesEnemies(LocalPlayer().m_cPK.m_nExercisePKAim, 7));
    EXPECT_TRUE(makesEnemies(other.m_nChallTongId[0], 5));
    EXPECT_FALSE(makesEnemies(other.m_nChallTongId[1], 5)); // behind the end of the list
    EXPECT_TRUE(makesEnemies(SubWorld.m_MapTongWar, 1));
    Hero().m_bInMission = 2;
    EXPECT_TRUE(makesEnemies(other.m_bInMission, 3));
    EXPECT_FALSE(makesEnemies(other.m_bInMission, 1));
}

TEST_F(NpcRelation, ACompanionStandsForItsOwnerWhileThatIsInSight)
{
    const KNpc& owner = AddPlayer(7, camp_justice);
    KNpc& companion = AddNpc(testbed::kWolf, 8, 100, 0);
    companion.m_Kind = kind_partner;
    const CPN_UI_LOOK look{.byRide = 1, .byStar = 3, .dwNpcID = 8, .shHorse = -1, .dwOwnerNpcID = 7};
    // A record one byte short must be dropped whole, so the companion is still judged by itself
    // and stays an enemy.
    CpnClientSetLook(RecordBytes(look).first(sizeof look - 1));
    EXPECT_EQ(ToHero(companion), relation_enemy);

    CpnClientSetLook(RecordBytes(look));
    EXPECT_EQ(ToHero(companion), relation_ally);
    EXPECT_EQ(CpnClientTag(companion.m_Index).nStar, 3);
    // The look has byRide set but horse -1, and without a horse the companion does not ride.
    EXPECT_FALSE(companion.m_bRideHorse);

    NpcSet.Remove(owner.m_Index);
    // The newcomer is of the owner's camp and sits in its slot. Only a comparison with the owner's
    // ID, 7, tells them apart; going by slot would still give relation_ally.
    AddPlayer(9, camp_justice); // takes the owner's slot
    EXPECT_EQ(ToHero(companion), relation_enemy);
}
