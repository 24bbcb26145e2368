/*
 * Takes monsters, players and creatures of the client's own through hurt, death, revival, silence
 * and removal, mostly by giving them commands and counting ticks. The hero stands on the fixture's
 * arena map and the others share the global Npc array with it, so a slot index means whoever holds
 * the slot at that moment. Several tests end by comparing the region lists and blocked cells with
 * the NPCs that are left, which shows whether a slot was given up completely.
 */
#include "base/text/Literals.h"
#include "core/object/KObj.h"
#include "net/protocol/ProtocolIds.h"
#include "scene/place/KScenePlaceC.h"
#include "tests/core/npc/NpcFixture.h"

using NpcLife = NpcFixture;
using testbed::kBoar;

namespace {

// Counts all objects lying in the regions; that equals the corpses only while a test puts down
// nothing else.
int CountCorpses()
{
    int count = 0;
    for (const KRegion& region : SubWorld.m_Region)
        count += static_cast<int>(region.m_ObjList.size());
    return count;
}

} // namespace

TEST_F(NpcLife, AMonsterIsHurtDiesLeavesACorpseAndGivesUpItsSlot)
{
    KNpc& boar = AddNpc(kBoar, 7, -100, 0);
    const int slot = boar.m_Index;
    EXPECT_EQ(boar.Name, "Heo Rừng"_tcvn);

    boar.m_Height = 40;
    // The fall is spread over the 4 frames, 40 / 4 = 10 a tick, and orders that arrive meanwhile
    // are lost rather than queued.
    boar.ProcNetCommand(do_hurt, 4);
    for (const int height : {30, 20, 10, 0}) {
        EXPECT_EQ(boar.m_Doing, do_hurt);
        Order(boar, do_walk, At(-300, 0)); // dropped
        Tick();
        EXPECT_EQ(boar.m_Height, height);
    }
    EXPECT_EQ(boar.m_Doing, do_stand);

    Hero().m_nPeopleIdx = slot;
    boar.SetStateSkillEffect(3001, 1, {}, -1);
    boar.ProcNetCommand(do_death);
    // The hero's target is a slot index, so it has to be cleared before the slot can go to
    // somebody else.
    EXPECT_EQ(Hero().m_nPeopleIdx, 0);
    // The corpse is there once the death frames have run, but the id is given up one tick later.
    Tick(boar.m_DeathFrame);
    EXPECT_EQ(CountCorpses(), 1);
    EXPECT_EQ(NpcSet.SearchID(7), slot);
    Tick();
    EXPECT_EQ(NpcSet.SearchID(7), 0);
    ExpectBalancedRegions();

    // The next NPC gets the freed slot, so a state effect or a halted AI left by the boar would
    // show up in the wolf.
    const KNpc& wolf = AddNpc(testbed::kWolf, 8, 100, 0);
    EXPECT_EQ(wolf.m_Index, slot);
    EXPECT_EQ(wolf.m_Doing, do_stand);
    EXPECT_TRUE(wolf.m_ProcessAI && wolf.m_StateSkillList.empty());
}

TEST_F(NpcLife, AFallingMonsterShowsItsLifeWithTheDamageSavedUp)
{
    uint32_t id = 7;
    // 20 + 30 = 50 is shown and the saved damage is used up. -40 + 30 is still below zero, so 0 is
    // shown and the 30 stay.
    for (const auto& [life, saved, shown, kept] : {std::tuple(20, 30, 50, 0), {-40, 30, 0, 30}}) {
        KNpc& boar = AddNpc(kBoar, id++, -100, 0);
        boar.m_CurrentLife = life;
        boar.SetBlood(saved, false);
        boar.ProcNetCommand(do_death);
        EXPECT_EQ(boar.m_DrawBlood[0].m_nBloodNo, shown) << life;
        EXPECT_EQ(boar.m_BloodTemp, kept) << life;
    }
}

TEST_F(NpcLife, ADeadPlayerLiesStillUntilRevivedAndACompanionDropsOneCorpse)
{
    KNpc& companion = AddNpc(kBoar, 7, -100, 0);
    companion.m_Kind = kind_partner;
    companion.ProcNetCommand(do_death);
    // A companion stays in do_death instead of giving up its slot, and the further ticks must not
    // drop another corpse.
    Tick(40);
    EXPECT_EQ(companion.m_Doing, do_death);
    EXPECT_EQ(CountCorpses(), 1);

    Hero().ProcNetCommand(do_death);
    Tick(40);
    // A dead player ignores being hurt and holds its last death frame, m_DeathFrame - 1, until
    // do_revive arrives.
    Hero().ProcNetCommand(do_hurt, 2);
    Tick(5);
    EXPECT_EQ(Hero().m_Doing, do_revive);
    EXPECT_EQ(Hero().m_Frames.nCurrentFrame, Hero().m_DeathFrame - 1);
    Hero().ProcNetCommand(do_revive);
    EXPECT_EQ(Hero().m_Doing, do_stand);
    EXPECT_TRUE(Hero().m_ProcessAI && Hero().m_ProcessState);
}

TEST_F(NpcLife, SilenceExpiresNpcsAndRequests)
{
    AddNpc(kBoar, 7, -100, 0);
    AddNpc(kBoar, 8, -200, 0).LeaveWorld();
    for (uint32_t id = 100; id < 150; ++id)
        NpcSet.InsertNpcRequest(id);
    // The last of the 50 requests found no room. The others outlive three ticks and are gone after
    // the fourth.
    EXPECT_FALSE(NpcSet.IsNpcRequestExist(149));
    Tick(3);
    EXPECT_TRUE(NpcSet.IsNpcRequestExist(148));
    Tick();
    EXPECT_FALSE(NpcSet.IsNpcRequestExist(148));

    // The ticks already run are taken off: 4 before the loop and 251 after its first round. The
    // NPC that left the world lasts 250 ticks, the one still in it 516.
    for (const auto& [id, ticks] : {std::pair(8u, 250 - 4), std::pair(7u, 516 - 251)}) {
        Tick(ticks);
        EXPECT_NE(NpcSet.SearchID(id), 0);
        Tick();
        EXPECT_EQ(NpcSet.SearchID(id), 0);
    }
    EXPECT_TRUE(Hero().IsInWorld());
    ExpectBalancedRegions();
}

TEST_F(NpcLife, AnySettingIndexLoadsAndAFullSetRefuses)
{
    for (const int setting : {2399, 2400, 32767, -3, -32768})
        AddNpc(setting, 7, -100, 0);
    Tick();
    // The hero and the five just added, which are all kept although they share an id. Slot 0 is
    // never given out, so a full set holds MAX_NPC - 1.
    int count = 6;
    while (NpcSet.Add(1, 0, At(0, 0).x, At(0, 0).y) != 0)
        ++count;
    EXPECT_EQ(count, MAX_NPC - 1);

    NpcSet.RemoveAll();
    EXPECT_EQ(NpcSet.GetNextIdx(0), 0);
    ExpectBalancedRegions();
}

TEST_F(NpcLife, ATapPicksTheNearestBodyOfTheWantedRelation)
{
    const KNpc& boar = AddNpc(kBoar, 7, 100, 0);
    const KNpc& wolf = AddNpc(testbed::kWolf, 8, 130, 0);
    Tick();
    // Turns a point on the map into a tap on the screen by taking off the view's corner and
    // halving y.
    const auto pick = [](int dx, int dy, int relation) {
        int x = 0, y = 0;
        g_ScenePlace.ViewPortCoordToSpaceCoord(x, y, 0);
        return NpcSet.SearchNpcAt(At(dx, dy).x - x, (At(dx, dy).y - y) / 2, relation, 40);
    };
    // The tap is 10 pixels from the boar and 20 from the wolf.
    EXPECT_EQ(pick(110, 0, relation_enemy), boar.m_Index);
    EXPECT_EQ(pick(120, -120, relation_enemy), wolf.m_Index);
    EXPECT_EQ(pick(100, -124, relation_enemy), 0);
    EXPECT_EQ(pick(100, 0, relation_ally), 0);
    // The hero itself is never picked, even when all relations are asked for.
    EXPECT_EQ(pick(0, 0, relation_all), 0);
}

TEST_F(NpcLife, TheInvitationListLeavesOutTheTeamAndForBeginnersTheOthers)
{
    AddPlayer(7, camp_begin);
    AddPlayer(8, camp_evil);
    AddPlayer(9, camp_begin);
    g_Team.m_nMember[3] = 9;
    // An empty list still gets the full count, so a caller can ask for the number alone.
    EXPECT_EQ(NpcSet.GetAroundPlayer({}), 3);
    EXPECT_EQ(NpcSet.GetAroundPlayerForTeamInvite({}), 2);

    Hero().SetCamp(camp_begin);
    std::array<KUiPlayerItem, 3> list;
    EXPECT_EQ(NpcSet.GetAroundPlayerForTeamInvite(list), 1);
    EXPECT_EQ(list[0].uId, 7u);
}

TEST_F(NpcLife, AMaskLendsItsLookUntilItIsTakenOff)
{
    KNpc& boar = AddNpc(kBoar, 7, -100, 0);
    const KNpc& elder = AddNpc(testbed::kElder, 8, 100, 0);
    const auto look = [](const KNpc& npc) { return std::pair(npc.m_DataRes.m_pcResNode, npc.m_StandFrame); };
    const auto own = look(boar);
    ASSERT_NE(own, look(elder));
    // 3500 leaves the boar with the elder's look, and only -1 gives it back its own.
    for (const auto& [mask, expected] : {std::pair(1, look(elder)), {3500, look(elder)}, {-1, own}}) {
        boar.m_nMaskKind = static_cast<int16_t>(mask);
        Tick();
        EXPECT_EQ(look(boar), expected) << mask;
    }

    const auto body = look(Hero());
    Hero().m_nMaskKind = kBoar;
    Tick();
    EXPECT_EQ(look(Hero()), body);
    // A player's mask shows only with this flag; the boar above needed none.
    Hero().m_bShowMask = true;
    Tick();
    EXPECT_EQ(look(Hero()), own);
}

TEST_F(NpcLife, ThePlayerTalksToItsTargetOnceWithinEarshot)
{
    const KNpc& elder = AddNpc(testbed::kElder, 7, -130, 0);
    Hero().m_nPeopleIdx = elder.m_Index;
    Tick(3);
    EXPECT_TRUE(TakeSent().empty());

    Order(Hero(), do_walk, At(-130, 0));
    // At 130 pixels nothing was sent. The walk brings the hero to 120, where a single talk request
    // goes out, and the elder turns to direction 47, towards +x.
    Tick(4);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], c2s_npcwalk);
    EXPECT_EQ(sent[1][0], c2s_dialognpc);
    EXPECT_EQ(Hero().GetMpsPos(), At(-10, 0));
    EXPECT_EQ(elder.m_Dir, 47);
}

TEST_F(NpcLife, ABirdRoamsNearItsHomeBlocksNoCellAndNeverExpires)
{
    KNpc& bird = Npc[NpcSet.AddClientNpc(kBoar, 14, 12, At(-200, -100).x, At(-200, -100).y, 1)];
    bird.m_Kind = kind_bird;
    bird.m_AiMode = 12;
    bird.m_AiParam = {40, 10, 8, 2, 0, 0, 12};
    bird.m_ActiveRadius = 100;
    int farthest = 0;
    // 600 ticks are more than the 516 after which a silent NPC from the server is dropped.
    for (int tick = 0; tick < 600; ++tick) {
        Tick();
        farthest = std::max(farthest, g_GetDistance(bird.GetMpsPos(), At(-200, -100)));
    }
    EXPECT_GT(farthest, 100);
    EXPECT_LT(farthest, 350);
    EXPECT_TRUE(bird.m_Height >= 8 && bird.m_Height <= 12);
    // The id packs the two region numbers, with 12 in the high half and 14 in the low one.
    EXPECT_EQ(NpcSet.SearchClientID({12 << 16 | 14, 1}), bird.m_Index);
    ExpectBalancedRegions();
}
